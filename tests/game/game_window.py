"""Drives the built VantorPoker.exe from outside, as a player would: started under Wine on
the harness's Xvfb display, clicked with xdotool, photographed with ImageMagick's import and
read back pixel by pixel. Used by the black-box test and by scripts/screenshots.sh."""

import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLIENT_WIDTH, CLIENT_HEIGHT = 640, 400
CARD_WIDTH, CARD_HEIGHT = 90, 127
CARD_LEFTS = [30 + 93 * i for i in range(5)]
CARD_TOP, HOLD_TOP, MARK_TOP = 100, 231, 261
PLAY_BUTTON = (270 + 50, 350 + 20)
INFO_BUTTON = (420 + 50, 350 + 20)
CLOSE_BUTTON = (530 + 50, 350 + 20)

SILVER, YELLOW, RED, BLACK = (192, 192, 192), (255, 255, 0), (255, 0, 0), (0, 0, 0)


def wine64():
    for candidate in ("/usr/lib/wine/wine64", shutil.which("wine64"), shutil.which("wine")):
        if candidate and os.path.exists(candidate):
            return candidate
    raise RuntimeError("no wine64")


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


class CardSheet:
    """The cells of the embedded card sheet, to tell a back from a face on the screen."""

    def __init__(self):
        sheet = Image.open(os.path.join(ROOT, "resources", "CardSheet.bmp")).convert("RGB")
        self.back = sheet.crop((13 * CARD_WIDTH, 0, 14 * CARD_WIDTH, CARD_HEIGHT)).tobytes()
        self.faces = {}
        for code in range(1, 53):
            column, row = (code - 1) % 13, (code - 1) // 13
            left, top = column * CARD_WIDTH, row * CARD_HEIGHT
            self.faces[sheet.crop((left, top, left + CARD_WIDTH, top + CARD_HEIGHT)).tobytes()] = code

    def identify(self, card_image):
        """'back', a card code 1..52, or None for anything else."""
        pixels = card_image.tobytes()
        if pixels == self.back:
            return "back"
        return self.faces.get(pixels)


class GameWindow:
    """One running VantorPoker.exe and its main window."""

    def __init__(self, exe, environment=None):
        self.exe = exe
        self.environment = environment
        # The heap-checked runs (heap_check.py) read what Wine prints on the program's standard error.
        stderr_log = (environment or os.environ).get("VANTOR_WINE_STDERR")
        with open(stderr_log, "ab") if stderr_log else open(os.devnull, "wb") as stderr:
            self.process = subprocess.Popen([wine64(), exe], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=stderr, env=environment)
        self.window = self.wait_for_window("^Vantor Poker - ")
        # The window is made 640 x 400 and then grown until its client area is that size.
        deadline = time.monotonic() + 10
        while not self.locate() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.sheet = CardSheet()

    def locate(self):
        """Reads where the client area is on the screen now (a player may have moved the window,
        through its system menu too); False while the window is not yet at its full size."""
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.window).split())
        width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        border = (width - CLIENT_WIDTH) // 2
        self.client_left = int(geometry["X"]) + border
        self.client_top = int(geometry["Y"]) + height - CLIENT_HEIGHT - border
        return width > CLIENT_WIDTH and height > CLIENT_HEIGHT

    @staticmethod
    def wait_for_window(title, timeout=15.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.05)
        raise TimeoutError(f"no window titled {title!r}")

    @staticmethod
    def wait_for_no_window(title, timeout=15.0):
        deadline = time.monotonic() + timeout
        while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                             capture_output=True, text=True).stdout.split():
            if time.monotonic() > deadline:
                raise TimeoutError(f"the window titled {title!r} stays")
            time.sleep(0.05)

    def probe(self):
        """What the window probe (tests/support/WindowProbe.cpp, built beside the game in the
        same build tree) reads from the running game: one entry per fact."""
        probe = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(self.exe))), "tests", "window_probe.exe")
        output = subprocess.run([wine64(), probe], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                env=self.environment, timeout=60).stdout
        return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)

    def wait_for_active(self, title, timeout=15.0):
        """Waits until the window with this title is in the foreground and holds the keyboard
        focus, so that keys pressed from now on reach it."""
        deadline = time.monotonic() + timeout
        while True:
            facts = self.probe()
            if facts.get("foreground") == title and facts.get("focus") == title:
                return
            if time.monotonic() > deadline:
                raise TimeoutError(f"{title!r} never became the active window: {facts}")
            time.sleep(0.05)

    def click(self, x, y):
        """A left click at client coordinates of the game window."""
        xdotool("mousemove", str(self.client_left + x), str(self.client_top + y), "click", "1")

    def screen(self):
        """The client area as it is on the screen now."""
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            subprocess.run(["import", "-window", "root", shot.name], check=True)
            image = Image.open(shot.name).convert("RGB")
            image.load()
        return image.crop((self.client_left, self.client_top,
                           self.client_left + CLIENT_WIDTH, self.client_top + CLIENT_HEIGHT))

    def save_window(self, path):
        subprocess.run(["import", "-window", self.window, path], check=True)

    def cards(self, image=None):
        image = image or self.screen()
        return [self.sheet.identify(image.crop((left, CARD_TOP, left + CARD_WIDTH, CARD_TOP + CARD_HEIGHT)))
                for left in CARD_LEFTS]

    @staticmethod
    def hold_colours(image):
        # Inside the cell's sunken edge, above the text.
        return [image.getpixel((left + 6, HOLD_TOP + 5)) for left in CARD_LEFTS]

    @staticmethod
    def marked(image):
        """Positions whose mark cell shows a multiplier (yellow ink on black)."""
        positions = []
        for k, left in enumerate(CARD_LEFTS):
            cell = image.crop((left, MARK_TOP, left + CARD_WIDTH, MARK_TOP + 30))
            if any(r > 128 and g > 128 and b < 100 for r, g, b in cell.getdata()):
                positions.append(k)
        return positions

    @staticmethod
    def message_ink(image):
        """How many pixels of the message cell are not the black ground."""
        cell = image.crop((270, 300, 570, 325))
        return sum(1 for pixel in cell.getdata() if pixel != BLACK)

    def wait_for(self, condition, timeout=6.0):
        """Takes screenshots until one satisfies the condition; returns that one."""
        deadline = time.monotonic() + timeout
        while True:
            image = self.screen()
            if condition(image):
                return image
            if time.monotonic() > deadline:
                raise TimeoutError("the table never reached the expected state")
            time.sleep(0.1)

    def wait_for_same(self, reading, timeout=6.0):
        """Takes screenshots until two in a row give the same reading; returns the second. For a
        state the test cannot know beforehand: the game paints its cells one at a time, and a
        single screen may fall between two of them."""
        last = reading(self.screen())
        deadline = time.monotonic() + timeout
        while True:
            image = self.screen()
            now = reading(image)
            if now == last:
                return image
            if time.monotonic() > deadline:
                raise TimeoutError("the table did not come to rest")
            last = now

    def answer_exit_question(self, key="Return"):
        """Answers the exit question from the keyboard: Return is Yes, Escape closes it."""
        self.wait_for_window("^Uscita$")
        self.wait_for_active("Uscita")
        xdotool("key", key)

    def stop(self, timeout=10.0):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
