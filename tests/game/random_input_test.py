"""Random input for a while: the built program under Wine on Xvfb gets random clicks in its
table and its menu bar, random keys (Tab, Space, Enter, Escape, arrows, Alt+F4) and slider
drags. An exit question that comes up is answered No (Escape), an about box is closed again.
Every few seconds: the program answers a message within a second, the score and bet labels
read as they must, and every card shows a back or a face. At the end a close answered Yes
ends it with exit code 0, and the shell was handed nothing but the program's own addresses.

    random_input_test.py EXE PROBE_EXE [--seconds N] [--seed S]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from game_window import CLOSE_BUTTON, CLIENT_HEIGHT, CLIENT_WIDTH, GameWindow, wine64, xdotool

ADDRESSES = {"http://www.cg.example", "http://www.cg.example/VantorPoker.asp", "mailto:info@cg.example"}
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768  # the test display's size (scripts/wine-env.sh)
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Left", "Right", "Up", "Down", "alt+F4"]
MODALS = {"exit question": "^Uscita$", "about box": "^Info\\.\\.\\.$"}


class Failure(Exception):
    pass


def visible(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True)
    return found.stdout.split()


def close_modals():
    """Answers an exit question No and closes an about box; both go with Escape."""
    for name, title in MODALS.items():
        deadline = time.monotonic() + 4
        while visible(title):
            if time.monotonic() > deadline:
                raise Failure(f"the {name} does not go away with Escape")
            xdotool("key", "Escape")
            time.sleep(0.15)


def wait_for_recorders(timeout=15.0):
    """Waits until no shell recorder of this run's prefix runs: what the shell was handed is
    written down."""
    prefix = f"WINEPREFIX={os.environ.get('WINEPREFIX', '')}".encode()
    deadline = time.monotonic() + timeout
    while True:
        running = []
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as command, open(f"/proc/{entry}/environ", "rb") as environ:
                    if b"shell_recorder.exe" in command.read() and prefix in environ.read().split(b"\0"):
                        running.append(entry)
            except OSError:
                pass
        if not running:
            return
        if time.monotonic() > deadline:
            raise Failure(f"shell recorders still running: {running}")
        time.sleep(0.05)


def probe(probe_exe, *arguments):
    output = subprocess.run([wine64(), probe_exe, *arguments], capture_output=True, text=True, timeout=30).stdout
    return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)


def table_on_screen(game):
    game.locate()
    return (0 <= game.client_left and game.client_left + CLIENT_WIDTH <= SCREEN_WIDTH and
            0 <= game.client_top and game.client_top + CLIENT_HEIGHT <= SCREEN_HEIGHT)


def bring_on_screen(game, probe_exe):
    """Random keys can move the window through its system menu (Move, then arrows): find it
    where it is now and, when part of its table is off the screen, put it back on."""
    if table_on_screen(game):
        return
    print(f"the window was moved to client {game.client_left},{game.client_top}; putting it back", flush=True)
    probe(probe_exe, "--move", "50", "50")
    deadline = time.monotonic() + 5
    while not table_on_screen(game):
        if time.monotonic() > deadline:
            raise Failure(f"the window stays at client {game.client_left},{game.client_top}")
        time.sleep(0.05)


def check_table(game, probe_exe):
    xdotool("key", "Escape")  # closes a menu left open
    close_modals()
    bring_on_screen(game, probe_exe)
    facts = probe(probe_exe)
    if facts.get("responsive") != "1":
        raise Failure(f"the window does not answer within a second: {facts}")
    if not re.fullmatch(r"Punteggio: -?\d+", facts.get("score", "")):
        raise Failure(f"score label reads {facts.get('score')!r}")
    if not re.fullmatch(r"Puntata: (10|[1-9])", facts.get("bet", "")):
        raise Failure(f"bet label reads {facts.get('bet')!r}")
    deadline = time.monotonic() + 5  # a view may be caught between its erase and its paint
    while True:
        cards = game.cards()
        if None not in cards:
            return facts
        if time.monotonic() > deadline:
            raise Failure(f"a card view shows neither a back nor a face: {cards}")
        time.sleep(0.1)


# What a player aims at: the three buttons, the five hold cells and the slider (client left,
# top, width, height). Half the clicks land on one of them, the other half anywhere.
TARGETS = [(270, 350, 100, 40), (420, 350, 100, 40), (530, 350, 100, 40), (30, 345, 170, 40)] + [
    (30 + 93 * k, 231, 90, 30) for k in range(5)]
# The menu bar's two titles, "File" and "?", just above the client area.
MENU_TITLES = [(15, -10), (42, -10)]


def random_action(game, rnd):
    kind = rnd.choice(["anywhere", "target", "target", "menu", "menu item", "key", "key", "drag"])
    if kind == "anywhere":
        game.click(rnd.randrange(CLIENT_WIDTH), rnd.randrange(CLIENT_HEIGHT))
    elif kind == "target":
        left, top, width, height = rnd.choice(TARGETS)
        game.click(left + rnd.randrange(width), top + rnd.randrange(height))
    elif kind == "menu":
        game.click(rnd.randrange(120), -10)
    elif kind == "menu item":
        title_x, title_y = rnd.choice(MENU_TITLES)
        game.click(title_x, title_y)
        time.sleep(0.1)
        game.click(title_x + 15, 8 + 19 * rnd.randrange(2))  # an entry of the menu that dropped down
    elif kind == "key":
        xdotool("key", rnd.choice(KEYS))
    else:
        y = game.client_top + 365
        start, end = game.client_left + 30 + rnd.randrange(170), game.client_left + 30 + rnd.randrange(170)
        xdotool("mousemove", str(start), str(y), "mousedown", "1", "mousemove", str(end), str(y), "mouseup", "1")
    return kind


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("probe")
    parser.add_argument("--seconds", type=float, default=float(os.environ.get("VANTOR_RANDOM_SECONDS", 60)))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    options = parser.parse_args()
    print(f"random input for {options.seconds:.0f} s, seed {options.seed}", flush=True)
    rnd = random.Random(options.seed)

    with tempfile.TemporaryDirectory() as folder:
        shell_log = os.path.join(folder, "shell.log")
        environment = dict(os.environ, VANTOR_SHELL_LOG="Z:" + shell_log.replace("/", "\\"))
        game = GameWindow(options.exe, environment)
        actions = checks = 0
        try:
            end = time.monotonic() + options.seconds
            next_check = time.monotonic()
            while time.monotonic() < end:
                random_action(game, rnd)
                actions += 1
                time.sleep(rnd.uniform(0.02, 0.12))
                if game.process.poll() is not None:
                    raise Failure(f"the program ended by itself with code {game.process.returncode}")
                if any(visible(title) for title in MODALS.values()):
                    close_modals()
                if time.monotonic() >= next_check:
                    check_table(game, options.probe)
                    checks += 1
                    next_check = time.monotonic() + 3
            facts = check_table(game, options.probe)
            checks += 1

            game.click(*CLOSE_BUTTON)
            game.answer_exit_question("Return")
            code = game.stop()
            if code != 0:
                raise Failure(f"exit code {code} after the close answered Yes")
        finally:
            if game.process.poll() is None:
                game.process.kill()
        wait_for_recorders()
        opened = open(shell_log).read().split() if os.path.exists(shell_log) else []
        strangers = [address for address in opened if address not in ADDRESSES]
        if strangers:
            raise Failure(f"the shell was handed {strangers}")
    print(f"{actions} random actions, {checks} checks, last {facts}, {len(opened)} addresses opened: "
          f"{sorted(set(opened))}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
