"""A parent makes an account by touch from the title with the code that the server mails, and finds the same progress
after a restart, a sign-out and a sign-in on another device. Usage: accounts.py ROAM_PLAY ROAM_SERVER"""

import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent.parent / "sharedplay"))
from players import Failure, Player  # noqa: E402

ADDRESS = "parent@example.org"
FIRST_VISIT = Path(__file__).parent / "include" / "first_coins.play"


def check(holds, complaint):
    if not holds:
        raise Failure(complaint)


def newest_code(spool, after, address=ADDRESS):
    """The six digits of the newest mail to the address that came after the mails in `after`."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        fresh = sorted(set(spool.glob("*.eml")) - after) if spool.exists() else []
        for mail in reversed(fresh):
            text = mail.read_text()
            if f"To: {address}" in text:
                return re.search(r"\b(\d{6})\b", text.split("\n\n", 1)[1]).group(1)
        time.sleep(0.1)
    raise Failure("no code arrived in the mail folder")


def mails(spool):
    return set(spool.glob("*.eml")) if spool.exists() else set()


def pass_gate(player):
    player.do("tap parents_button", "until visible parents/gate", "wait 0.5")
    right = player.field("parents", "parentalgate", "rightAnswerIndex")
    player.do(f"tap answer_{right + 1}", "until visible parents/menu", "wait 0.5")


def type_code(player, spool, before, wrong_first=False):
    player.do("until visible registration/panel/content/code", "wait 0.5")
    code = newest_code(spool, before)
    if wrong_first:
        wrong = f"{(int(code) + 1) % 1000000:06d}"
        player.do("tap code_field", f"type {wrong}", "wait 0.3", "tap code_ok",
                  "until visible registration/panel/content/failed", "wait 0.5")
        check(player.field("fail_text", "Label", "text") == "Authentication failed because the id you provided was "
              "wrong or it expired, please try again.", "a wrong code is not told as such")
        player.do("tap try_again", "until visible registration/panel/content/code", "wait 0.3")
    player.do("tap code_field", f"type {code}", "wait 0.3", "tap code_ok",
              "until visible registration/panel/content/done", "wait 0.5")
    check(player.field("done_text", "Label", "text") == "You are successfully logged in to your account!",
          "the success page says something else")


def progress(player):
    """The coins, and the experience that the same race earned with them."""
    user = player.field("hub", "BackendHub", "user")
    return user["coin"], user["xp"]


def main(play, server):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        service = subprocess.Popen([server, "--backend-port", "0", "--rooms-port", "0"], cwd=folder,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        players = []
        try:
            backend = next(line.split()[1] for line in service.stdout if line.startswith("backend "))
            spool = folder / "mail"
            options = ["--backend", backend, "--seed", "3"]

            first = Player("first", play, options, folder)
            if subprocess.run([*first.command, FIRST_VISIT], stderr=first.log.open("w")).returncode != 0:
                raise Failure("the first device did not get through its first visit")
            first.command.append("--realtime")
            players.append(first)
            first.process = subprocess.Popen([*first.command, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                             stderr=first.log.open("a"), text=True)
            first.do("until scene main", "wait 1")
            coins, xp = progress(first)
            check(coins > 0, "the first visit earned no coins")

            pass_gate(first)
            before = mails(spool)
            first.do("tap account_button", "until visible registration/panel/content/start", "wait 0.4",
                     "tap new_account", "until visible registration/panel/content/register", "wait 0.4",
                     "tap address", f"type {ADDRESS}", "tap address_again", f"type {ADDRESS}", "wait 0.2",
                     "tap register_send")
            type_code(first, spool, before)
            first.do("tap done_ok",
                     "until visible parents/account", "wait 0.5")
            check(first.field("account_email", "Label", "text") == ADDRESS, "the account page shows another address")
            # And the name that friends find the child by, which the server made and which tells nothing of the address.
            deadline = time.monotonic() + 20
            while not (public := first.field("account_name", "Label", "text")):
                check(time.monotonic() < deadline, "the account page shows no name for friends")
                first.do("wait 0.25")
            check(re.fullmatch(r"Friends find your child by the name ([A-Z][a-z]+){3}[0-9]+", public),
                  f"the account page says {public}")
            first.do("tap account/panel/close", "until gone parents/account", "wait 2")
            first.finish()
            players.remove(first)

            # After a restart the account is still signed in; signing out leaves a guest.
            first.process = subprocess.Popen([*first.command, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                             stderr=first.log.open("a"), text=True)
            players.append(first)
            first.do("until scene main", "wait 2")
            pass_gate(first)
            first.do("tap account_button", "until visible parents/account", "wait 0.4", "tap sign_out",
                     "until visible registration/panel/content/start", "wait 1")
            first.do("tap registration/panel/close", "wait 1")
            first.finish()
            players.remove(first)

            # Another device signs in with a new code and finds the same progress.
            second = Player("second", play, [*options, "--realtime"], folder)
            second.process = subprocess.Popen([*second.command, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                              stderr=second.log.open("w"), text=True)
            players.append(second)
            second.do("until scene main", "wait 2")
            check(progress(second)[0] != coins, "the second device has the coins before it signs in")
            pass_gate(second)
            before = mails(spool)
            second.do("tap account_button", "until visible registration/panel/content/start", "wait 0.4",
                      "tap sign_in", "until visible registration/panel/content/login", "wait 0.4",
                      "tap login_address", f"type {ADDRESS}", "wait 0.2", "tap login_send")
            type_code(second, spool, before, wrong_first=True)
            second.do("wait 3")
            check(progress(second) == (coins, xp),
                  f"the second device has {progress(second)} in place of {(coins, xp)}")
            print(f"the second device has {coins} coins and {xp} experience, as the first had")
            second.finish()
            players.remove(second)
        except Failure as failure:
            for player in players:
                player.process.kill()
            for log in folder.glob("*.log"):
                lines = log.read_text().splitlines()
                print(f"--- {log.stem}", *[line for line in lines if " info " not in line][:30], *lines[-10:],
                      sep="\n")
            print("FAILED:", failure)
            return 1
        finally:
            service.kill()
            service.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main(*[str(Path(each).resolve()) for each in sys.argv[1:3]]))
