"""Two children play together, by touch. Usage: two_players.py ROAM_PLAY ROAM_SERVER SCENARIO"""

import math
import select
import socket
import sys
import threading
import time
from pathlib import Path

from players import Failure, Player, Table

AGREEMENT = 0.05  # World units.
SETTLE = "wait 2"
# One page of the reveal that a building's first visit shows for each doll that lives there.
MEET_DOLL = ("until visible next_page", "wait 0.5", "tap next_page", "until gone next_page")
# Seconds that a starved machine may take beyond SETTLE to bring the other's messages.
PATIENCE = 30


def check(holds, complaint):
    if not holds:
        raise Failure(complaint)


def eventually(table, *checks):
    """Runs the checks until all pass, playing on a quarter of a second at a time, so that a slow machine gets as long as
    it needs and a fast one no longer than it takes."""
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            for each in checks:
                each()
            return
        except Failure:
            if time.monotonic() > deadline:
                raise
        table.both("wait 0.25")


def enter_town(table):
    for player in table.players:
        player.start()
    table.both("until scene main", "wait 1", "tap play_button/play", "until scene dollhouse_town", "wait 1")


def open_popup(player):
    player.do("tap more", "wait 0.5", "tap together", "wait 0.5")


def type_code(guest, code):
    guest.do(*[f"tap key_{digit}" for digit in code], "tap connect")


def start_playing(player):
    player.do("until visible play_on", "until connection NetSystem.multiState DONE", "wait 0.5", "tap play_on",
              "wait 0.5")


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
    guest.do("until visible wrong_code")
    type_code(guest, code)
    start_playing(guest)
    host.do("until company Label.text contains house")
    start_playing(host)


def playthings(player):
    """Where each item and doll in the scene is, by its unique name."""
    places = {}
    for thing in player.dump("with UniqueID active"):
        identity = thing["components"]["UniqueID"]
        if identity["UniqueType"] == "DollhouseItem" and "bar_dolls" not in thing["path"]:
            name = identity["UniqueName"]
            check(name not in places, f"the {player.name} has {name} twice")
            places[name] = thing["world"]
    return places


def place_of(player, name):
    return next(place for key, place in playthings(player).items() if key.split("/")[-1] == name)


def grip(player, name, height=0.4, right=0):
    x, y = place_of(player, name)[:2]
    return f"@{x + right},{y + height}"


def check_at(player, name, x):
    place = place_of(player, name)
    check(abs(place[0] - x) < 0.7, f"the {player.name} has {name} at {place}, not at x = {x}")


def shoes(player, doll):
    looks = [thing["components"]["CharacterRenderer"] for thing in player.dump("with CharacterRenderer active")]
    return next(look["shoes"] for look in looks if look["currentDollID"] == doll)


def decorations(player):
    return [slot["components"]["RedDot"]["currentItemId"] for slot in player.dump("with RedDot")]


def saves(player):
    return {file.name: file.read_bytes() for file in player.data.glob("progress_*")}


def check_same(ours, theirs, within=AGREEMENT):
    apart = {name: (ours.get(name), theirs.get(name)) for name in ours.keys() | theirs.keys()
             if name not in ours or name not in theirs or math.dist(ours[name], theirs[name]) > within}
    check(ours and not apart, f"{len(apart)} of {len(ours)} things differ: {apart}")


def check_agreement(table, *also):
    table.both(SETTLE)
    eventually(table, lambda: check_same(playthings(table.host), playthings(table.guest)), *also)


def chat(sender, receiver):
    sender.do("tap open_chat", "wait 0.5", "tap phrase_tab", 'tap "Follow me!"')
    receiver.do("until visible other_bubble/phrase", "expect other_bubble/phrase/label Label.text contains Follow")
    sender.do("tap open_chat", "wait 0.5", "tap emoji_tab", "tap emojis/unicorn")
    receiver.do("until visible other_bubble/emoji",
                "expect other_bubble/emoji/picture Image.sprite contains unicorn")


def bring_doll(player, category, doll, target):
    player.do("tap play_buttons/dolls", "wait 0.5", f"tap row/{category}", "wait 0.5", f"drag {doll} to {target} 1",
              "wait 0.5", "tap close_dolls", "wait 0.5")


def move_things(table):
    host, guest = table.players
    host.send(f"drag {grip(host, 'yarn')} to @12,-7 1")
    guest.do(f"drag {grip(guest, 'popcorn')} to @18.5,-7.5 1")
    check_agreement(table, lambda: check_at(guest, "yarn", 12), lambda: check_at(host, "popcorn", 18.5))

    # What one has put down, the other takes on.
    guest.do(f"drag {grip(guest, 'yarn')} to @13.5,-7.5 1")
    check_agreement(table, lambda: check_at(host, "yarn", 13.5))


def grab_at_once(table):
    host, guest = table.players
    yarn = grip(host, "yarn")
    host.send(f"drag {yarn} to @10.5,-7.5 1.5")
    guest.send(f"drag {yarn} to @16.5,-7.5 1.5")

    def won():
        x = place_of(host, "yarn")[0]
        check(min(abs(x - 10.5), abs(x - 16.5)) < 0.7, f"neither has won the yarn, which lies at x = {x}")
    check_agreement(table, won)


def play_with_dolls(table):
    host, guest = table.players
    bring_doll(host, "women", "doll_mom", "@13,-4")
    bring_doll(guest, "boys", "doll_kidbro", "@4.5,-5")
    check_agreement(table, lambda: check_at(guest, "doll_mom", 13), lambda: check_at(host, "doll_kidbro", 4.5))

    before = shoes(host, "mom")
    guest.do(f"drag {grip(guest, 'rain_boots', 0.2)} to {grip(guest, 'doll_mom', 0.6)} 1")
    host.do(f"drag {grip(host, 'controller')} to {grip(host, 'doll_kidbro', 1.05, 0.78)} 1")
    check_agreement(table, lambda: check(before != shoes(host, "mom") == shoes(guest, "mom"),
                                         "the boots are not worn on both screens"))


def clothing(player, doll):
    """Of the doll in the room, not of a picture of it."""
    looks = [thing["components"]["CharacterRenderer"] for thing in player.dump("with CharacterRenderer active")
             if "preview" not in thing["path"]]
    return next(look["clothing"] for look in looks if look["currentDollID"] == doll)


def dress_in_the_wardrobe(table):
    """The guest dresses the doll it last dressed, and the host sees it so dressed when the wardrobe closes."""
    host, guest = table.players
    before = clothing(host, "mom")
    guest.do("tap play_buttons/wardrobe", "until visible items/green_hoodie", "wait 0.5", "tap items/green_hoodie",
             "wait 0.5")
    check(clothing(host, "mom") == before, "the host sees a try-on before the wardrobe closes")
    guest.do("tap wardrobe_ok", "until gone wardrobe_ok")
    table.both(SETTLE)
    check(before != clothing(host, "mom") == clothing(guest, "mom"), "the hoodie is not worn on both screens")
    check_agreement(table)


def press_switches(table):
    for presser, other in [table.players, reversed(table.players)]:
        was_on = other.field("floor_lamp", "ActionIcon", "isActive")
        presser.do("tap floor_lamp")
        other.do(f"until floor_lamp ActionIcon.isActive {str(not was_on).lower()}", "wait 1")


def draw_curtain(table):
    """Drawn on one screen, the curtain is drawn on the other; gathered again there, it is gathered here."""
    host, guest = table.players
    handle, cloth = "lounge/window/curtain/handle", "lounge/window/curtain/cloth SpriteRenderer.sprite"
    x, y = host.dump(f"{handle} depth 0")[0]["world"][:2]
    host.do(f"drag {handle} to @{x + 5},{y}")
    guest.do(f"until {cloth} home/curtain_drawn")
    guest.do(f"drag {handle} to @{x},{y}")
    host.do(f"until {cloth} home/curtain_gathered")


def vote(table):
    host, guest = table.players
    host.do("tap exits/exit")
    guest.do("until visible refuse", "wait 0.5", "tap refuse")
    host.do("until gone vote_page", "wait 0.5", "until scene dollhouse_home")

    guest.do("tap exits/exit")
    host.do("until visible agree", "wait 0.5", "tap agree")
    table.both("until scene dollhouse_town")
    start_playing(guest)
    host.do("until connection NetSystem.playerCount 2", "until gone vote_page")
    bring_doll(guest, "teen_girls", "doll_teensis", "640 300")
    check_agreement(table, lambda: check("doll_teensis" in playthings(host),
                                         "the host does not see the guest's doll in the town"))


def meet_at_home(table):
    enter_town(table)
    table.host.do("goto dollhouse_home", "wait 1")
    meet(table)
    check_agreement(table)


def cook_at_school(table):
    """The guest chooses pancakes on the school's food machine and starts it: the host, the master, makes them, and
    both screens show them, in one place."""
    enter_town(table)
    table.host.do("goto dollhouse_school", "wait 1", *MEET_DOLL, *MEET_DOLL, "until reveal reveal.active false",
                  "wait 1")
    meet(table)
    table.guest.do("wait 2", "keep-tapping next_page until gone next_page", "wait 1",
                   "keep-tapping next_page until gone next_page")
    check_agreement(table)
    for player in table.players:
        player.do("scroll-to canteen/food_machine", "wait 1")
    table.guest.do("tap food_machine/button_2", "wait 0.3", "tap food_machine/start")
    made = lambda player: any(name.startswith("food/") for name in playthings(player))
    eventually(table, lambda: check(made(table.host), "the host made nothing"),
               lambda: check(made(table.guest), "the guest sees nothing"))
    check_agreement(table)


def nearby_in_a_room(table):
    """In a shared room the friends list's "Nearby" tab lists the other player, whose card opens from it."""
    enter_town(table)
    meet(table)
    host, guest = table.players
    # The town's robot kit is each player's own, as it is scattered anew at each visit: not a fault to warn of.
    check("is not shared" not in host.log.read_text(), "the host warns of things of the town left unshared")
    host.do("tap friends_button", "until visible friends_panel/sheet/list", "wait 0.5")
    check(host.field("friends_panel", "friendspanel", "currentTab") == 1, "the list does not open on the players nearby")
    rows = [each for each in host.dump("friends_panel/sheet/list depth 1")
            if each["path"].rsplit("/", 1)[-1].startswith("row_") and each["active"]]
    check(len(rows) == 1, f"the players nearby are {[each['path'] for each in rows]}")
    name = rows[0]["path"].rsplit("/row_", 1)[-1]
    guest_id = next(each["components"]["NetRPCManager"]["userID"] for each in guest.dump("with NetRPCManager")
                    if each["components"]["NetRPCManager"]["userID"])
    host.do(f'tap "row_{name}"', "until visible user_card/panel/content/details", "wait 1")
    check(host.field("user_card", "userinfopanel", "current_userID") == guest_id, "the card shows another player")
    host.do("tap user_card/panel/close", "wait 0.5", "tap friends_panel/sheet/close", "until gone friends_panel/sheet")
    for player in table.players:
        player.finish()


def meet_across_regions(table):
    """The host plays in another part of the world: its room's code takes the guest's connection there."""
    host, guest = table.players
    host.command += ["--rooms-region", "us"]
    meet_at_home(table)
    check(host.field("room_code", "Label", "text").startswith("22"), "the code does not name the host's region")
    check(guest.field("connection", "NetSystem", "currentRegion") == "us", "the guest did not move to the host's region")
    move_things(table)
    for player in table.players:
        player.finish()


def play_together(table):
    meet_at_home(table)
    move_things(table)
    grab_at_once(table)
    play_with_dolls(table)
    dress_in_the_wardrobe(table)
    press_switches(table)
    draw_curtain(table)
    chat(table.host, table.guest)
    chat(table.guest, table.host)
    vote(table)
    for player in table.players:
        player.finish()


def together_again(table):
    """Both in the room again after a scene change, and the guest's twins in place."""
    for player in table.players:
        check(player.field("connection", "NetSystem", "multiState") == "DONE", f"the {player.name} is not set up")
        check(player.field("connection", "NetSystem", "playerCount") == 2, f"the {player.name} is alone")


# Seconds from the guest's "yes" to both being in the next scene's room, on loopback. The fixed waits that this guards
# against came to 8 s of their own, so a bound a little under that tells them apart on a busy machine too, where the
# load itself took up to 4 s; the sanitizer build runs several times slower.
QUICK_REUNION = 6
QUICK_REUNION_SANITIZED = 7.5


def vote_is_quick(table):
    """After a door vote, the guest waits for the host's new room no longer than it takes to load the scene."""
    host, guest = table.players
    meet_at_home(table)
    host.do("tap exits/exit")
    guest.do("until visible agree", "wait 0.5")
    started = time.monotonic()
    guest.do("tap agree")
    while True:
        try:
            together_again(table)
            break
        except Failure:
            if time.monotonic() - started > PATIENCE:
                raise
        table.both("wait 0.1")
    took = time.monotonic() - started
    print(f"together again after {took:.1f} s")
    bound = QUICK_REUNION_SANITIZED if "sanitize" in table.players[0].command[0] else QUICK_REUNION
    check(took < bound, f"the guest waited {took:.1f} s for the host's room")
    check_agreement(table)
    for player in table.players:
        player.finish()


def minigame_from_a_shared_house(table):
    """In a shared town, one child wants to play basketball with the other: it is asked, as at a door, and both play in
    one room; after the round both are in the shared town together again."""
    host, guest = table.players
    enter_town(table)
    meet(table)
    host.do("scroll-to buildings/basketball", "wait 1", 'tap "basketball(Clone)/entrance"', "until visible together",
            "wait 1", "tap together")
    guest.do("until visible agree", "wait 0.5", "tap agree")
    table.both("until scene basketball", "until game BasketballGame.gameStart true", "wait 0.5")
    for player in table.players:
        check(not player.field("lobby", "MinigameStartPopup", "bFakeMultiplayer"), f"the {player.name} plays a computer")
    check(host.field("game", "BasketballGame", "isClient") != guest.field("game", "BasketballGame", "isClient"),
          "the two are not in one room")
    # One goes home in mid-round; the other is told, and follows from the results.
    host.do("tap pause_button", "until visible pause/popup/panel/content/exit", "wait 0.5",
            "tap pause/popup/panel/content/exit", "until scene dollhouse_town")
    guest.do("until visible gone_popup/panel/content/ok", "wait 0.5", "tap gone_popup/panel/content/ok")
    leave_results(guest)
    eventually(table, lambda: together_again(table))
    check_agreement(table)
    for player in table.players:
        player.finish()


def meet_on_this_machine(table):
    """Two runs at the wall clock that are told of no room service meet in the machine's own, as two windows do."""
    for player in table.players:
        at = player.command.index("--rooms")
        del player.command[at:at + 2]
    meet_at_home(table)
    move_things(table)
    for player in table.players:
        player.finish()


def check_plays_on(player):
    player.do(f"drag {grip(player, 'yarn')} to @15,-7.5 1", "wait 1")
    check_at(player, "yarn", 15)


def leave(player):
    open_popup(player)
    player.do("tap connected_page/leave", "until connection NetSystem.multiConnection DISCONNECTED", SETTLE)


def check_kept(shared, player):
    """All is where it last was in the room, a doll half a unit up. What a dispenser made was only lent."""
    def lasting(places):
        return {name: place for name, place in places.items() if name.startswith(("dollhouse_", "doll_"))}
    check_same(lasting(shared), lasting(playthings(player)), within=0.6)


def guest_leaves(table):
    host, guest = table.players
    meet_at_home(table)
    saved = saves(guest)
    bring_doll(guest, "boys", "doll_kidbro", "@4.5,-5")
    guest.do(f"drag {grip(guest, 'yarn')} to @12,-7 1", SETTLE)
    shared = playthings(guest)
    check(saves(guest) == saved, "the guest has saved in the room")

    leave(guest)
    check_kept(shared, guest)
    bring_doll(guest, "women", "doll_mom", "@20,-5")
    check_at(guest, "doll_mom", 20)
    host.do("until visible understood", "wait 0.5", "tap understood", "wait 0.5")
    for player in table.players:
        check_plays_on(player)
        player.finish()


def host_is_killed(table):
    host, guest = table.players
    meet_at_home(table)
    host.do(f"drag {grip(host, 'yarn')} to @12,-7 1", SETTLE)
    host.send(f"press {grip(host, 'yarn')}", "move @11,-6 0.5")
    host.do()
    host.process.kill()
    guest.do("until visible understood", "wait 0.5", "tap understood", "until connection NetSystem.isMaster true")
    check_plays_on(guest)
    shared = playthings(guest)
    leave(guest)
    check_kept(shared, guest)
    guest.finish()


def decorations_are_lent(table):
    host, guest = table.players
    enter_town(table)
    guest.do("tap play_buttons/build", "wait 1", "scroll-to bbq_area/marker",
             "tap bbq_area/marker", "wait 1.5", "tap tiles/bbq_area_02",
             "wait 0.5", "tap decoration_picker/accept", "wait 0.5",
             "tap build_close", "wait 1")
    own, hosts = decorations(guest), decorations(host)
    check(own != hosts, "the guest has not redecorated")
    meet(table)
    check(decorations(guest) == hosts, "the guest does not see the host's decorations")
    leave(guest)
    check(decorations(guest) == own, "the guest has lost its decorations")
    guest.do("tap exits/exit", "until scene main", "wait 1", "tap play_button/play", "until scene dollhouse_town")
    check(decorations(guest) == own, "the guest's decorations were not kept")
    guest.finish()


def meet_from_the_title(table):
    host, guest = table.players
    for player in table.players:
        player.start()
    table.both("until scene main", "wait 2", "tap together", "wait 0.5")
    host.do("tap choice_page/host", "until scene dollhouse_town", "until connection NetSystem.multiState DONE")
    guest.do("tap choice_page/join", "until visible keypad")
    type_code(guest, host.field("room_code", "Label", "text"))
    guest.do("until scene dollhouse_town")
    start_playing(guest)
    start_playing(host)
    check_agreement(table)
    for player in table.players:
        player.finish()


def enter_gym(player):
    player.send("scroll-to buildings/basketball", "wait 1", 'tap "basketball(Clone)/entrance"', "until visible together",
                "wait 1", "tap together", "until scene basketball")


def throw_balls(table, flicks):
    """Each flicks its waiting ball upward, a little askew, as a child does."""
    for right in flicks:
        table.both('until visible "ball(Clone)"', "wait 0.3", 'press "ball(Clone)/pick"',
                   f'move "ball(Clone)/pick{right:+d},-160" 0.12', "release", "wait 2.5")


def start_basketball(table):
    """Both go to the gym to play together; the room's countdown starts the round on both screens at once. Whoever
    came first made the room: it is returned first, the other second."""
    enter_town(table)
    for player in table.players:
        enter_gym(player)
    table.both("until game BasketballGame.gameStart true", "wait 0.5")
    for player in table.players:
        check(not player.field("lobby", "MinigameStartPopup", "bFakeMultiplayer"), f"the {player.name} plays a computer")
    creators = [player for player in table.players if not player.field("game", "BasketballGame", "isClient")]
    check(len(creators) == 1, f"{len(creators)} players take themselves for the room's creator")
    return creators[0], next(player for player in table.players if player is not creators[0])


def leave_results(player):
    player.do("until visible results/buttons/two_player/leave", "wait 1", "tap results/buttons/two_player/leave",
              "until scene dollhouse_town")


def figures_on_court(player):
    """The children standing on the court, as the player sees it: the portraits are taken far off the screen."""
    return [thing for thing in player.dump("with PlayerControlMain active")
            if 0 <= thing["screen"][0] < 1280 and 0 <= thing["screen"][1] < 720]


def scores(player):
    return [player.field(f"{board}/{digit}", "Label", "text") for board in ("score_one", "score_two")
            for digit in ("tens", "ones")]


def basketball_together(table):
    creator, guest = start_basketball(table)
    for player in table.players:
        check(len(figures_on_court(player)) == 2, f"the {player.name} does not see both children on the court")
    throw_balls(table, [6, -8, 0])

    def scored(player, board, complaint):
        return lambda: check(player.field(board, "Label", "text") != "0", complaint)
    # The guest's own throws reach the creator, who simulates them, and come back in the stream.
    eventually(table, scored(creator, "score_two/ones", "the guest's balls have not scored for the creator"),
               scored(guest, "score_two/ones", "the guest has not seen its own balls score"),
               scored(creator, "score_one/ones", "the creator's balls have not scored"))
    table.both("until game BasketballGame.gamePhase RESULTS_WAIT")
    check(scores(creator) == scores(guest), f"the creator has {scores(creator)} and the guest {scores(guest)}")
    for player in table.players:
        leave_results(player)
        player.finish()


def basketball_one_leaves(table, creator_leaves, flicks):
    """One player goes home through the pause popup mid-round. The other is told, and its round ends on the results,
    paid as if the clock had run out; when the creator leaves, the other, whose balls it ran, finishes alone."""
    creator, guest = start_basketball(table)
    throw_balls(table, flicks)
    leaver, stayer = (creator, guest) if creator_leaves else (guest, creator)
    leaver.do("tap pause_button", "until visible pause/popup/panel/content/exit", "wait 0.5",
              "tap pause/popup/panel/content/exit", "until scene dollhouse_town")
    stayer.do("until visible gone_popup/panel/content/ok", "wait 0.5", "tap gone_popup/panel/content/ok")
    leave_results(stayer)
    for player in table.players:
        player.finish()


def basketball_guest_leaves(table):
    basketball_one_leaves(table, creator_leaves=False, flicks=[4])


def basketball_creator_leaves(table):
    basketball_one_leaves(table, creator_leaves=True, flicks=[-4])


def start_match4(table):
    """Both go to the kiosk to play connect four together; the room's countdown starts the game on both. The master,
    player one, is returned first."""
    return start_board_game(table, "match4", "Match4Game", "gameStart true", seat="ownSeat")


def drop_chip(player, seat, column):
    """The player whose turn it is drags the scooter's chip over a column and lets go."""
    turn = "DROP_PLAYER_ONE" if seat == 0 else "DROP_PLAYER_TWO"
    player.do(f"until game Match4Game.gameState {turn}", 'until "box/chip(Clone)" Chip.drag true',
              'press "box/chip(Clone)"', f"move column_{column}+0,150 0.5", "wait 0.4", "release", "wait 1.5")


def match4_together(table):
    """Player one stacks the first column and player two the last: whoever starts a round wins it, and the loser
    starts the next, so the rounds go one, two, one, two, one. Both see the same board and the same end."""
    one, two = start_match4(table)
    for round in range(5):
        first, second = ((one, 0, 1), (two, 1, 7)) if round % 2 == 0 else ((two, 1, 7), (one, 0, 1))
        for move in range(7):
            player, seat, column = first if move % 2 == 0 else second
            drop_chip(player, seat, column)
    table.both("until game Match4Game.gameState RESULTS")
    three_to_two(table, one, two, [f"{board}/ones" for board in ("score_one", "score_two")])


def three_to_two(table, one, two, scores, paid=(5, 2)):
    """Both see three rounds to two on the score labels, and the winner is paid the winner's coins, the loser the
    loser's: those of the game's row, which tic-tac-toe's has none of."""
    for player in table.players:
        check([player.field(label, "Label", "text") for label in scores] == ["3", "2"],
              f"the {player.name} does not see three rounds to two")
    for player in table.players:
        leave_results(player)
    one.do(f"expect hub BackendHub.user.coin {paid[0]}")
    two.do(f"expect hub BackendHub.user.coin {paid[1]}")
    for player in table.players:
        player.finish()


def match4_guest_leaves(table):
    """Player two goes home through the pause popup mid-game. Player one is told, and ends on the results."""
    one, two = start_match4(table)
    drop_chip(one, 0, 4)
    drop_chip(two, 1, 4)
    guest_goes_home(one, two)
    leave_results(one)
    for player in table.players:
        player.finish()


def start_board_game(table, scene, game, started, seat="ownRow"):
    """Both go to the game's kiosk to play together; the room's countdown starts the game on both. The master, row 0,
    is returned first."""
    enter_town(table)
    for player in table.players:
        player.send(f"scroll-to buildings/{scene}", "wait 1", f'tap "{scene}(Clone)/entrance"', "until visible together",
                    "wait 1", "tap together", f"until scene {scene}")
    table.both(f"until game {game}.{started}", "wait 0.5")
    for player in table.players:
        check(player.field("game", game, "isMulti"), f"the {player.name} plays alone")
    ones = [player for player in table.players if player.field("game", game, seat) == 0]
    check(len(ones) == 1, f"{len(ones)} players take themselves for the master")
    return ones[0], next(player for player in table.players if player is not ones[0])


def place_mark(player, seat, cell):
    """The player whose turn it is taps a free cell."""
    turn = "PLAYER_ONE" if seat == 0 else "PLAYER_TWO"
    player.do(f"until game TicTacToeGame.currentState {turn}", f"tap cell_{cell}", "wait 0.3")


def tictactoe_together(table):
    """Player one fills the bottom row and player two the middle one: whoever opens a round wins it, and the other
    opens the next, so the rounds go one, two, one, two, one. Both see the same points and the same end."""
    one, two = start_board_game(table, "tictactoe", "TicTacToeGame", "currentState PLAYER_ONE")
    for round in range(5):
        opener, closer = ((one, 0), (two, 1)) if round % 2 == 0 else ((two, 1), (one, 0))
        for move in range(5):
            player, seat = opener if move % 2 == 0 else closer
            place_mark(player, seat, [1, 4, 2, 5, 3][move])
    table.both("until game TicTacToeGame.currentState END")
    three_to_two(table, one, two, [f"{panel}/score" for panel in ("panel_one", "panel_two")], paid=(0, 0))


def guest_goes_home(one, two):
    """Player two goes home through the pause popup mid-game, and player one is told."""
    two.do("tap pause_button", "until visible pause/popup/panel/content/exit", "wait 0.5",
           "tap pause/popup/panel/content/exit", "until scene dollhouse_town")
    one.do("until visible gone_popup/panel/content/ok", "wait 0.5", "tap gone_popup/panel/content/ok")


def tictactoe_guest_leaves(table):
    """Player two goes home through the pause popup mid-game. Player one is told, and ends on the results."""
    one, two = start_board_game(table, "tictactoe", "TicTacToeGame", "currentState PLAYER_ONE")
    place_mark(one, 0, 5)
    place_mark(two, 1, 1)
    guest_goes_home(one, two)
    leave_results(one)
    for player in table.players:
        player.finish()


def dance_together(table):
    """Both go to the dance school's cabinet to dance together. Each dances the master's track on their own device;
    player one hits the moves as they come and player two presses nothing. Each sees the other's dancer, and player
    one's score arrives on player two's board. The round ends on each device by itself, and the pause popup leads out."""
    enter_town(table)
    for player in table.players:
        player.send("scroll-to buildings/dance", "wait 1", 'scroll-to "dance(Clone)/entrance"', "wait 0.5",
                    'tap "dance(Clone)/entrance"', "until scene dollhouse_dance", *MEET_DOLL, "wait 1",
                    "scroll-to dance_machine/screen", "wait 0.5", "tap dance_machine/screen", "until visible together",
                    "wait 1", "tap together", "until scene dance")
    table.both("until game DanceGame.currentState PLAY", "wait 0.5")
    one, two = table.players
    tracks = [player.field("game", "DanceGame", "generatedTrack") for player in table.players]
    check(tracks[0] == tracks[1] and len(tracks[0]) >= 15, "the players dance different tracks")
    one.do("keep-tapping move_hint until game DanceGame.trackCounter >= 30")
    seat = one.field("game", "DanceGame", "ownRow")
    score = one.field(f"board_{seat}/panel/score", "Label", "text")
    check(score != "0", "player one scored nothing")

    def sees_the_score():
        check(two.field(f"board_{seat}/panel/score", "Label", "text") == score,
              "player two does not see player one's score")
    eventually(table, sees_the_score)
    for player in table.players:
        dancers = [who for who in player.field("game", "DanceGame", "dancingCharacters") if who]
        check(len(dancers) == 2, f"the {player.name} sees {len(dancers)} dancers")
    out = ("tap pause_button", "until visible pause/popup/panel/content/exit", "wait 0.5",
           "tap pause/popup/panel/content/exit", "until scene dollhouse_dance")
    table.both("until game DanceGame.currentState RESULTS")
    one.do(*out)
    # Player two is told that player one has gone, and goes back to the dance school too.
    two.do("until visible gone_popup/panel/content/ok", "wait 0.5", "tap gone_popup/panel/content/ok",
           "until scene dollhouse_dance")
    for player in table.players:
        player.finish()


def snap_together(table):
    """The master chooses the deck for both; each flips in turn and sees the other's card as it was dealt, and a slap
    is judged alike on both. Then the guest goes home mid-game, and the master ends on the results."""
    one, two = start_board_game(table, "snap", "SnapGame", "phase DECK_SELECTION")
    two.do("until visible banner")
    one.do("until visible deck_dots", "wait 0.6", "tap deck_dots")
    table.both("until game SnapGame.phase != DECK_SELECTION")
    check(two.field("game", "SnapGame", "selectedDeck") == 1, "the guest plays another deck")
    for turn in range(4):
        player, other = (one, two) if turn % 2 == 0 else (two, one)
        player.do("until game SnapGame.phase PLAYERONE", "until game SnapGame.phaseDelay <= 0",
                  f'tap "slot_one_{turn % 3 + 1}/card(Clone)"', "wait 1.2")
        other.do("until game SnapGame.phase PLAYERONE")
    for player in table.players:
        player.do("until game SnapGame.snapStart true")
    faces = [[(card["Card"]["cardType"], card["Card"]["faceType"]) for card in cards(player)] for player in table.players]
    faces = [sorted(each) for each in faces]
    check(faces[0] == faces[1], f"the two tables differ: {faces}")
    two.do('tap stack_one', "wait 3")
    one.do("wait 3")
    check(one.field("panel_one/score", "Label", "text") == two.field("panel_two/score", "Label", "text") and
          one.field("panel_two/score", "Label", "text") == two.field("panel_one/score", "Label", "text"),
          "the two judge the slap apart")
    guest_goes_home(one, two)
    one.do("until results RewardScreen.currentState BUTTONS", "wait 1", "tap leave", "until scene dollhouse_town")


def crossroad_together(table):
    """Both go to the crossing by the park to race together; the room's countdown starts one track on both. Player one
    hops twice and player two not at all, until the camera has run past them both. Each sees the other runner, both
    agree on the track, and the one who got further is first on both results."""
    enter_town(table)
    for player in table.players:
        player.send('scroll-to "soccer(Clone)/crossroad/entrance"', "wait 1", 'tap "soccer(Clone)/crossroad/entrance"',
                    "until visible together", "wait 1", "tap together", "until scene crossroad")
    table.both("until Game CrossRoadGame.gameState PLAY", "wait 0.5")
    tracks = [player.field("Game", "CrossRoadGame", "levelGenMulti") for player in table.players]
    check(tracks[0] == tracks[1] and 20 in tracks[0], "the players run different tracks")
    one, two = table.players
    one.do("tap 640 300", "wait 0.4", "tap 640 300", "wait 0.4")
    table.both("until Game CrossRoadGame.gameState RESULTS")
    for player in table.players:
        check(player.field("Game", "CrossRoadGame", "finishedPlayers") == 2,
              f"the {player.name} counts the runners out more or less than once")
    for player in table.players:
        player.do("until visible results/buttons/single/leave", "wait 1", "tap results/buttons/single/leave",
                  "until scene dollhouse_town")
    # The first place pays more than the second.
    coins = [player.field("hub", "BackendHub", "user")["coin"] for player in table.players]
    check(coins[0] > coins[1] > 0, f"the places paid {coins}")
    for player in table.players:
        player.finish()


def cards(player):
    """The cards on the table, as the player sees them."""
    return [thing["components"] for thing in player.dump("with Card") if thing["components"]["Card"]["inStack"]]


FRAME_CONTENT = Path(__file__).parent.parent / "play" / "content" / "minigame_frame"


def to_the_door(player):
    player.send("goto minigame_door", "until scene minigame_door", "wait 0.5")


def into_the_lobby(player):
    player.do("tap together", "until scene minigame_lobby")


def meet_in_a_minigame(table):
    """Two children go to play the frame's test game with others, and find each other in its lobby."""
    host, guest = table.players
    for player in table.players:
        player.command += ["--content", FRAME_CONTENT]
    enter_town(table)
    # The guest waits at the door, so that it is only a tap away once the host is in the lobby alone.
    for player in table.players:
        to_the_door(player)
    into_the_lobby(host)
    host.do("until lobby/countdown/label Label.text contains Waiting")
    into_the_lobby(guest)
    host.do("until lobby MinigameStartPopup.currentPlayerCount 2")
    guest.do("until lobby MinigameStartPopup.playerIDsSend.1 != 0")
    for player in table.players:
        player.do("until lobby MinigameStartPopup.multiTimer < 19", "expect lobby MinigameStartPopup.bFakeMultiplayer false")
    check(host.field("lobby", "MinigameStartPopup", "playerIDsSend") ==
          guest.field("lobby", "MinigameStartPopup", "playerIDsSend"), "the two do not agree on the seats")

    # The guest's pick goes through the host, who tells both.
    guest.do("wait 1", 'tap "items/character_button(Clone)+150,0"')
    for player in table.players:
        player.do("until lobby MinigameStartPopup.playerChars.1 1", "expect lobby MinigameStartPopup.playerChars.0 -1")

    # The guest goes home before the start: its seat is free again, and the host waits for others.
    guest.do("tap lobby/leave", "wait 0.5", "tap leave_popup/panel/content/go", "until scene minigame_door")
    host.do("until lobby MinigameStartPopup.currentPlayerCount 1", "expect lobby MinigameStartPopup.playerIDsSend.1 0",
            "until lobby/countdown/label Label.text contains Waiting")


TO_DICE_RACE = ["scroll-to buildings/click_and_jump", 'scroll-to "click_and_jump(Clone)/entrance/arrow"',
                'tap "click_and_jump(Clone)/entrance/arrow"', "until visible together", "wait 1", "tap together",
                "until scene click_and_jump"]


DICE_RACE_TURNS = 6  # Changes of turn in a round of the race's play by touch.
DICE_RACE_ROUNDS = 3  # Fewer turns in all than the twenty before the first chest resets the host's timer.


def pawn_steps(player):
    """Each pawn's step, by pawn id: the same on both devices once nobody moves."""
    return {thing["components"]["ClickJumpPawn"]["pawnID"]: thing["components"]["ClickJumpPawn"]["currentStep"]
            for thing in player.dump("with ClickJumpPawn active")}


def dice_race_friend_leaves(table):
    """Two children race in one room. They take turns by touch, a few each, and agree on every pawn and chest; then the
    guest goes home in mid-race, and the host is told, sees the results and goes back to the town."""
    host, guest = table.players
    enter_town(table)
    # Both set off at once, so that the first does not wait so long that computers take the seats.
    table.both(*TO_DICE_RACE)
    for player in table.players:
        player.do("until lobby MinigameStartPopup.currentPlayerCount 2", "expect lobby MinigameStartPopup.bFakeMultiplayer false")
    table.both("until game ClickJumpGame.gamePhase != TITLE", "expect game ClickJumpGame.spawnedPawns 8")
    check(host.field("game", "ClickJumpGame", "currentPlayer") != guest.field("game", "ClickJumpGame", "currentPlayer"),
          "both children play the same colour")

    # Every change of turn counts down each device's chest timer: a few turns each, until a pawn has come out. Turns,
    # not the first chest, which takes twenty of them and far longer on a busy machine.
    # Both count from the same turn, read while nobody taps, so that neither stops while the other waits for its tap.
    for _ in range(DICE_RACE_ROUNDS):
        until = [player.field("game", "ClickJumpGame", "chestTimer") - DICE_RACE_TURNS for player in table.players]
        for player, timer in zip(table.players, until):
            player.send(f"keep-tapping your_turn until game ClickJumpGame.chestTimer <= {timer}")
        table.both()
        if any(not step.startswith("start_") for step in pawn_steps(host).values()):
            break
    else:
        raise Failure(f"no pawn came out in {DICE_RACE_ROUNDS * DICE_RACE_TURNS} turns")

    def same_chests():
        chests = [thing["path"] for thing in host.dump("with ClickJumpChest")]
        check(chests == [thing["path"] for thing in guest.dump("with ClickJumpChest")], "the children see different chests")
    eventually(table, lambda: check(pawn_steps(host) == pawn_steps(guest),
                                    "the children see their pawns in different places"), same_chests)

    # Nobody taps: the turn lapses after ten seconds, on both devices alike.
    before = host.field("game", "ClickJumpGame", "activePlayer")
    table.both("wait 13", "until game ClickJumpGame.gamePhase DICE")

    def lapsed():
        after = host.field("game", "ClickJumpGame", "activePlayer")
        check(after != before, "the turn did not lapse")
        check(after == guest.field("game", "ClickJumpGame", "activePlayer"), "the children disagree on whose turn it is")
    eventually(table, lapsed)

    guest.do("key escape", "until visible pause/popup/panel/content/exit", "wait 0.5",
             "tap pause/popup/panel/content/exit", "until scene dollhouse_town", SETTLE)
    host.do("until visible gone_popup/panel/content/ok", "wait 1", "tap gone_popup/panel/content/ok",
            "until results RewardScreen.currentState BUTTONS", "expect game ClickJumpGame.bEndDueDisconnect true",
            "wait 1", "tap leave", "until scene dollhouse_town", SETTLE)
    guest.do("goto dollhouse_home", "until scene dollhouse_home")
    for player in table.players:
        player.finish()


def meet_in(scene, thing):
    """A place that is shared as the home is: the guest finds every thing where the host has it, and what one moves
    the other sees moved."""
    def scenario(table):
        host, guest = table.players
        enter_town(table)
        host.do(f"goto {scene}", "until visible next_page", "wait 0.5", "tap next_page", "until gone next_page", "wait 1")
        meet(table)
        check_agreement(table)
        host.send(f"drag {grip(host, thing)} to @12,-7 1")
        check_agreement(table, lambda: check_at(guest, thing, 12))
        for player in table.players:
            player.finish()
    scenario.__name__ = "meet_in_" + scene.split("_", 1)[1]
    return scenario


def balloons_together(table):
    """In the slushy bar, a balloon that one child takes floats in the same place on both screens, on its string."""
    host, guest = table.players
    enter_town(table)
    host.do("goto store_icee", "until scene store_icee", *MEET_DOLL, "wait 1")
    meet(table)
    check_agreement(table)
    host.send(f"drag {grip(host, 'tied_balloon_blue', 0.25)} to @13,-6.5 1")
    check_agreement(table, lambda: check_at(guest, "tied_balloon_blue", 13))

    def floats_alike():
        ours, theirs = (player.dump("balloon_blue(Clone) depth 0")[0]["world"] for player in table.players)
        check(math.dist(ours, theirs) < 0.3, f"the balloon floats at {ours} here and at {theirs} there")
        check(ours[1] > -5, f"the balloon does not float: it is at {ours}")
    eventually(table, floats_alike)
    for player in table.players:
        player.finish()


def events_agree(table):
    """In the dance school, the room's timed event is the same on both screens, and so is its countdown."""
    host, guest = table.players
    enter_town(table)
    host.do("goto dollhouse_dance", "until visible next_page", "wait 0.5", "tap next_page", "until gone next_page", "wait 1")
    meet(table)

    def seconds(clock):
        minutes, rest = clock.split(":")
        return int(minutes) * 60 + int(rest)

    def same_event():
        ours, theirs = (player.dump("room_events depth 0")[0]["components"]["InstanceEvents"]
                        for player in table.players)
        for field in ("currentEvent", "eventEndTimeStamp", "eventParameter"):
            check(ours[field] == theirs[field], f"the event's {field} is {ours[field]} here and {theirs[field]} there")
        check(ours["currentEvent"] != "NONE", "no event has begun")
        clocks = [player.field("event_screen/clock", "TextRenderer", "text") for player in table.players]
        check(abs(seconds(clocks[0]) - seconds(clocks[1])) <= 1, f"the screens show {clocks[0]} and {clocks[1]}")
    eventually(table, same_event)


def copy_and_photo_together(table):
    """In the police station the copier and the photo booth each make one thing, which both screens show in one place:
    the host copies the ID card and takes the officer's picture, and the guest places what the host made."""
    host, guest = table.players
    enter_town(table)
    host.do("goto dollhouse_police", *MEET_DOLL, "wait 1")
    meet(table)
    check_agreement(table)

    def made(kind, count):
        for player in table.players:
            names = [name for name in playthings(player) if kind in name]
            check(len(names) == count, f"the {player.name} has {names}, not {count} of {kind}")

    # Only the master makes the copy, which the guest then places too.
    host.do("tap copier", "wait 2.5")
    eventually(table, lambda: made("id_card", 2))
    check_agreement(table)

    host.do(f"press {grip(host, 'doll_police_officer', 0.2)}", "move 1270 360 0.5", "until visible photo_booth/stool", "wait 0.6",
            "move 900 360 0.1", "wait 1", "move photo_booth/stool+0,-110 0.5", "release", "wait 1",
            "expect photo_booth/stool DollhouseSurface.isOccupiedSitting true", "tap photo_booth/lens", "wait 3")
    eventually(table, lambda: made("photo", 1))
    check_agreement(table)
    for player in table.players:
        player.finish()


def twin_of(player, doll, component):
    """The twin in the room of a doll, with one component of it: twins are all named alike, and told apart by the doll
    that they stand for."""
    return next(thing for thing in player.dump(f"with {component} active")
                if thing["path"].startswith("doll_net") and thing["components"][component]["currentDollID"] == doll)


def taken_from_a_dolls_hand(table):
    """The host seats Mum on the sofa and the guest puts the camera into her hand. The host takes it from her hand and
    lets go of it in the air: it falls to the floor below, as it does in single play, on both screens. Then the host
    gives it to her, and the guest takes it and lets go of it alike."""
    host, guest = table.players
    meet_at_home(table)
    # The grandparents sit in both seats. Mum, let go of from the bar, stands in front; lifted by her middle, she sits.
    grandma = place_of(host, "doll_grandma")
    host.do(f"drag @{grandma[0]},{grandma[1] + 1.5} to @4,-6.5 1", "wait 1")
    bring_doll(host, "women", "doll_mom", "@9.1,-0.8")
    mom = place_of(host, "doll_mom")
    host.do(f"drag @{mom[0]},{mom[1] + 2} to @9.1,-0.8 1", "wait 1")

    def seated():
        for player in table.players:
            look = twin_of(player, "mom", "CharacterRenderer")["components"]["CharacterRenderer"]
            check(look["bSit"], f"Mum does not sit on the {player.name}'s sofa")
    check_agreement(table, seated)
    guest.do(f"drag {grip(guest, 'camera', 0.15)} to @15.25,-3.3 1", SETTLE)
    check_agreement(table)

    def held(player):
        hands = twin_of(player, "mom", "DollhouseItem")["components"]["DollhouseItem"]["itemsAttached"]
        return "shared_items/camera(Clone)" in str(hands)

    def in_her_hand():
        for player in table.players:
            check(held(player), f"the {player.name} does not see the camera in Mum's hand")

    def fallen():
        for player in table.players:
            x, y = place_of(player, "camera")[:2]
            check(not held(player) and abs(x - 6) < 0.7 and abs(y + 4.9) < 0.7,
                  f"the {player.name} has the camera at {x:.2f}, {y:.2f}, held: {held(player)}")

    for giver, taker in [(guest, host), (host, guest)]:
        mom = twin_of(giver, "mom", "CharacterRenderer")
        x, y = mom["world"][:2]
        # Her hands are half her height up, and a dragged thing is held one unit above the finger.
        hands = 1.5 * mom["components"]["CharacterRenderer"]["scaling"] - 1
        giver.do(f"drag {grip(giver, 'camera', 0.15)} to @{x},{y + hands} 1", SETTLE)
        check_agreement(table, in_her_hand)
        taker.do(f"press {grip(taker, 'camera', 0.1)}", "move @6,2.5 0.6", "wait 0.3", "release", "wait 2")
        check_agreement(table, fallen)
    for player in table.players:
        player.finish()


class Relay:
    """Carries one player's packets to the server from another address of this machine's loopback, as if it played on
    a device of its own: the server tells players apart by their addresses."""

    def __init__(self, server_port, source="127.0.0.2"):
        self.inner = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.inner.bind(("127.0.0.1", 0))
        self.outer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.outer.bind((source, 0))
        self.server = ("127.0.0.1", server_port)
        self.player = None
        threading.Thread(target=self.run, daemon=True).start()

    @property
    def address(self):
        return f"127.0.0.1:{self.inner.getsockname()[1]}"

    def run(self):
        while True:
            for each in select.select([self.inner, self.outer], [], [])[0]:
                data, sender = each.recvfrom(65536)
                if each is self.inner:
                    self.player = sender
                    self.outer.sendto(data, self.server)
                elif self.player:
                    self.inner.sendto(data, self.player)


def codes_resist_guessing(table):
    """A guest who types codes at the keypad is turned away after five that lead nowhere, the right one too; a friend
    on another device, who has been told the code, joins at once."""
    host, guest = table.players
    rooms = next(option for option in host.command if ":" in str(option) and str(option).startswith("127."))
    relay = Relay(int(rooms.split(":")[1]))
    friend = Player("friend", host.command[0], ["--rooms", relay.address, "--seed", "2"], host.data.parent)
    table.players.append(friend)
    enter_town(table)
    open_popup(host)
    host.do("tap choice_page/host", "until connection NetSystem.multiState DONE")
    code = host.field("room_code", "Label", "text")
    open_popup(guest)
    guest.do("tap choice_page/join", "until visible keypad")
    wrong = [code[:2] + f"{(int(code[2:]) + step) % 1000:03d}" for step in range(1, 6)]
    for each in wrong + [code]:
        type_code(guest, each)
        guest.do("until visible wrong_code", "wait 0.3")
    guest.do("wait 2")
    check(host.field("connection", "NetSystem", "playerCount") == 1, "the guest got in after guessing")
    check(guest.field("connection", "NetSystem", "multiConnection") != "INROOM", "the guest is in a room")

    open_popup(friend)
    friend.do("tap choice_page/join", "until visible keypad")
    started = time.monotonic()
    type_code(friend, code)
    start_playing(friend)
    check(time.monotonic() - started < PATIENCE, "the friend waited")
    host.do("until connection NetSystem.playerCount 2")
    for player in table.players:
        player.finish()
    table.server.kill()
    told = table.server.stdout.read()
    check("refused rooms for 60" in told, f"the server does not say whom it refuses: {told[-500:]}")


NEW_PLACES = [meet_in("dollhouse_police", "police_car"), meet_in("store_salon", "flower_crown"),
              meet_in("store_pet_shop", "feather"), meet_in("dollhouse_discovery", "compass"),
              meet_in("dollhouse_dance", "microphone")]


if __name__ == "__main__":
    scenarios = {scenario.__name__: scenario
                 for scenario in [play_together, meet_across_regions, guest_leaves, host_is_killed, decorations_are_lent,
                                  meet_from_the_title, meet_in_a_minigame, dice_race_friend_leaves,
                                  basketball_together, basketball_guest_leaves, basketball_creator_leaves,
                                  match4_together, match4_guest_leaves, tictactoe_together,
                                  tictactoe_guest_leaves, snap_together, dance_together, crossroad_together,
                                  vote_is_quick, meet_on_this_machine, minigame_from_a_shared_house, cook_at_school,
                                  balloons_together, nearby_in_a_room, events_agree, copy_and_photo_together,
                                  codes_resist_guessing, taken_from_a_dolls_hand, *NEW_PLACES]}
    with Table(*sys.argv[1:3]) as table:
        scenarios[sys.argv[3]](table)
