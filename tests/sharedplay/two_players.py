"""Two children play together, by touch. Usage: two_players.py ROAM_PLAY ROAM_SERVER SCENARIO"""

import math
import sys

from players import Failure, Table

AGREEMENT = 0.05  # World units.
SETTLE = "wait 2"


def check(holds, complaint):
    if not holds:
        raise Failure(complaint)


def enter_town(table):
    for player in table.players:
        player.start()
    table.both("until scene main", "wait 1", "tap play_button/play", "until scene dollhouse_town", "wait 1")


def open_popup(player):
    player.do("tap more", "wait 0.5", "tap together", "wait 0.5")


def type_code(guest, code):
    guest.do(*[f"tap key_{digit}" for digit in code], "tap connect")


def start_playing(player):
    player.do("until visible play_on", "until connection NetSystem.multiState DONE", "wait 0.5", "tap play_on", "wait 0.5")


def meet(table):
    """The host opens a room where it is, and the guest comes there from wherever it is."""
    host, guest = table.players
    open_popup(host)
    host.send("tap choice_page/host")
    open_popup(guest)
    guest.do("tap choice_page/join", "until visible keypad")
    host.do("until connection NetSystem.multiState DONE")
    code = host.field("room_code", "Label", "text")
    check(len(code) == 5, f"the code is {code}")

    type_code(guest, code[:4] + str((int(code[4]) + 1) % 10))
    guest.do("until visible wrong_code", "shot /tmp/sh0.png")
    type_code(guest, code)
    start_playing(guest)
    host.do("expect company Label.text contains house", "shot /tmp/sh1.png")
    start_playing(host)


def playthings(player):
    """Where each item and doll in the scene is, by its unique name."""
    places = {}
    for thing in player.dump("with DollhouseItem active"):
        parts = thing["components"]
        if "UniqueID" in parts and not parts["DollhouseItem"]["onMenuBar"]:
            name = parts["UniqueID"]["UniqueName"]
            check(name not in places, f"the {player.name} has {name} twice")
            places[name] = thing["world"]
    return places


def check_same(ours, theirs, within=AGREEMENT):
    apart = {name: (ours.get(name), theirs.get(name)) for name in ours.keys() | theirs.keys()
             if name not in ours or name not in theirs or math.dist(ours[name], theirs[name]) > within}
    check(ours and not apart, f"{len(apart)} of {len(ours)} things differ: {apart}")


def check_agreement(table):
    table.both(SETTLE)
    check_same(playthings(table.host), playthings(table.guest))


def chat(sender, receiver):
    sender.do("tap open_chat", "wait 0.5", "tap phrase_tab", "shot /tmp/sh2.png", 'tap "Follow me!"')
    receiver.do("until visible other_bubble/phrase", "expect other_bubble/phrase/label Label.text contains Follow")
    sender.do("tap open_chat", "wait 0.5", "tap emoji_tab", "shot /tmp/sh3.png", "tap emojis/unicorn")
    receiver.do("until visible other_bubble/emoji", "expect other_bubble/emoji/picture Image.sprite contains unicorn", "shot /tmp/sh4.png")


def play_together(table):
    host, guest = table.players
    enter_town(table)
    host.do("goto dollhouse_home", "wait 1")
    meet(table)
    chat(guest, host)
    guest.do("shot /tmp/sh5.png")
    check_agreement(table)


if __name__ == "__main__":
    with Table(*sys.argv[1:3]) as table:
        {"together": play_together}[sys.argv[3]](table)
