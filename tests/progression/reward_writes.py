"""The game dies at each write of a play-through that earns a reward, in turn; once it has started again, its record
has either paid the reward whole or not at all, and never twice.
Usage: reward_writes.py ROAM_PLAY PLAY_FOLDER"""

import concurrent.futures
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile

AT_ONCE = 3  # Games run side by side.


def read(data, name):
    path = pathlib.Path(data) / name
    return json.loads(path.read_text()) if path.exists() else {}


def daily_mission(data):
    """Basketball pays 1 coin and no experience; the mission 25 coins and 10 experience, as one."""
    profile, game_data = read(data, "Profile.dat"), read(data, "GameData.dat")
    coin, xp = profile.get("coin", 0), profile.get("xp", 0)
    offered = game_data.get("mission", "").startswith("1,1,basketball")
    unpaid = coin <= 1 and xp == 0
    paid = coin in (26, 51) and xp == 10  # 51 with the reward of level 2.
    if unpaid or (paid and not offered):
        return []
    return [f"{coin} coins and {xp} experience, with the mission {'still' if offered else 'no longer'} on offer"]


def friendship_pass(data):
    """The free track's first reward is 5 hearts, to the 55 had by then; the second track's first is 20 coins, the only
    coins of that play-through."""
    profile = read(data, "Profile.dat")
    coin, claimed = profile.get("coin", 0), profile.get("pass_premium_save", 1)
    hearts, free_claimed = profile.get("hearts", 0), profile.get("pass_free_save", 1)
    problems = []
    if (claimed, coin) not in ((1, 0), (2, 20)):
        problems.append(f"{coin} coins with the second track's next claim at level {claimed}")
    if not ((free_claimed == 1 and hearts <= 55) or (free_claimed == 2 and hearts == 60)):
        problems.append(f"{hearts} hearts with the free track's next claim at level {free_claimed}")
    return problems


def letter(data):
    """One free letter is taken, delivered, opened and scratched for its prize, 60 coins or another. Whenever the game
    dies, the letter is either still to take, or waiting in the mailbox with one free letter left, or paid; never lost,
    never given twice."""
    mail, profile = read(data, "mailsystem.dat"), read(data, "Profile.dat")
    free, state = mail.get("freeScratches", 2), mail.get("mailState", 0)
    scratches, coin = profile.get("scratches", 0), profile.get("coin", 0)
    untaken = free == 2 and state == 0 and scratches == 0 and coin == 0
    waiting = free == 1 and state in (1, 2, 3) and scratches == 0 and coin == 0
    # An opened letter whose card has paid counts as over when the game starts again.
    paid = free == 1 and scratches == 1 and coin in (0, 60) and (state == 0 or (state == 3 and mail["openedScratches"] == 0))
    if untaken or waiting or paid:
        return []
    return [f"letter state {state} with {free} free, {scratches} cards used and {coin} coins"]


def cash_for_trash(data):
    """Four pieces of trash are worth 4 coins and 8 experience, paid as one; once paid, the trash is gone."""
    profile, preferences = read(data, "Profile.dat"), read(data, "preferences.json")
    coin, xp = profile.get("coin", 0), profile.get("xp", 0)
    trash = sum(value for key, value in preferences.items() if key.startswith("inventory_collectible_trash_"))
    if (coin, xp) == (0, 0) or ((coin, xp) == (4, 8) and trash == 0):
        return []
    return [f"{coin} coins and {xp} experience with {trash} pieces of trash still to trade"]


def buy_building(data):
    """The preschool costs 80 of the coins that a dice race paid: the coins leave the record as the building comes into
    the inventory, as one."""
    profile, inventory = read(data, "Profile.dat"), read(data, "Inventory.dat")
    coin = profile.get("coin", 0)
    owned = inventory.get("dollhouse_preschool&no-param", {}).get("qty", 0) == 1
    if (owned and coin == RACE_COINS[-1] - PRESCHOOL) or (not owned and coin in RACE_COINS):
        return []
    return [f"{coin} coins with the preschool {'owned' if owned else 'still locked'}"]


RACE_COINS = (0, 41, 66, 96, 131)  # What the dice race has paid as its rewards come, with the play-throughs' seed.
PRESCHOOL = 80


def garbage_truck(data):
    """The round's reward is the second truck, given once as the box opens, before the round ends and its cooldown is
    kept."""
    inventory, missions = read(data, "Inventory.dat"), read(data, "missionsdata.dat")
    trucks = inventory.get("garbage_truck_02&no-param", {}).get("qty", 0)
    ended = missions.get("isFirstGarbageMission") is False
    if trucks > 1:
        return [f"{trucks} second trucks"]
    if trucks == 1 or not ended:
        return []
    return ["the round ended without its truck"]


CASES = {"daily_mission.play": daily_mission, "friendship_pass.play": friendship_pass,
         "cash_for_trash.play": cash_for_trash, "garbage_truck.play": garbage_truck, "letter.play": letter,
         "buy_building.play": buy_building}


def die_at(roam_play, folder, script, check, nth):
    """None once the play-through makes fewer than `nth` writes; else what is wrong with what it left."""
    with tempfile.TemporaryDirectory(prefix="roam-rewards-") as data:
        played = subprocess.run([roam_play, "--data", data, "--kill-at-write", str(nth), script], cwd=folder,
                                capture_output=True, text=True, timeout=300)
        if played.returncode == 0:
            return None
        if played.returncode != -signal.SIGKILL:
            return [f"the game failed before its write:\n{played.stderr[-3000:]}"]
        # The next start finishes or undoes whatever the game was saving when it died.
        started = subprocess.run([roam_play, "--data", data, "-"], input="wait 0.1\n", cwd=folder,
                                 capture_output=True, text=True, timeout=300)
        if started.returncode != 0:
            return [f"the game did not start again:\n{started.stderr[-3000:]}"]
        return check(data)


def main(roam_play, folder):
    roam_play = os.path.abspath(roam_play)
    failures = {}
    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as games:
        for script, check in CASES.items():
            first = 1
            while True:
                batch = range(first, first + AT_ONCE)
                results = dict(zip(batch, games.map(lambda n: die_at(roam_play, folder, script, check, n), batch)))
                failures.update({(script, n): problems for n, problems in results.items() if problems})
                if None in results.values():
                    break
                first += AT_ONCE
            writes = min(n for n, problems in results.items() if problems is None) - 1
            print(f"{script}: the game died at each of its {writes} writes in turn.")
    for (script, nth), problems in sorted(failures.items()):
        print(f"{script}, dead at write {nth}:", *problems, sep="\n  ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
