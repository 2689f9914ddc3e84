"""A real server and real roam-play processes, each driven a line at a time."""

import json
import re
import subprocess
import tempfile
from pathlib import Path

OPENING = Path(__file__).parent.parent / "play/include/to_town.play"


class Failure(Exception):
    pass


class Player:
    def __init__(self, name, program, options, folder):
        self.name = name
        self.data = folder / name
        self.log = folder / f"{name}.log"
        self.process = subprocess.Popen(
            [program, "--realtime", "--data", self.data, *options, "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log.open("w"), text=True)

    def send(self, *lines):
        """Does not wait for them, so that both players can act at once."""
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()

    def dump(self, what):
        self.send(f"dump {what}")
        answer = self.process.stdout.readline()
        if not answer:
            raise Failure(f"the {self.name} has stopped")
        return json.loads(answer)["objects"]

    def do(self, *lines):
        self.send(*lines)
        self.dump("depth 0")

    def field(self, name, component, field):
        return self.dump(f"{name} depth 0")[0]["components"][component][field]

    def finish(self):
        self.process.stdin.close()
        if self.process.wait() != 0:
            raise Failure(f"the {self.name} logged an error")


class Table:
    """The server with a host and a guest, each in a fresh profile. On a failure it prints their logs."""

    def __init__(self, play, server):
        self.temporary = tempfile.TemporaryDirectory()
        folder = Path(self.temporary.name)
        self.server = subprocess.Popen([server, "--backend-port", "0", "--rooms-port", "0"], cwd=folder,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        address = next(filter(None, (re.search(r"(?i)rooms\D*([\d.]+:\d+)", line) for line in self.server.stdout)))
        self.host, self.guest = self.players = [
            Player(name, play, ["--rooms", address[1], "--seed", str(seed)], folder)
            for seed, name in enumerate(["host", "guest"])]

    def both(self, *lines):
        for player in self.players:
            player.send(*lines)
        for player in self.players:
            player.do()

    def __enter__(self):
        return self

    def __exit__(self, failure, *_):
        for process in [self.host.process, self.guest.process, self.server]:
            process.kill()
            process.wait()
        for player in self.players if failure else []:
            print(f"--- {player.name}", *player.log.read_text().splitlines()[-40:], sep="\n")
        self.temporary.cleanup()
