"""A real server and real roam-play processes, each driven a line at a time."""

import json
import subprocess
import tempfile
from pathlib import Path

FIRST_VISIT = Path(__file__).parent / "first_visit.play"


class Failure(Exception):
    pass


class Player:
    def __init__(self, name, program, options, folder):
        self.name = name
        self.data = folder / name
        self.log = folder / f"{name}.log"
        self.command = [program, "--data", self.data, *options]
        self.process = None

    def start(self):
        """The tutorial and the first day's gifts are got through at full speed, in a run of their own."""
        if subprocess.run([*self.command, FIRST_VISIT], stderr=self.log.open("w")).returncode != 0:
            raise Failure(f"the {self.name} did not get through the first visit")
        self.process = subprocess.Popen([*self.command, "--realtime", "-"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.log.open("w"), text=True)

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
        rooms = next(line.split()[1] for line in self.server.stdout if line.startswith("rooms "))
        self.host, self.guest = self.players = [
            Player(name, play, ["--rooms", rooms, "--seed", str(seed)], folder)
            for seed, name in enumerate(["host", "guest"])]

    def both(self, *lines):
        for player in self.players:
            player.send(*lines)
        for player in self.players:
            player.do()

    def __enter__(self):
        return self

    def __exit__(self, failure, *_):
        for process in filter(None, [*(player.process for player in self.players), self.server]):
            process.kill()
            process.wait()
        for player in [player for player in self.players if failure and player.log.exists()]:
            lines = player.log.read_text().splitlines()
            faults = [line for line in lines[:-8] if " info " not in line]
            print(f"--- {player.name}", *faults[:20], *lines[-8:], sep="\n")
        self.temporary.cleanup()
