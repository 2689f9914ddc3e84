"""The game dies at each write of a play-through that earns a reward, in turn, or, with --full-disk, that write fails as on
a full disk while the game plays on; once it has started again, its record has either paid each reward whole or not at
all, and never twice.
With --actions it plays the results screen, a bought character, the photo booth and a heart gift in place of the
rewards' play-throughs.
Usage: reward_writes.py ROAM_PLAY PLAY_FOLDER [--full-disk] [--actions]"""

import concurrent.futures
import itertools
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
    paid = coin - coin % 25 in (25, 50) and coin % 25 <= 1 and xp == 10  # With the game's coin or not; 50 with level 2.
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
    if (owned and coin + PRESCHOOL in RACE_COINS) or (not owned and coin in RACE_COINS):
        return []
    return [f"{coin} coins with the preschool {'owned' if owned else 'still locked'}"]


# What the dice race may have paid, with the play-throughs' seed: each of its rewards whole, or, on a full disk, not.
RACE_COINS = {sum(paid) for n in range(5) for paid in itertools.combinations((36, 25, 30, 35), n)}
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


def results(data):
    """Each level that the results screen raises brings its coins and one thing, as one."""
    profile, inventory = read(data, "Profile.dat"), read(data, "Inventory.dat")
    level, coin, things = profile.get("level", 1), profile.get("coin", 0), len(inventory)
    if not inventory or (coin == LEVEL_COINS.get(level) and things - level == THINGS_BEFORE - 1):
        return []
    return [f"level {level} with {coin} coins and {things} things"]


LEVEL_COINS = {1: 0, 2: 25, 3: 55, 4: 90}  # What the levels of the results screen's game have paid, all told.
THINGS_BEFORE = 63  # What a fresh player owns by the town.


def bought_character(data):
    """A character bought in a game's lobby costs 30 hearts; the hearts leave the record as the character comes."""
    profile, inventory = read(data, "Profile.dat"), read(data, "Inventory.dat")
    hearts = profile.get("hearts", HEARTS_BEFORE[0])  # A game that died before its first save left a fresh player.
    owned = inventory.get(f"{CHARACTER}&no-param", {}).get("qty", 0) == 1
    if (owned and hearts + CHARACTER_HEARTS in HEARTS_BEFORE) or (not owned and hearts in HEARTS_BEFORE):
        return []
    return [f"{hearts} hearts with the character {'owned' if owned else 'still locked'}"]


CHARACTER, CHARACTER_HEARTS = "clickandjump_4", 30
HEARTS_BEFORE = (50, 55)  # A fresh player's, and with the hearts of the town's first need.


def heart_gift(data):
    """A heart gift gives its things and charges its 5 hearts as one; one not given leaves its hearts in the meter."""
    profile, inventory = read(data, "Profile.dat"), read(data, "Inventory.dat")
    owned = {thing for thing in GIFT if inventory.get(f"{thing}&no-param", {}).get("qty", 0) == 1}
    collected, gifted = profile.get("daily_hearts", 0), profile.get("daily_hearts_gifted", 0)
    owed = profile.get("heart_gifts_owed", 0)  # Taken from the meter, not given: the next load gives them back.
    given = owned == GIFT and gifted == 5 and collected == 0 and owed == 0
    open_again = not owned and (gifted == 0 or owed == 1)
    if given or open_again:
        return []
    return [f"{sorted(owned)} of the gift owned, {collected} hearts collected and {gifted} given"]


GIFT = {"windmill", "bench", "crown"}  # What the boxes hold with the play-through's seed.


def photo_booth(data):
    """The officer's photo is carried home whole: away from the police station she holds it and the list of things away
    from home names it, or the photo was never taken."""
    dolls, moved = read(data, "progress_doll.dat"), read(data, "progress_transfer.dat").get("transferList", {})
    held = any(PHOTO in json.dumps(doll) for doll in dolls.get("objectList", []) if doll["objectName"] == OFFICER)
    listed = PHOTO in moved
    at_home = dolls.get("sceneName") == PHOTO.split("/")[0]  # Where the photo was made, it needs no entry.
    if held == listed or (held and at_home) or (listed and not dolls):
        return []
    return [f"the photo is {'held' if held else 'not held'} and {'listed' if listed else 'not listed'} as away"]


PHOTO, OFFICER = "dollhouse_police/photo/photo000", "doll_police_officer"


REWARDS = {"daily_mission.play": daily_mission, "friendship_pass.play": friendship_pass,
           "cash_for_trash.play": cash_for_trash, "garbage_truck.play": garbage_truck, "letter.play": letter,
           "buy_building.play": buy_building}
ACTIONS = {"results.play": results, "minigame_buy.play": bought_character, "rewards.play": heart_gift,
           "photo_booth.play": photo_booth}
CASES = REWARDS | ACTIONS


def die_at(roam_play, folder, script, check, nth, full_disk):
    """None once the play-through makes fewer than `nth` writes; else what is wrong with what it left."""
    with tempfile.TemporaryDirectory(prefix="roam-rewards-") as data:
        how = "--fail-write" if full_disk else "--kill-at-write"
        played = subprocess.run([roam_play, "--data", data, how, str(nth), script], cwd=folder,
                                capture_output=True, text=True, timeout=300)
        if full_disk:
            # What could not be kept did not happen, and the play-through may then fail to find it.
            if "The game made only" in played.stderr:
                return None
            if played.returncode not in (0, 1):
                return [f"the game failed at its write:\n{played.stderr[-3000:]}"]
        elif played.returncode == 0:
            return None
        elif played.returncode != -signal.SIGKILL:
            return [f"the game failed before its write:\n{played.stderr[-3000:]}"]
        # The next start finishes or undoes whatever the game was saving when it died.
        started = subprocess.run([roam_play, "--data", data, "-"], input="wait 0.1\n", cwd=folder,
                                 capture_output=True, text=True, timeout=300)
        if started.returncode != 0:
            return [f"the game did not start again:\n{started.stderr[-3000:]}"]
        return check(data)


def main(roam_play, folder, *options):
    roam_play = os.path.abspath(roam_play)
    full_disk = "--full-disk" in options
    failures = {}
    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as games:
        for script, check in (ACTIONS if "--actions" in options else REWARDS).items():
            first = 1
            while True:
                batch = range(first, first + AT_ONCE)
                results = dict(zip(batch, games.map(lambda n: die_at(roam_play, folder, script, check, n, full_disk),
                                                    batch)))
                failures.update({(script, n): problems for n, problems in results.items() if problems})
                if None in results.values():
                    break
                first += AT_ONCE
            writes = min(n for n, problems in results.items() if problems is None) - 1
            print(f"{script}: {'each' if full_disk else 'the game died at each'} of its {writes} writes "
                  f"{'failed ' if full_disk else ''}in turn.")
    for (script, nth), problems in sorted(failures.items()):
        print(f"{script}, {'failing' if full_disk else 'dead'} at write {nth}:", *problems, sep="\n  ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
