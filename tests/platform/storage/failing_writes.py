"""The Nth write to the data folder fails, for every N of a short game: once as on a full disk, where the game plays
on, and once with the game dying halfway through it. What each leaves behind loads again with nothing set aside,
nothing half-written, no doll lost, and each doll in the place that the preferences give her.
Usage: failing_writes.py ROAM_PLAY"""

import concurrent.futures
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).parent / "failing_writes"
AT_ONCE = 4  # Games run side by side.
HOME = "dollhouse_home"  # Where the load ends.
DOLLS_AT_HOME = {"grandma", "grandpa"}  # Grandma is the one carried away when the game dies.


def play(roam_play, script, data, *options):
    return subprocess.run([roam_play, "--data", data, *options, script.name], cwd=HERE, capture_output=True,
                          text=True, timeout=300)


def problems_of(data, loaded):
    """What is wrong with a data folder once the game has loaded it again."""
    problems = []
    if loaded.returncode != 0:
        problems.append("the game cannot load it:\n" + loaded.stderr[-3000:])
        return problems
    for file in sorted(pathlib.Path(data).iterdir()):
        if ".damaged-" in file.name or file.name.endswith(".tmp"):
            problems.append(f"{file.name} is left over")
        elif file.suffix in (".dat", ".json"):
            try:
                json.loads(file.read_text())
            except ValueError as error:
                problems.append(f"{file.name} is not whole: {error}")
    items = [thing["components"]["DollhouseItem"] for thing in json.loads(loaded.stdout.splitlines()[-1])["objects"]]
    dolls = [item["currentDollID"] for item in items if item["isDoll"]]
    scenes = json.loads((pathlib.Path(data) / "preferences.json").read_text())
    for item in items:
        named = scenes.get("dollscene_" + item["currentDollID"], "default")
        if item["isDoll"] and item["onMenuBar"] == (named == HOME):
            problems.append(f"{item['currentDollID']} is {'on the bar' if item['onMenuBar'] else 'at home'}, "
                            f"and the preferences name {named}")
    if len(dolls) != len(set(dolls)):
        problems.append(f"a doll is there twice: {sorted(dolls)}")
    if not DOLLS_AT_HOME <= set(dolls):
        problems.append(f"{sorted(DOLLS_AT_HOME - set(dolls))} are lost")
    return problems


def die_at(roam_play, nth):
    """None once the short game makes fewer than `nth` writes; else what went wrong, if anything."""
    with tempfile.TemporaryDirectory(prefix="roam-writes-") as data:
        played = play(roam_play, HERE / "play.play", data, "--kill-at-write", str(nth))
        if played.returncode == 0:
            return None
        if played.returncode != -signal.SIGKILL:
            return [f"the game failed before its write:\n{played.stderr[-3000:]}"]
        return problems_of(data, play(roam_play, HERE / "load.play", data))


def fail_at(roam_play, nth):
    """What went wrong when the `nth` write failed and the game played on, if anything."""
    with tempfile.TemporaryDirectory(prefix="roam-writes-") as data:
        played = play(roam_play, HERE / "play.play", data, "--fail-write", str(nth))
        if played.returncode != 0:
            return [f"the game did not play on:\n{played.stderr[-3000:]}"]
        return problems_of(data, play(roam_play, HERE / "load.play", data))


def main(roam_play):
    roam_play = os.path.abspath(roam_play)
    with tempfile.TemporaryDirectory(prefix="roam-writes-") as data:
        played = play(roam_play, HERE / "play.play", data)
        if played.returncode != 0:
            # Every write would seem to fail, and the count of writes would never end.
            print("The short game fails with no write failing:", played.stderr[-3000:], sep="\n")
            return 1
    failures = {}
    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as games:
        first = 1
        while True:
            batch = range(first, first + AT_ONCE)
            results = dict(zip(batch, games.map(lambda nth: die_at(roam_play, nth), batch)))
            failures.update({("died at", nth): problems for nth, problems in results.items() if problems})
            if None in results.values():
                break
            first += AT_ONCE
        writes = min(nth for nth, problems in results.items() if problems is None) - 1
        every = range(1, writes + 1)
        for nth, problems in zip(every, games.map(lambda nth: fail_at(roam_play, nth), every)):
            if problems:
                failures[("could not make", nth)] = problems
    for (how, nth), problems in sorted(failures.items()):
        print(f"When the game {how} write {nth}:", *problems, sep="\n  ")
    print(f"Each of the game's {writes} writes failed in turn, twice; {len(failures)} left a profile that does not load.")
    return 1 if failures or writes == 0 else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
