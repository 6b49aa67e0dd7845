"""The game under a real window manager, as a player has one: openbox on a private Xvfb display
and a Wine prefix managed as the play command's is (Wine's default Managed=Y, kept in the build
tree). The about box and the exit question are each opened; then, again and again, another
program's window is activated and the player comes back to the game the way a player would: a
click on the game window's title bar, a click on its table, or the window activated as a taskbar
does. Each time the open box must be above its disabled owner and have the keyboard focus, for
the window manager (stacking order, active window, X focus) and for Windows (foreground window,
focus). The exit question is answered Yes at the end: the program ends with code 0.

    window_manager_test.py EXE PROBE_EXE PREFIX_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from game_window import CLOSE_BUTTON, INFO_BUTTON, wine64

DEADLINE = 15.0
WINE_ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=", "WINEARCH": "win64"}


class Failure(Exception):
    pass


class Session:
    """A private display with openbox, the managed prefix with its own wineserver, and what runs
    on them; every process started here is ended by its id."""

    def __init__(self, prefix):
        self.processes = []
        self.environment = dict(os.environ, WINEPREFIX=prefix, **WINE_ENVIRONMENT)

    def begin(self):
        prefix = self.environment["WINEPREFIX"]
        self.start_display_with_window_manager()
        self.prepare_prefix(prefix)
        # One wineserver for the run, its output away from the pipe the test runner reads.
        self.start(["wineserver", "-f", "-p"])
        subprocess.run([wine64(), "cmd", "/c", "exit"], env=self.environment, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def start_display_with_window_manager(self, attempts=3):
        """A fresh display for each attempt: openbox has been seen, rarely, not to take a new one."""
        for attempt in range(1, attempts + 1):
            display = self.start_display()
            try:
                self.start_window_manager()
                return
            except Failure as failure:
                print(f"attempt {attempt}: {failure}", flush=True)
                for process in reversed(self.processes):
                    self.end(process)
                self.processes.clear()
                if attempt == attempts:
                    raise
                print(f"display {display} ended; starting a fresh one", flush=True)

    def start_display(self):
        for number in range(200, 300):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            xvfb = self.start(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"])
            self.environment["DISPLAY"] = f":{number}"
            deadline = time.monotonic() + DEADLINE
            while xvfb.poll() is None and time.monotonic() < deadline:
                answered = subprocess.run(["xdpyinfo"], env=self.environment, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL).returncode == 0
                if answered:
                    return self.environment["DISPLAY"]
                time.sleep(0.05)
            self.end(xvfb)  # lost a race for this number
        raise Failure("no free X display")

    def start_window_manager(self):
        with tempfile.TemporaryFile() as log:
            openbox = self.start(["openbox", "--sm-disable"], output=log)
            deadline = time.monotonic() + DEADLINE
            while "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
                if openbox.poll() is not None or time.monotonic() > deadline:
                    log.seek(0)
                    raise Failure(f"openbox never took the display (exit code {openbox.poll()}): "
                                  f"{log.read().decode(errors='replace')}")
                time.sleep(0.05)

    def prepare_prefix(self, prefix):
        ready = os.path.join(prefix, ".vantor-managed-ready")
        if not os.path.exists(ready):
            print("Creating the managed Wine prefix", prefix, "(once)...", flush=True)
            shutil.rmtree(prefix, ignore_errors=True)
            os.makedirs(prefix)
            quiet = dict(env=self.environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
            subprocess.run(["wineboot", "-i"], timeout=300, **quiet)
            # Managed stays at Wine's default (Y): the window manager places, decorates and
            # activates the windows. No sound driver, and no debugger waiting on a crash.
            subprocess.run([wine64(), "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Audio", "/t", "REG_SZ",
                            "/d", "", "/f"], timeout=120, **quiet)
            subprocess.run([wine64(), "reg", "delete", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug",
                            "/v", "Debugger", "/f"], timeout=120, **quiet)
            subprocess.run(["wineserver", "-w"], timeout=120, **quiet)
            with open(ready, "w") as marker:
                marker.write("1\n")
        marlett = "/usr/share/wine/fonts/marlett.ttf"
        fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
        if os.path.exists(marlett) and not os.path.exists(os.path.join(fonts, "marlett.ttf")):
            shutil.copy(marlett, fonts)

    def start(self, command, output=subprocess.DEVNULL):
        process = subprocess.Popen(command, env=self.environment, stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=output)
        self.processes.append(process)
        return process

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def run(self, *command):
        return subprocess.run(command, env=self.environment, capture_output=True, text=True, timeout=60).stdout

    def wait(self, condition, what, timeout=DEADLINE):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise Failure(what)
            time.sleep(0.05)

    def prefix_processes(self):
        """Wine's own processes (services, explorer, ...) started in this run's prefix."""
        mine = f"WINEPREFIX={self.environment['WINEPREFIX']}".encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if mine in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.environment, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        for process in reversed(self.processes):
            self.end(process)
        for pid in self.prefix_processes():
            try:
                os.kill(pid, 9)
            except OSError:
                pass


class Desktop:
    """What the window manager and Windows say about the windows on the display."""

    def __init__(self, session, probe_exe):
        self.session = session
        self.probe_exe = probe_exe

    def find(self, title):
        found = self.session.run("xdotool", "search", "--onlyvisible", "--name", title).split()
        return int(found[0]) if found else None

    def wait_for_window(self, title):
        self.session.wait(lambda: self.find(title) is not None, f"no window titled {title!r}")
        return self.find(title)

    def root_windows(self, name):
        """A window list property of the root window (openbox's), as X window ids."""
        line = self.session.run("xprop", "-root", name)
        return [int(word.strip(","), 16) for word in line.split("#", 1)[-1].split() if word.startswith("0x")]

    def x_state(self):
        stacking = self.root_windows("_NET_CLIENT_LIST_STACKING")  # bottom to top
        active = self.root_windows("_NET_ACTIVE_WINDOW")
        focus = self.session.run("xdotool", "getwindowfocus").strip()
        return {"stacking": stacking, "active": active[0] if active else None,
                "focus": int(focus) if focus.isdigit() else None}

    def probe(self):
        output = subprocess.run([wine64(), self.probe_exe], env=self.session.environment, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=60).stdout
        return dict(line.split("=", 1) for line in output.splitlines() if "=" in line)

    def frame_extents(self, window):
        line = self.session.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        if "=" not in line:
            return 0, 0, 0, 0
        return tuple(int(value) for value in line.split("=", 1)[1].replace(",", " ").split())

    def geometry(self, window):
        info = self.session.run("xwininfo", "-id", str(window))
        values = {}
        for line in info.splitlines():
            if ":" in line:
                key, value = line.strip().split(":", 1)
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def click(self, x, y):
        self.session.run("xdotool", "mousemove", str(x), str(y), "click", "1")


def box_is_up_front(desktop, game, box, title):
    """The box above its owner with the focus, for the window manager and for Windows; the state
    seen, for the failure message, when it is not."""
    state = desktop.x_state()
    stacking = state["stacking"]
    x_ok = (game in stacking and box in stacking and stacking.index(box) > stacking.index(game)
            and state["active"] == box and state["focus"] == box)
    if not x_ok:
        return False, state
    facts = desktop.probe()
    state.update(facts)
    return facts.get("enabled") == "0" and facts.get("foreground") == title and facts.get("focus") == title, state


def check_ways_back(desktop, game, other, box, title, client):
    left, top, width, _ = desktop.geometry(game)
    frame_top = desktop.frame_extents(game)[2]
    ways_back = {
        # The title bar that the window manager draws above the game window.
        "a click on the title bar": lambda: desktop.click(left + width // 2, top - max(frame_top, 2) // 2 - 1),
        # The black table to the left of the logo, never covered by either box.
        "a click on the table": lambda: desktop.click(client[0] + 15, client[1] + 80),
        # What a taskbar does.
        "activating the game window": lambda: desktop.session.run("xdotool", "windowactivate", str(game)),
    }
    for way, come_back in ways_back.items():
        desktop.session.run("xdotool", "windowactivate", "--sync", str(other))
        desktop.session.wait(lambda: desktop.x_state()["active"] == other, "the other window never became active")
        come_back()
        deadline = time.monotonic() + DEADLINE
        while True:
            up_front, state = box_is_up_front(desktop, game, box, title)
            if up_front:
                break
            if time.monotonic() > deadline:
                shot = os.path.join(tempfile.gettempdir(), f"window_manager_test_{title.strip('.')}.png")
                desktop.session.run("import", "-window", "root", shot)
                raise Failure(f"{title!r} after {way}: not above its owner with the focus "
                              f"(game {game:#x}, box {box:#x}, other {other:#x}; {state}); screen in {shot}")
            time.sleep(0.1)
        print(f"{title!r} after {way}: above the game, with the focus", flush=True)


def main(exe, probe_exe, prefix):
    session = Session(prefix)
    try:
        session.begin()
        game_process = session.start([wine64(), exe])
        desktop = Desktop(session, probe_exe)
        game = desktop.wait_for_window("^Vantor Poker - ")
        # Another program's window, out of the game's way.
        session.start(["xmessage", "-geometry", "240x80+760+660", "altra finestra"])
        other = desktop.wait_for_window("^xmessage$")
        session.wait(lambda: desktop.probe().get("client", "0,0") != "0,0", "the game never reported its place")
        client = tuple(int(value) for value in desktop.probe()["client"].split(","))

        desktop.click(client[0] + INFO_BUTTON[0], client[1] + INFO_BUTTON[1])
        about = desktop.wait_for_window("^Info\\.\\.\\.$")
        check_ways_back(desktop, game, other, about, "Info...", client)
        session.run("xdotool", "key", "Escape")
        session.wait(lambda: desktop.find("^Info\\.\\.\\.$") is None, "the about box did not close with Escape")

        desktop.click(client[0] + CLOSE_BUTTON[0], client[1] + CLOSE_BUTTON[1])
        question = desktop.wait_for_window("^Uscita$")
        check_ways_back(desktop, game, other, question, "Uscita", client)
        session.run("xdotool", "key", "Return")
        try:
            code = game_process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end after the exit question was answered Yes")
        if code != 0:
            raise Failure(f"exit code {code}")
    finally:
        session.close()
    print("under openbox the about box and the exit question stay above the game with the focus")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:4])
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
