"""Random input: the built program under Wine on Xvfb gets random clicks in its table, on the
titles of its menu bar and on the entries of the menus they drop (the hint's among them), random
keys (Tab, Space, Enter, Escape, arrows, Alt+F4, the hint key C, the trainer's S and A, 1 to 5
on the top row and on the numeric keypad) and slider drags.

After every action the test waits until the program has taken it: the window probe's "settle"
(tests/support/WindowProbe.cpp says how) returns once the action's input has been handled and
no hand waits for its cards, so a seed gives the same run on a busy machine as on a quiet one.
A box the action brought up (the exit question, the about box, any other) is then known to be
up, and only then answered with Escape: No to the question, the box closed. A window made an
icon through its window menu gets its size back at once. Every few actions: the program answers
a message within a second, the score and bet labels read as they must, and every card shows a
back or a face. At the end a close answered Yes ends it with exit code 0, and the shell was
handed nothing but the program's own addresses. The last line ends with a digest of the course
of the run (what each action led to): it does not depend on how fast the machine is, only on
the seed and, once the trainer is on (its warning holds back a draw with a wrong hold), on the
cards dealt, which the game shuffles by the clock.

    random_input_test.py EXE PROBE_EXE [--actions N | --seconds S] [--seed S] [--trace FILE]

The length is a number of actions: --actions (VANTOR_RANDOM_ACTIONS), or --seconds
(VANTOR_RANDOM_SECONDS, 60 by default) at the pace a quiet machine keeps. The seed comes from
--seed, VANTOR_RANDOM_SEED or the clock, and is printed first, so that a failed run can be
repeated. --trace writes the course with the time each action took to settle.
"""

import argparse
import hashlib
import io
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from PIL import Image

from game_window import CLOSE_BUTTON, CLIENT_HEIGHT, CLIENT_WIDTH, GameWindow, wine64, xdotool

ADDRESSES = {"http://www.cg.example", "http://www.cg.example/VantorPoker.asp", "mailto:info@cg.example"}
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768  # the test display's size (scripts/wine-env.sh)
# The keys a player has besides 1 to 5: C asks the hint, S and A open the trainer's windows.
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Left", "Right", "Up", "Down", "alt+F4", "c", "s", "a"]
# Pressed after every action and looked for by the probe: nothing in the game answers it.
MARKER = "Shift_R"
# Actions a second a quiet machine keeps (2 cores, plain run: 200 in 31 to 35 s), to turn
# --seconds into actions.
ACTIONS_PER_SECOND = 6
# The table is checked after every this many actions.
CHECK_EVERY = 25
# What a player aims at: the three buttons, the five hold cells and the slider (client left,
# top, width, height). Half the clicks land on one of them, the other half anywhere.
TARGETS = [(270, 350, 100, 40), (420, 350, 100, 40), (530, 350, 100, 40), (30, 345, 170, 40)] + [
    (30 + 93 * k, 231, 90, 30) for k in range(5)]
# The menu bar: the rows just above the client area (Wine draws it 20 pixels high).
MENU_BAR_TOP, MENU_BAR_BOTTOM = -20, 0


class Failure(Exception):
    pass


class Probe:
    """The window probe (tests/support/WindowProbe.cpp) kept running for the whole test: one
    command a line, answered with key=value lines and "end"."""

    def __init__(self, exe, environment):
        # Its own Wine messages are not the game's: they stay out of what heap_check.py reads.
        self.process = subprocess.Popen([wine64(), exe, "--serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True,
                                        env=dict(environment, WINEDEBUG="-all"))

    def ask(self, command):
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        except OSError as error:
            raise Failure(f"the window probe is gone ({error})")
        facts = {}
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise Failure(f"the window probe ended while asked {command!r}")
            line = line.rstrip("\n")
            if line == "end":
                return facts
            if "=" in line:
                name, value = line.split("=", 1)
                facts[name] = value

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
            except OSError:
                pass
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Player:
    """Sends the actions and waits, after each, until the program has taken it."""

    # What settle reports that the run's course depends on; a seed gives the same sequence.
    TRACED = ("box", "box_title", "play", "play_enabled", "menu_mode", "popup_menus", "move_size", "game_active",
              "in_foreground", "iconic", "client")

    def __init__(self, game, probe):
        self.game = game
        self.probe = probe
        self.last_press = None  # (x, y, time) of the last button press, screen coordinates
        self.double_click = None
        self.course = []  # what each action led to
        self.trace = []  # the same with the times, for --trace
        self.facts = {}
        self.titles = []

    def settle(self, what):
        facts = self.probe.ask("settle 60000")
        if "ended" in facts:
            raise Failure(f"the program ended by itself with code {facts['ended']} after {what}")
        if facts.get("settled") != "1":
            raise Failure(f"the program did not take {what} within a minute: {facts}")
        left, top = (int(value) for value in facts["client"].split(","))
        self.game.client_left, self.game.client_top = left, top
        self.facts = facts
        self.course.append(what + " -> " + " ".join(f"{name}={facts.get(name)}" for name in self.TRACED))
        self.trace.append(f"{time.monotonic():.3f} {self.course[-1]} ({facts.get('marker_ms')} ms to the marker,"
                          f" {facts.get('settle_ms')} ms to settle)")
        return facts

    def keys(self, *names, what=None):
        xdotool("key", *names, MARKER)
        return self.settle(what or "key " + " ".join(names))

    def pointer(self, x, y, *then, what):
        """Moves the pointer to client coordinates and goes on with the xdotool commands given
        (a click, a drag): a press that could make a double click with the last one, at the
        same place within the double-click time, is held back until that time is over, so a
        click is a click however fast the machine goes."""
        # xdotool keeps the pointer on the screen: a click meant for a place off it lands on its edge.
        x = min(max(self.game.client_left + x, 0), SCREEN_WIDTH - 1)
        y = min(max(self.game.client_top + y, 0), SCREEN_HEIGHT - 1)
        if "click" in then or "mousedown" in then:
            self.wait_out_double_click(x, y)
        xdotool("mousemove", str(x), str(y), *then, "key", MARKER)
        if "click" in then or "mousedown" in then:
            self.last_press = (x, y, time.monotonic())
        return self.settle(what)

    def wait_out_double_click(self, x, y):
        if not self.last_press:
            return
        if self.double_click is None:
            facts = self.probe.ask("double_click")
            self.double_click = (int(facts["time"]), int(facts["width"]), int(facts["height"]))
        interval, width, height = self.double_click
        last_x, last_y, pressed = self.last_press
        if abs(x - last_x) > width or abs(y - last_y) > height:
            return
        # The X server stamps the press no earlier than now, the last one no later than when
        # xdotool returned: both clocks are the system's monotonic clock.
        remaining = pressed + (interval + 1) / 1000 - time.monotonic()
        if remaining > 0:
            time.sleep(remaining)

    def click(self, x, y, what):
        return self.pointer(x, y, "click", "1", what=what)


def menu_titles(game):
    """The middle of each title of the menu bar (client x), read off the screen: runs of dark
    text on the bar, apart by more than the gaps between letters. The bar is read rather than
    known, so that a menu added to the game is clicked too."""
    shot = subprocess.run(["import", "-window", "root", "png:-"], check=True, capture_output=True).stdout
    screen = Image.open(io.BytesIO(shot)).convert("RGB")
    bar = screen.crop((game.client_left, game.client_top + MENU_BAR_TOP + 3,
                       game.client_left + CLIENT_WIDTH, game.client_top + MENU_BAR_BOTTOM - 3))
    inked = [any(sum(bar.getpixel((x, y))) < 300 for y in range(bar.height)) for x in range(bar.width)]
    titles, start, gap = [], None, 0
    for x, ink in enumerate(inked + [False] * 8):
        if ink:
            start = x if start is None else start
            gap = 0
        elif start is not None:
            gap += 1
            if gap > 6:
                titles.append((start + x - gap) // 2)
                start, gap = None, 0
    if len(titles) < 2:
        raise Failure(f"the menu bar shows {len(titles)} titles")
    return titles


def random_action(player, rnd):
    kind = rnd.choice(["anywhere", "target", "target", "menu", "menu item", "key", "key", "hold key", "drag"])
    if kind == "anywhere":
        x, y = rnd.randrange(CLIENT_WIDTH), rnd.randrange(CLIENT_HEIGHT)
        player.click(x, y, f"click {x},{y}")
    elif kind == "target":
        left, top, width, height = rnd.choice(TARGETS)
        x, y = left + rnd.randrange(width), top + rnd.randrange(height)
        player.click(x, y, f"click {x},{y}")
    elif kind == "menu":
        x = rnd.randrange(player.titles[-1] + 40)
        player.click(x, -10, f"menu bar {x}")
    elif kind == "menu item":
        title = rnd.choice(player.titles)
        across, down = rnd.random(), rnd.random() * 1.2
        player.click(title, -10, f"menu title {title}")
        # Once the menu is down (or, when it was down already, closed again), a click on one of
        # its entries, anywhere from the first to the last, or just below it.
        rect = player.facts.get("menu_rect")
        if rect:
            left, top, right, bottom = (int(value) for value in rect.split(","))
            x = left + 4 + int(across * (right - left - 8)) - player.game.client_left
            y = (top + 3 + int(down * (bottom - top - 6)) if down < 1 else bottom + 6) - player.game.client_top
        else:
            x, y = title + int(across * 60), int(down * 50)
        player.click(x, y, f"menu entry at {x},{y}")
    elif kind == "key":
        player.keys(rnd.choice(KEYS))
    elif kind == "hold key":
        position = rnd.randrange(1, 6)
        if rnd.randrange(2):
            player.keys(str(position))
        else:
            # As a player with Num Lock on (see the keyboard test): on before the key, off after.
            player.keys("Num_Lock", f"KP_{position}", "Num_Lock")
    else:
        start, end = 30 + rnd.randrange(170), 30 + rnd.randrange(170)
        player.pointer(start, 365, "mousedown", "1", "mousemove", str(player.game.client_left + end),
                       str(player.game.client_top + 365), "mouseup", "1", what=f"drag {start} to {end}")
    return kind


def answer_boxes(player, what):
    """A box that the last action brought up (the exit question, the about box, or another such
    as the window menu's About Wine) is answered once the probe has seen it up and holding the
    focus: Escape answers the question No and closes a box."""
    facts = player.facts
    if facts.get("box") == "none":
        return 0
    box = f"{facts.get('box')} box {facts.get('box_title')!r}"
    if facts.get("box_active") != "1":
        raise Failure(f"after {what} the {box} is up without the focus: {facts}")
    facts = player.keys("Escape", what=f"Escape on the {box}")
    if facts.get("box") != "none":
        raise Failure(f"the {box} does not go away with Escape: {facts}")
    return 1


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


def table_on_screen(game):
    return (0 <= game.client_left and game.client_left + CLIENT_WIDTH <= SCREEN_WIDTH and
            0 <= game.client_top and game.client_top + CLIENT_HEIGHT <= SCREEN_HEIGHT)


def bring_on_screen(player):
    """Random keys can move the window through its system menu (Move, then arrows): when part
    of its table is off the screen, put it back on."""
    if table_on_screen(player.game):
        return
    print(f"the window was moved to client {player.game.client_left},{player.game.client_top}; putting it back",
          flush=True)
    player.probe.ask("move 50 50")
    player.keys(what="the window put back")  # where the next clicks aim from
    if not table_on_screen(player.game):
        raise Failure(f"the window stays at client {player.game.client_left},{player.game.client_top}")


def leave_menus(player):
    """Closes a menu left down, or the window's move through its system menu, with Escape."""
    for _ in range(4):
        facts = player.facts
        if facts.get("menu_mode") == "0" and facts.get("popup_menus") == "0" and facts.get("move_size") == "0":
            return
        player.keys("Escape", what="Escape out of a menu")
    raise Failure(f"a menu stays after Escape: {player.facts}")


def restore(player):
    """Random keys can also make the window an icon through its window menu (Minimize): it gets
    its size back at once, as a player would click the icon, since the probe can only tell that
    the game has taken an action from a window it can see painted."""
    if player.facts.get("iconic") != "1":
        return 0
    player.probe.ask("restore")
    if player.keys(what="the window restored").get("iconic") != "0":
        raise Failure(f"the window stays an icon: {player.facts}")
    return 1


def check_table(player):
    leave_menus(player)
    restore(player)
    bring_on_screen(player)
    facts = player.probe.ask("facts")
    if facts.get("responsive") != "1":
        raise Failure(f"the window does not answer within a second: {facts}")
    if not re.fullmatch(r"Punteggio: -?\d+", facts.get("score", "")):
        raise Failure(f"score label reads {facts.get('score')!r}")
    if not re.fullmatch(r"Puntata: (10|[1-9])", facts.get("bet", "")):
        raise Failure(f"bet label reads {facts.get('bet')!r}")
    # The game has painted; the X server may show it a moment later.
    deadline = time.monotonic() + 5
    while True:
        cards = player.game.cards()
        if None not in cards:
            return facts
        if time.monotonic() > deadline:
            raise Failure(f"a card view shows neither a back nor a face: {cards}")
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("probe")
    length = parser.add_mutually_exclusive_group()
    length.add_argument("--actions", type=int, default=int(os.environ.get("VANTOR_RANDOM_ACTIONS", 0)) or None)
    length.add_argument("--seconds", type=float, default=None)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("VANTOR_RANDOM_SEED", 0)) or int(time.time()))
    parser.add_argument("--trace", help="write what each action led to into this file")
    options = parser.parse_args()
    if options.actions is None:
        seconds = options.seconds if options.seconds is not None else float(os.environ.get("VANTOR_RANDOM_SECONDS", 60))
        options.actions = max(1, round(seconds * ACTIONS_PER_SECOND))
        length_text = f"{options.actions} random actions ({seconds:.0f} s at {ACTIONS_PER_SECOND} a second)"
    else:
        length_text = f"{options.actions} random actions"
    print(f"{length_text}, seed {options.seed}", flush=True)
    rnd = random.Random(options.seed)
    started = time.monotonic()

    with tempfile.TemporaryDirectory() as folder:
        shell_log = os.path.join(folder, "shell.log")
        environment = dict(os.environ, VANTOR_SHELL_LOG="Z:" + shell_log.replace("/", "\\"))
        game = GameWindow(options.exe, environment)
        probe = Probe(options.probe, environment)
        player = Player(game, probe)
        kinds = {}
        boxes = checks = restored = 0
        try:
            facts = player.keys(what="start")
            if facts.get("box") != "none" or facts.get("in_foreground") != "1" or facts.get("game_active") != "1":
                raise Failure(f"the game is not the active window at the start: {facts}")
            player.titles = menu_titles(game)
            print(f"menu titles at client x {player.titles}", flush=True)
            for number in range(1, options.actions + 1):
                kind = random_action(player, rnd)
                kinds[kind] = kinds.get(kind, 0) + 1
                restored += restore(player)
                boxes += answer_boxes(player, player.course[-1])
                if number % CHECK_EVERY == 0:
                    check_table(player)
                    checks += 1
            facts = check_table(player)
            checks += 1

            leave_menus(player)
            facts_at_close = player.click(*CLOSE_BUTTON, what="Chiudi")
            if facts_at_close.get("box") != "exit" or facts_at_close.get("box_active") != "1":
                raise Failure(f"Chiudi brought up no exit question with the focus: {facts_at_close}")
            xdotool("key", "Return")
            code = game.stop(timeout=60)
            if code != 0:
                raise Failure(f"exit code {code} after the close answered Yes")
        finally:
            if game.process.poll() is None:
                game.process.kill()
                game.process.wait()
            probe.close()
            if options.trace:
                with open(options.trace, "w") as trace:
                    trace.write("\n".join(player.trace) + "\n")
        wait_for_recorders()
        opened = open(shell_log).read().split() if os.path.exists(shell_log) else []
        strangers = [address for address in opened if address not in ADDRESSES]
        if strangers:
            raise Failure(f"the shell was handed {strangers}")
    digest = hashlib.sha256("\n".join(player.course).encode()).hexdigest()[:16]
    print(f"{options.actions} random actions ({', '.join(f'{n} {k}' for k, n in sorted(kinds.items()))}), "
          f"{boxes} boxes answered, {restored} icons restored, {checks} checks in {time.monotonic() - started:.0f} s; "
          f"last {facts}; "
          f"{len(opened)} addresses opened: {sorted(set(opened))}; course {digest}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
