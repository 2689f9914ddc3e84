"""Two children with accounts become friends by touch and play a game that one invites the other to. Each makes an
account at the title with the code that the server mails. Others, who talk to the server directly, try to reach a
child without being a friend. Usage: friends.py ROAM_PLAY ROAM_SERVER SCENARIO"""

import json
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

from players import Failure, Player

sys.path.insert(0, str(Path(__file__).parent.parent / "play"))
from accounts import mails, newest_code, pass_gate  # noqa: E402

TO_TOWN = Path(__file__).parent.parent / "play" / "include" / "to_town.play"
PLAY_INCLUDES = Path(__file__).parent.parent / "play" / "include"
PATIENCE = 40  # Seconds for a message to go from one player's inbox to the other.
SERVICE = None  # The backend's address and mail folder, once it runs.


def check(holds, complaint):
    if not holds:
        raise Failure(complaint)


def shown(player, name):
    return any(each["active"] for each in player.dump(f"{name} depth 0"))


def wait_for(player, name):
    deadline = time.monotonic() + PATIENCE
    while not shown(player, name):
        check(time.monotonic() < deadline, f"the {player.name} never sees {name}")
        player.do("wait 0.25")
    player.do("wait 0.6")


def make_account(player, spool, address):
    """From the title, through the parents' gate, to a new account and into the town."""
    player.do("until scene main", "wait 1")
    pass_gate(player)
    before = set(spool.glob("*.eml")) if spool.exists() else set()
    player.do("tap account_button", "until visible registration/panel/content/start", "wait 0.4",
              "tap new_account", "until visible registration/panel/content/register", "wait 0.4",
              "tap address", f"type {address}", "tap address_again", f"type {address}", "wait 0.2",
              "tap register_send", "until visible registration/panel/content/code", "wait 0.5")
    player.do("tap code_field", f"type {newest_code(spool, before, address)}", "wait 0.3", "tap code_ok",
              "until visible registration/panel/content/done", "wait 0.5", "tap done_ok",
              "until visible parents/account", "wait 0.5")
    # The account page tells the grown-up the name that friends find the child by, once the server has given it.
    deadline = time.monotonic() + PATIENCE
    while not (shown_name := player.field("account_name", "Label", "text")):
        check(time.monotonic() < deadline, f"the {player.name}'s account page shows no name")
        player.do("wait 0.25")
    player.public_name = shown_name.rsplit(" ", 1)[-1]
    player.do("tap account/panel/close", "until gone parents/account", "wait 1", "tap play_button/play",
              "until scene dollhouse_town", "wait 2")
    # The account brings a new doll, revealed soon after arrival.
    deadline = time.monotonic() + 15
    while not shown(player, "next_page"):
        check(time.monotonic() < deadline, f"the {player.name} is shown no new doll for the account")
        player.do("wait 0.25")
    player.do("wait 0.5", "tap next_page", "until reveal reveal.active false", "wait 0.5")


def open_card(player, name):
    player.do("tap friends_button", "until visible friends_panel/sheet/list", "wait 0.5",
              "tap search_name", f"type {name}", "wait 0.2", "tap search")
    wait_for(player, "user_card/panel/content/details")
    deadline = time.monotonic() + PATIENCE
    while player.field("user_name", "Label", "text") != name:
        check(time.monotonic() < deadline, f"the card of {name} shows {player.field('user_name', 'Label', 'text')}")
        player.do("wait 0.25")


def befriend(ann, bob):
    """Ann finds Bob by the name of his account and asks; Bob accepts; Ann is told."""
    open_card(ann, bob.public_name)
    ann.do("tap actions/add/glow")
    wait_for(ann, "ok_friend")
    check(ann.field("friend_message", "Label", "text") == "Friend request sent!", "the request is not confirmed")
    ann.do("tap ok_friend", "wait 0.5")

    wait_for(bob, "accept_friend")
    check(bob.field("friend_message", "Label", "text") == f"User {ann.public_name} wants to be your friend.\nAccept?",
          "Bob is not asked by Ann")
    bob.do("tap accept_friend", "wait 0.5")

    wait_for(ann, "finalize_friend")
    check(ann.field("friend_message", "Label", "text") == f"User {bob.public_name} accepted your friend request.",
          "Ann is not told of Bob's answer")
    ann.do("tap finalize_friend", "wait 1", "tap user_card/panel/close", "wait 0.5", "tap tab_friends/grip", "wait 0.5")
    wait_for(ann, f"row_{bob.public_name}")
    check(not shown(ann, f"row_{bob.public_name}/icon"), "Bob is listed as still to answer")


def invite(ann, bob):
    """Ann, on Bob's card, picks basketball for the two of them."""
    ann.do(f"tap row_{bob.public_name}", "wait 0.5")
    deadline = time.monotonic() + PATIENCE
    while not ann.dump("actions/invite/glow depth 0")[0]["components"]["Button"]["interactable"]:
        check(time.monotonic() < deadline, "the invite button stays off for a friend who is online")
        ann.do("wait 0.5", "tap user_card/panel/close", "wait 0.3", f"tap row_{bob.public_name}", "wait 0.5")
    ann.do("tap actions/invite/glow")
    wait_for(ann, "game_basketball")
    ann.do("tap game_basketball")
    wait_for(ann, "invite_wait/panel")
    wait_for(bob, "accept_invite")
    check(bob.field("invite_message", "Label", "text") == f"User {ann.public_name} wants to play basketball with you!",
          "Bob is invited to something else")


def befriend_and_play(ann, bob):
    befriend(ann, bob)
    invite(ann, bob)
    # The room that the two will meet in is named by a key in the invitation, which a stranger who knows Bob's id (it
    # is on his card) cannot read, and so cannot make first.
    bob_id = ann.field("user_card", "userinfopanel", "current_userID")
    stranger = Peer(*SERVICE)
    for path in (f"/db/users/{bob_id}/events/invite/{stranger.id}", f"/db/users/{bob_id}/events/invite",
                 f"/db/users/{bob_id}/events"):
        status, text = stranger.send("GET", path)
        check(status != 200 or text == "null", f"a stranger reads {path}: {text}")
    bob.do("tap accept_invite")
    for player in (ann, bob):
        player.do("until scene basketball", "until game BasketballGame.gameStart true", "wait 0.5")
    for player in (ann, bob):
        check(not player.field("lobby", "MinigameStartPopup", "bFakeMultiplayer"), f"{player.name} plays a computer")
    check(ann.field("game", "BasketballGame", "isClient") != bob.field("game", "BasketballGame", "isClient"),
          "the two are not in one room")


def share_the_town(ann, bob):
    """Ann opens a room where she is, and Bob comes in with its code."""
    ann.do("tap more", "wait 0.5", "tap together", "wait 0.5", "tap choice_page/host",
           "until connection NetSystem.multiState DONE")
    code = ann.field("room_code", "Label", "text")
    check(len(code) == 5, f"the code is {code}")
    bob.do("tap more", "wait 0.5", "tap together", "wait 0.5", "tap choice_page/join", "until visible keypad",
           *[f"tap key_{digit}" for digit in code], "tap connect")
    for player in (bob, ann):
        player.do("until visible play_on", "until connection NetSystem.multiState DONE", "wait 0.5", "tap play_on",
                  "wait 0.5")


def invited_from_a_shared_town(ann, bob):
    """Two friends in one town room go to a game by invitation: they meet in its room, and neither logs an error."""
    befriend(ann, bob)
    ann.do("tap friends_panel/sheet/close", "until gone friends_panel/sheet", "wait 0.5")
    share_the_town(ann, bob)
    ann.do("tap friends_button", "until visible friends_panel/sheet/list", "wait 0.5", "tap tab_friends/grip",
           "wait 0.5")
    wait_for(ann, f"row_{bob.public_name}")
    invite(ann, bob)
    bob.do("tap accept_invite")
    for player in (ann, bob):
        player.do("until scene basketball", "until game BasketballGame.gameStart true", "wait 2")
    check(ann.field("game", "BasketballGame", "isClient") != bob.field("game", "BasketballGame", "isClient"),
          "the two are not in one room")
    for player in (ann, bob):
        player.finish()


def guest_card(ann, bob):
    """Two guests share a town: each finds the other nearby, with a card of its doll, and cannot ask a guest to be a
    friend."""
    for player in (ann, bob):
        player.do("until scene main", "wait 1", "tap play_button/play", "until scene dollhouse_town", "wait 2")
    share_the_town(ann, bob)
    ann.do("tap friends_button", "until visible friends_panel/sheet/list", "wait 0.5")
    rows = [each for each in ann.dump("friends_panel/sheet/list depth 1")
            if each["path"].rsplit("/", 1)[-1].startswith("row_") and each["active"]]
    check(len(rows) == 1, f"the players nearby are {[each['path'] for each in rows]}")
    ann.do(f'tap "{rows[0]["path"].rsplit("/", 1)[-1]}"')
    wait_for(ann, "user_card/panel/content/details/figure")
    check(ann.field("user_name", "Label", "text") == "Guest", "the card names the guest")
    ann.do("wait 1", "tap actions/add/glow")
    wait_for(ann, "system_dialog/dialog")
    check(ann.field("system_dialog/dialog/panel/content/message", "Label", "text") ==
          "Can't add Guest users to friends list!", "a guest is asked to be a friend")
    for player in (ann, bob):
        player.finish()


def invitation_refused(ann, bob):
    befriend(ann, bob)
    invite(ann, bob)
    bob.do("tap decline_invite", "wait 0.5")
    deadline = time.monotonic() + PATIENCE
    while shown(ann, "invite_wait/panel"):
        check(time.monotonic() < deadline, "Ann waits on after Bob said no")
        ann.do("wait 0.25")
    ann.do("wait 1")
    check(not shown(bob, "invite_dialog/panel"), "Bob's invitation stays open")


def parcel_to_a_friend(ann, bob):
    """Ann makes a parcel for Bob, chosen in her friends list; it reaches Bob's inbox, and he opens it."""
    befriend(ann, bob)
    ann.do("tap friends_panel/sheet/close", "until gone friends_panel/sheet", "wait 0.5",
           f"include {PLAY_INCLUDES / 'enter_parcels.play'}", f"include {PLAY_INCLUDES / 'make_parcel.play'}")
    wait_for(ann, "gui/friends_panel/sheet")
    ann.do(f"until visible row_{bob.public_name}", f"tap row_{bob.public_name}", "until gone gui/friends_panel/sheet", "wait 0.3")
    check(ann.field("tag_panel/name", "Label", "text") == bob.public_name, "the tag is not for Bob")
    ann.do("tap gui/tag_panel/tag_ok", "until gone gui/tag_panel", "wait 2",
           f"include {PLAY_INCLUDES / 'post_parcel.play'}")
    check(ann.field("game", "PostOfficeGame", "currentState") == "MENU", "Ann's parcel was not posted")
    sent = ann.field("game", "PostOfficeGame", "boxData")
    check(sent.endswith(",Hello friend"), f"Ann sent {sent}")

    # Bob sees a parcel waiting on the post box, and it is Ann's that opens.
    bob.do(f"include {PLAY_INCLUDES / 'enter_post_office.play'}", "wait 1")
    wait_for(bob, "open_slot/parcel_mark")
    bob.do("tap open_slot", "until scene post_office", "until visible gui/accept_card", "wait 0.5")
    check(bob.field("game", "PostOfficeGame", "boxData") == sent, "Bob opened another parcel than Ann's")
    check(bob.field("game", "PostOfficeGame", "receivedFrom") != "", "Bob opened a surprise")
    check(bob.field('"card_3(Clone)/message"', "TextRenderer", "text") == "Hello friend",
          "the card does not show Ann's message")
    # Under the card lies the scratch card (rubbed free in the post office's own play-through).
    bob.do("tap gui/accept_card", "until visible cover_5", "wait 0.5")


class Peer:
    """Another player, whose own program talks to the server directly and says what it likes. Starts as a guest."""

    def __init__(self, url, spool):
        self.url, self.spool = url, spool
        self.session = ""
        self.id, self.session = self.adopt(self.send("POST", "/auth/anonymous"))

    @staticmethod
    def adopt(answer):
        status, text = answer
        check(status == 200, f"the server answers {status} {text}")
        reply = json.loads(text)
        return reply["id"], reply["session"]

    def send(self, method, path, body=None):
        request = urllib.request.Request(self.url + path, method=method,
                                         data=None if body is None else json.dumps(body).encode(),
                                         headers={"Authorization": f"Bearer {self.session}"})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as refusal:
            return refusal.code, refusal.read().decode()

    def get(self, path, **query):
        return self.send("GET", f"{path}?{urllib.parse.urlencode(query)}")[1]

    def register(self, address):
        before = mails(self.spool)
        handle = self.get("/sendToken", user_email=address)
        passed = self.get("/checkToken", token=newest_code(self.spool, before, address), client_hash=handle)
        check(passed.startswith("passed "), f"{address} is not confirmed: {passed}")
        ticket = passed.removeprefix("passed ")
        self.id, self.session = self.adopt(self.send("POST", "/auth/link", {"email": address, "ticket": ticket}))
        self.public_name = json.loads(self.send("GET", f"/db/users/{self.id}/profile")[1])["username"]
        return self

    def tell(self, owner, event_class, event_name, param=""):
        """Writes into another player's inbox, under a name of its own choosing; the status of the answer."""
        return self.send("PATCH", f"/db/users/{owner}/events/{event_class}/{self.id}",
                         {"userName": "Mum", "eventName": event_name, "eventParam": param})[0]

    def heard(self, sender, event_class):
        """The name of the event that the sender left in this player's inbox, once there is one."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            status, text = self.send("GET", f"/db/users/{self.id}/events/{event_class}/{sender}")
            if status == 200 and text != "null":
                return json.loads(text)["eventName"]
            time.sleep(0.5)
        raise Failure(f"nothing came from {sender}")


PARCEL = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,Hello from Carl"


def strangers_are_not_heard(bob, url, spool):
    """A guest and a stranger with an account try to invite Bob and send him a parcel, and the server keeps both out;
    Carl, who becomes Bob's friend by asking and being accepted, reaches him with both, under the name of his account."""
    guest = Peer(url, spool)
    mum = Peer(url, spool).register("mum@example.org")
    carl = Peer(url, spool).register("carl@example.org")
    bob_id = guest.get("/getUserName", user_name=bob.public_name)
    check(mum.send("PUT", f"/db/users/{mum.id}/friends/{bob_id}", {"status": "active", "username": "bob"})[0] == 200,
          "Mum cannot write her own list")
    for stranger in (guest, mum):
        for event_class, event_name, param in (("invite", "gameInvite", "basketball"),
                                               ("post_office", "package", PARCEL),
                                               ("friend", "friendRequest", "")):
            if stranger is mum and event_class == "friend":
                continue  # An account may ask to be friends.
            status = stranger.tell(bob_id, event_class, event_name, param)
            check(status == 403, f"a stranger's {event_name} is answered {status}")
    bob.do("wait 8")
    check(not shown(bob, "invite_dialog/panel"), "Bob is invited by a stranger")
    check(not shown(bob, "friend_question"), "Bob is asked by a guest")

    carl.send("PUT", f"/db/users/{carl.id}/friends/{bob_id}", {"status": "pending", "username": "bob"})
    check(carl.tell(bob_id, "friend", "friendRequest") == 200, "Carl cannot ask Bob")
    wait_for(bob, "accept_friend")
    check(bob.field("friend_message", "Label", "text") == f"User {carl.public_name} wants to be your friend.\nAccept?",
          f"Bob is asked by {bob.field('friend_message', 'Label', 'text')}")
    bob.do("tap accept_friend", "wait 0.5")
    check(carl.heard(bob_id, "friend") == "friendAccept", "Bob's yes does not reach Carl")
    carl.send("PUT", f"/db/users/{carl.id}/friends/{bob_id}", {"status": "active", "username": "bob"})

    check(carl.tell(bob_id, "invite", "gameInvite", "basketball:" + "c" * 32) == 200, "Bob's friend cannot invite him")
    wait_for(bob, "accept_invite")
    check(bob.field("invite_message", "Label", "text") == f"User {carl.public_name} wants to play basketball with you!",
          f"Bob is told {bob.field('invite_message', 'Label', 'text')}")
    bob.do("tap decline_invite", "wait 0.5")
    check(carl.heard(bob_id, "invite") == "gameDecline", "Bob's no does not reach Carl")

    bob.do(f"include {PLAY_INCLUDES / 'enter_post_office.play'}", "wait 4")
    check(not shown(bob, "open_slot/parcel_mark"), "a parcel waits for Bob before his friend has sent one")
    check(carl.tell(bob_id, "post_office", "package", PARCEL) == 200, "Bob's friend cannot send him a parcel")
    wait_for(bob, "open_slot/parcel_mark")
    bob.do("tap open_slot", "until scene post_office", "until visible gui/accept_card", "wait 0.5")
    check(bob.field("game", "PostOfficeGame", "receivedFrom") == carl.id, "Bob opened another parcel than Carl's")


def names_of_their_own(bob, url, spool):
    """Another account's address has the same part before the "@" as Bob's: each has a name of its own that says
    nothing of its address, by which it is found, and the address finds nobody."""
    other = Peer(url, spool).register("bob@elsewhere.example")
    guest = Peer(url, spool)
    check(other.public_name != bob.public_name, f"both accounts are called {bob.public_name}")
    for name in (bob.public_name, other.public_name):
        check(re.fullmatch(r"([A-Z][a-z]+){3}[0-9]+", name) and "bob" not in name.lower(),
              f"an account is called {name}")
    bob_id = guest.get("/getUserName", user_name=bob.public_name)
    check(bob.public_name == json.loads(guest.send("GET", f"/db/users/{bob_id}/profile")[1])["username"],
          "the account page and the card name Bob differently")
    for address in ("bob", "Bob", "bob@example.org"):
        check(guest.get("/getUserName", user_name=address).startswith("Error "), f"{address} finds an account")
    check(guest.get("/isNameFree", user_name=other.public_name.lower()) == "taken", "the other's name is free")
    # Bob finds the other by its name, and its card shows no more than that.
    open_card(bob, other.public_name)
    check(bob.field("user_card", "userinfopanel", "current_userID") == other.id, "Bob's search finds another player")
    bob.finish()


def main(play, server, scenario):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        service = subprocess.Popen([server, "--backend-port", "0", "--rooms-port", "0"], cwd=folder,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        players = []
        try:
            lines = {}
            for line in service.stdout:
                kind = line.split()[0]
                lines[kind] = line.split()[1]
                if "backend" in lines and "rooms" in lines:
                    break
            options = ["--backend", lines["backend"], "--rooms", lines["rooms"]]
            spool = folder / "mail"
            global SERVICE
            SERVICE = (lines["backend"], spool)
            alone = scenario in ("strangers_are_not_heard", "names_of_their_own")
            players = [Player(who, play, [*options, "--seed", str(seed)], folder)
                       for seed, who in enumerate(["bob"] if alone else ["ann", "bob"])]
            for player in players:
                # Through the town's tutorial first, at full speed, as the friends button waits for free play.
                if subprocess.run([*player.command, TO_TOWN], stderr=player.log.open("w")).returncode != 0:
                    raise Failure(f"the {player.name} did not get to the town")
                player.process = subprocess.Popen([*player.command, "--realtime", "-"], stdin=subprocess.PIPE,
                                                  stdout=subprocess.PIPE, stderr=player.log.open("a"), text=True)
            for player in players if scenario != "guest_card" else []:
                make_account(player, spool, f"{player.name}@example.org")
            if alone:
                {"strangers_are_not_heard": strangers_are_not_heard,
                 "names_of_their_own": names_of_their_own}[scenario](players[0], lines["backend"], spool)
            else:
                {"befriend_and_play": befriend_and_play, "invitation_refused": invitation_refused,
                 "parcel_to_a_friend": parcel_to_a_friend, "invited_from_a_shared_town": invited_from_a_shared_town,
                 "guest_card": guest_card}[scenario](*players)
            print(f"{scenario}: passed")
        except Failure as failure:
            for log in folder.glob("*.log"):
                lines = log.read_text().splitlines()
                print(f"--- {log.stem}", *[line for line in lines if " info " not in line][:30], *lines[-10:], sep="\n")
            print("FAILED:", failure)
            return 1
        finally:
            for player in players:
                if player.process:
                    player.process.kill()
            service.kill()
            service.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main(*[str(Path(each).resolve()) for each in sys.argv[1:3]], sys.argv[3]))
