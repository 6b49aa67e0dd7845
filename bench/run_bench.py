"""Runs the Windows benchmark programs under Wine and prints every figure.

scripts/bench.sh starts the display, the prefix and the wineserver first and then hands over
to this driver. Each figure of the game is set against a baseline measured in the same round,
the programs taking turns in an order shuffled anew for every round (seeded; the seed is
printed and --seed repeats it), so that a machine that is busy with something else, and
whatever the program before leaves warm, fall on all of them alike and the ratios keep their
meaning. Every ratio is printed with its spread over the rounds next to its median.

The programs (bench/*.cpp) write one result per line on standard output and end when they
read "quit" on standard input.
"""

import argparse
import ctypes
import json
import os
import platform
import random
import re
import select
import statistics
import subprocess
import sys
import time

BARE, OUTLINE, GAME, CANDIDATE = "bare", "outline", "game", "candidate"
PROGRAMS = {BARE: "bench/bench_bare.exe", OUTLINE: "bench/bench_outline.exe", GAME: "bench/bench_game.exe"}
HINT_PROGRAM = "bench/bench_hint.exe"
TRAINER_PROGRAM = "bench/bench_trainer.exe"
HINT_GOAL_MS = 100.0
TABLE_CHOICE_GOAL_MS = 250.0
JUDGEMENT_GOAL_MS = 1.0
STATISTICS_OPEN_GOAL_MS = 100.0
CHART_REPAINT_GOAL_MS = 20.0
SESSION_MEMORY_GOAL_MIB = 1.0
# The tables bench_trainer plays, by their index in the game's menu.
TRAINER_TABLES = {0: "the game's own table", 1: "Jacks or Better 9/6"}
SYSTEM_CLASSES = {"static", "button", "msctls_trackbar32"}
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
MIB = 1024.0


# Where the pointer rests, in screen coordinates: on the fourth card of the table (every
# program's window opens at 100, 100), or off the window. A window that opens under the
# pointer hears of it at once, and the toolkit then tracks the pointer's hover and leave.
POINTER_PLACES = {"table": (420, 340), "away": (1000, 740)}


def place_pointer(where):
    x, y = POINTER_PLACES[where]
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def progress(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------------------------
# The X display, watched from outside: when is a window of a given process first mapped?

class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", XMapEvent), ("pad", ctypes.c_long * 24)]


class MapWatcher:
    """Listens to the root window for top-level windows being mapped, and tells whose they are
    by their _NET_WM_PID, which Wine sets to the Linux process id."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    XA_CARDINAL = 6

    def __init__(self):
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        # A window may be gone before its property is read: Xlib's default handler would exit.
        self._ignore_errors = handler_type(lambda display, error: 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler(self._ignore_errors)
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), self.SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.display, 0)
        self.pid_atom = x.XInternAtom(self.display, b"_NET_WM_PID", 0)
        self.fd = x.XConnectionNumber(self.display)
        self.maps = []  # (time, pid) of every map seen since the last forget()

    def window_pid(self, window):
        kind, format_, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(self.display, window, self.pid_atom, 0, 1, 0, self.XA_CARDINAL,
                                           ctypes.byref(kind), ctypes.byref(format_), ctypes.byref(count),
                                           ctypes.byref(after), ctypes.byref(data))
        pid = None
        if status == 0 and data and count.value == 1 and format_.value == 32:
            pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[0]
        if data:
            self.x.XFree(data)
        return pid

    def read_events(self):
        """Takes every event that has arrived; call when the connection is readable."""
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.MAP_NOTIFY:
                arrived = time.monotonic()
                self.maps.append((arrived, self.window_pid(event.map.window)))

    def forget(self):
        self.read_events()
        self.maps = []

    def first_map_of(self, pid):
        return next((moment for moment, owner in self.maps if owner == pid), None)


# ---------------------------------------------------------------------------------------------
# One benchmark program under Wine.

class Program:
    """A running benchmark program: its result lines, its Linux process in /proc."""

    def __init__(self, wine, exe, arguments, watcher):
        self.watcher = watcher
        watcher.forget()
        self.spawned = time.monotonic()
        self.process = subprocess.Popen([wine, exe, *arguments], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.lines = []
        self._partial = b""
        # VmHWM as the driver read it from /proc right after the program reported its own.
        self.peak_when_reported = None

    def _read_output(self):
        chunk = os.read(self.process.stdout.fileno(), 65536)
        if not chunk:
            return False
        self._partial += chunk
        *complete, self._partial = self._partial.split(b"\n")
        self.lines.extend(line.decode("ascii", "replace").strip() for line in complete)
        return True

    def wait_for(self, condition, timeout):
        """Reads output and X events until condition() holds; False on timeout or exit."""
        deadline = time.monotonic() + timeout
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            self.watcher.read_events()
            ready, _, _ = select.select([self.process.stdout, self.watcher.fd], [], [], min(left, 0.5))
            if self.watcher.fd in ready:
                self.watcher.read_events()
            if self.process.stdout in ready and not self._read_output():
                return condition()
            if self.peak_when_reported is None and self.value("vmhwm_kib") is not None:
                self.peak_when_reported = self.peak_resident_kib()
        return True

    def said(self, word):
        return word in self.lines

    def values(self, name):
        return [float(line.split()[1]) for line in self.lines if line.split()[:1] == [name]]

    def value(self, name):
        found = self.values(name)
        return found[0] if found else None

    def cpu_seconds(self):
        """utime + stime of the process (all its threads), in seconds."""
        return proc_cpu_seconds(self.pid)

    def run_time_ms(self):
        """Time on the CPU of the live threads, from the scheduler's nanosecond counts."""
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as schedstat:
                    total += int(schedstat.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that just ended
        return total / 1e6

    def peak_resident_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def quit(self):
        try:
            self.process.stdin.write(b"quit\n")
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


def proc_cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # After the name: state is field 3, utime field 14 and stime field 15.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


# ---------------------------------------------------------------------------------------------
# Statistics and printing.

def spread(values):
    return statistics.median(values), min(values), max(values)


def quartiles(values):
    """The first and third quartiles (the interquartile range's ends)."""
    if len(values) < 2:
        return values[0], values[0]
    low, _, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, high


def show(label, values, unit, digits=1):
    if not values:
        print(f"  {label:<34} no values")
        return
    middle, low, high = spread(values)
    print(f"  {label:<34} median {middle:9.{digits}f} {unit:<4} min {low:9.{digits}f}  max {high:9.{digits}f}"
          f"  (n={len(values)})")


def goal_within(values, middle, goal, goal_text, what):
    """The verdict on a median against its goal, with how many of the figures met it alone."""
    within = sum(1 for value in values if value <= goal)
    return (f"   goal <= {goal_text}: {'met' if middle <= goal else 'MISSED'}"
            f" ({within} of {len(values)} {what} within)")


def show_ratio(label, numerators, denominators, goal=None):
    """Round by round, each figure against the baseline measured in the same round: the median
    with the interquartile range and the extremes beside it, and how many rounds met the goal."""
    values = ratios(label, numerators, denominators)
    if not values:
        print(f"  {label:<34} no round to compare")
        return
    middle, low, high = spread(values)
    first, third = quartiles(values)
    verdict = "" if goal is None else goal_within(values, middle, goal, f"{goal:.2f}x", "rounds")
    print(f"  {label:<34} median {middle:7.3f}x  IQR {first:6.3f}-{third:6.3f}x"
          f"  min {low:7.3f}x  max {high:7.3f}x  (n={len(values)}){verdict}")


def ratios(label, numerators, denominators):
    """Round by round: each figure against the baseline measured next to it. A round whose
    baseline reads zero cannot be compared; it is left out, and said so."""
    kept = []
    for round_, (mine, theirs) in enumerate(zip(numerators, denominators), 1):
        if theirs:
            kept.append(mine / theirs)
        else:
            print(f"  {label}: round {round_} left out, its baseline read 0")
    return kept


def shuffled_rounds(args, names, rounds):
    """The order of the programs in each round, shuffled anew every round."""
    return [args.random.sample(names, len(names)) for _ in range(rounds)]


def heading(text):
    print()
    print(text)
    print("-" * len(text))


# ---------------------------------------------------------------------------------------------
# The measurements.

def exe_path(args, name):
    if name == CANDIDATE:
        return os.path.join(args.candidate, PROGRAMS[GAME])
    return os.path.join(args.build, PROGRAMS[name])


def games(args):
    """The game, and the same program from a second build tree when one is compared."""
    return [GAME, CANDIDATE] if args.candidate else [GAME]


def run_program(args, watcher, name, mode, *extra):
    return Program(args.wine, exe_path(args, name), [mode, *extra], watcher)


def normalized_layout(lines):
    """Visible children as (class, left, top, width, height); the classes of one's own count alike."""
    layout = []
    for line in lines:
        parts = line.split()
        if parts[0] != "window" or parts[6] != "1":
            continue
        kind = parts[1].lower()
        layout.append((kind if kind in SYSTEM_CLASSES else "own class", *map(int, parts[2:6])))
    return layout


def check_outline(outline_lines, game_lines):
    outline, game = normalized_layout(outline_lines), normalized_layout(game_lines)
    if outline == game:
        print(f"  The outline's {len(outline)} child windows match the game's in class, place and size.")
        return
    print("  WARNING: the outline no longer matches the game's table:")
    for index in range(max(len(outline), len(game))):
        mine = outline[index] if index < len(outline) else None
        theirs = game[index] if index < len(game) else None
        if mine != theirs:
            print(f"    child {index}: outline {mine}, game {theirs}")


def startup_run(args, watcher, name):
    program = run_program(args, watcher, name, "startup")
    finished = program.wait_for(lambda: program.said("done") and watcher.first_map_of(program.pid), 60)
    mapped = watcher.first_map_of(program.pid)
    program.quit()
    if not finished:
        raise RuntimeError(f"{name}: start-up run did not finish: {program.lines[-5:]}")
    return {
        "startup": program.value("startup_ms"),
        "mapped": (mapped - program.spawned) * 1000.0,
        "repaint": program.value("repaint_ms"),
        "peak": program.value("startup_vmhwm_kib"),
        "pending": program.value("pending_paint"),
        "layout": [line for line in program.lines if line.startswith("window ")],
    }


def figure(results, key):
    """The figure of every run of each program, in round order."""
    return {name: [run[key] for run in runs] for name, runs in results.items()}


def show_against(args, values, baselines, goal_against=None, goal=None):
    for name in games(args):
        for baseline in baselines:
            show_ratio(f"{name} / {baseline}", values[name], values[baseline],
                       goal if baseline == goal_against else None)
    if args.candidate:
        show_ratio(f"{CANDIDATE} / {GAME}", values[CANDIDATE], values[GAME])


def measure_startup(args, watcher):
    order = [BARE, OUTLINE] + games(args)
    place_pointer("away")  # where a program is started from
    progress("warming up (one untimed start of each program)")
    warm = {name: startup_run(args, watcher, name) for name in order}
    results = {name: [] for name in order}
    for round_, turns in enumerate(shuffled_rounds(args, order, args.startup_rounds)):
        progress(f"start-up round {round_ + 1}/{args.startup_rounds}: {', '.join(turns)}")
        for name in turns:
            results[name].append(startup_run(args, watcher, name))

    heading("1. Start-up (the pointer off the window)")
    for name in games(args):
        check_outline(warm[OUTLINE]["layout"], warm[name]["layout"])
    leftover = sum(run["pending"] for runs in results.values() for run in runs)
    print(f"  Windows still waiting for paint when the start-up clock stopped, all runs: {leftover:.0f}")
    print("  In-process, first line of wWinMain to the whole table painted:")
    startup = figure(results, "startup")
    for name in order:
        show(name, startup[name], "ms")
    for name in order:
        print(f"  {'':<34} {name}: " + " ".join(f"{value:.1f}" for value in startup[name]))
    show_against(args, startup, [OUTLINE, BARE], OUTLINE, 1.1)
    show_ratio("outline / bare", startup[OUTLINE], startup[BARE])
    print("  From outside, process spawned to its window mapped on the X display:")
    mapped = figure(results, "mapped")
    for name in order:
        show(name, mapped[name], "ms")
    show_against(args, mapped, [OUTLINE, BARE])
    print("  Peak resident memory (VmHWM) once the table is painted:")
    for name in order:
        show(name, [value / MIB for value in figure(results, "peak")[name]], "MiB", 2)
    return results


def report_repaint(args, results):
    heading("5. One full repaint of the table (RedrawWindow, every child; median of 100 per run)")
    repaint = figure(results, "repaint")
    for name in results:
        show(name, repaint[name], "ms", 3)
    show_against(args, repaint, [BARE, OUTLINE])


def idle_run(args, watcher, name):
    # Before the window opens, so that it opens under the pointer as a player would leave it.
    place_pointer(args.idle_pointer)
    program = run_program(args, watcher, name, "idle")
    if not program.wait_for(lambda: program.said("ready"), 60):
        program.quit()
        raise RuntimeError(f"{name}: idle run never became ready: {program.lines[-5:]}")
    time.sleep(args.idle_settle)
    before = (program.cpu_seconds(), proc_cpu_seconds(args.wineserver_pid), program.run_time_ms())
    time.sleep(args.idle_seconds)
    after = (program.cpu_seconds(), proc_cpu_seconds(args.wineserver_pid), program.run_time_ms())
    program.quit()
    return {"cpu": (after[0] - before[0]) * 1000.0, "server": (after[1] - before[1]) * 1000.0,
            "run": after[2] - before[2]}


def measure_idle(args, watcher):
    order = [BARE] + games(args)
    results = {name: [] for name in order}
    for round_, turns in enumerate(shuffled_rounds(args, order, args.idle_rounds)):
        for name in turns:
            progress(f"idle round {round_ + 1}/{args.idle_rounds}: {name}, {args.idle_seconds:.0f} s")
            results[name].append(idle_run(args, watcher, name))
    heading(f"2. Idle cost: CPU time (utime + stime) over {args.idle_seconds:.0f} s with the 30 ms timer ticking")
    print(f"  The pointer rests {'on a card of the table' if args.idle_pointer == 'table' else 'off the window'}"
          f" at {POINTER_PLACES[args.idle_pointer]}.")
    cpu = figure(results, "cpu")
    for name in order:
        show(name, cpu[name], "ms")
    for name in order:
        print(f"  {'':<34} {name}: " + " ".join(f"{value:.0f}" for value in cpu[name]))
    show_against(args, cpu, [BARE])
    # /proc counts CPU time in whole ticks, about a tenth of a round's figure here: the rounds
    # together give the ratio to a tenth of that.
    for name in games(args):
        pooled = sum(cpu[name]) / sum(cpu[BARE]) if sum(cpu[BARE]) else float("nan")
        print(f"  {name + ' / bare, all rounds together':<34} {pooled:7.3f}x"
              f"   goal <= 1.10x: {'met' if pooled <= 1.1 else 'MISSED'}")
    game_cpu = statistics.median(cpu[GAME])
    print(f"  The game's own figure: {game_cpu:.0f} ms of CPU in {args.idle_seconds:.0f} s"
          f" = {100.0 * game_cpu / (args.idle_seconds * 1000.0):.2f} % of one core"
          f" (/proc counts in steps of {1000 // CLOCK_TICKS} ms)")
    print("  The same from the scheduler's nanosecond counts (/proc/<pid>/task/*/schedstat):")
    run = figure(results, "run")
    for name in order:
        show(name, run[name], "ms")
    show_against(args, run, [BARE])
    print("  The wineserver's CPU over the same windows (work done for the program's timer):")
    server = figure(results, "server")
    for name in order:
        show(name, server[name], "ms")


def win_sound_reveals(lines):
    """The reveals, counted from 1, at which the game played its win sound: each "win_sound" line
    comes from the tick that turns the cards up, before that reveal's "reveal_ms"."""
    reveals, seen = [], 0
    for line in lines:
        if line.startswith("reveal_ms "):
            seen += 1
        elif line == "win_sound":
            reveals.append(seen + 1)
    return reveals


def play_run(args, watcher, name, sound_reveals=()):
    extra = [str(reveal) for reveal in sound_reveals] if name == OUTLINE else []
    program = run_program(args, watcher, name, "play", *extra)
    finished = program.wait_for(lambda: program.said("done"), 300)
    harness_peak = program.peak_resident_kib() if finished else None
    program.quit()
    if not finished:
        raise RuntimeError(f"{name}: play run did not finish: {program.lines[-5:]}")
    return {"reveals": program.values("reveal_ms"), "peak": program.value("vmhwm_kib"),
            "peak_seen": program.peak_when_reported, "peak_at_end": harness_peak,
            "lost": program.lines.count("click_lost"), "sounds": win_sound_reveals(program.lines)}


def measure_play(args, watcher):
    order = [BARE, OUTLINE] + games(args)
    place_pointer("table")  # where a player's pointer is
    # The game deals the same hands in every play run; one run first tells at which reveals it
    # plays the win sound, and the outline plays it at the same ones.
    progress("the game's play run that tells when it plays its win sound (not counted)")
    sounds = play_run(args, watcher, GAME)["sounds"]
    results = {name: [] for name in order}
    for round_, turns in enumerate(shuffled_rounds(args, order, args.play_rounds)):
        for name in turns:
            progress(f"play round {round_ + 1}/{args.play_rounds}: {name}, 50 phases")
            results[name].append(play_run(args, watcher, name, sounds))

    heading("3. Memory: peak resident (VmHWM) after 20 hands (40 phases; the pointer on the table)")
    print(f"  The game played its win sound at {len(sounds)} of the 50 reveals ({', '.join(map(str, sounds))});"
          f" the outline played the same sound at the same reveals.")
    for name in games(args):
        differing = [index + 1 for index, run in enumerate(results[name]) if run["sounds"] != sounds]
        if differing:
            print(f"  WARNING: {name} played its win sound at other reveals in run(s) {differing}")
    peak = {name: [value / MIB for value in values] for name, values in figure(results, "peak").items()}
    for name in order:
        show(name, peak[name], "MiB", 2)
    for name in games(args):
        for baseline in (OUTLINE, BARE):
            extra = [mine - theirs for mine, theirs in zip(peak[name], peak[baseline])]
            middle, low, high = spread(extra)
            first, third = quartiles(extra)
            print(f"  {name + ' - ' + baseline:<34} median {middle:+9.2f} MiB IQR {first:+.2f} to {third:+.2f}"
                  f"  min {low:+9.2f}  max {high:+9.2f}{goal_within(extra, middle, 4, '+4 MiB', 'rounds')}")
    show_against(args, peak, [OUTLINE, BARE])
    print("  Read by the driver from /proc/<pid>/status right after the program's report, and after 25 hands:")
    for name in order:
        show(f"{name}, with the report", [run["peak_seen"] / MIB for run in results[name] if run["peak_seen"]],
             "MiB", 2)
        show(f"{name}, after 25 hands", [run["peak_at_end"] / MIB for run in results[name] if run["peak_at_end"]],
             "MiB", 2)

    heading("4. Reveal timing on the real clock: phase start to reveal (the clock reading that decided it)")
    for name in order:
        for index, run in enumerate(results[name]):
            reveals = run["reveals"]
            outside = [value for value in reveals if not 1000 < value <= 1035]
            lost = f", {run['lost']} clicks lost" if run["lost"] else ""
            show(f"{name}, run {index + 1}", reveals, "ms", 0)
            print(f"  {'':<34} {len(reveals)} phases, {len(outside)} outside (1000, 1035]{lost}")
    for name in games(args):
        every = [value for run in results[name] for value in run["reveals"]]
        worst = [value for value in every if not 1000 < value <= 1035]
        print(f"  {name}, every phase in (1000, 1035]: {'met' if every and not worst else 'MISSED'}"
              f" ({len(every)} phases, {len(worst)} outside)")
    medians = {name: [statistics.median(run["reveals"]) for run in runs] for name, runs in results.items()}
    show_against(args, medians, [BARE])


def measure_counts(args, watcher):
    """Counts every message of the start-up and of one full repaint, outline against game(s)."""
    order = [OUTLINE] + games(args)
    place_pointer("away")
    counts = {}
    for name in order:
        program = run_program(args, watcher, name, "count")
        program.wait_for(lambda: program.said("done"), 60)
        program.quit()
        counts[name] = {tuple(line.split()[1:4]): int(line.split()[4])
                        for line in program.lines if line.startswith("count ")}
    heading("Messages that differ between the outline and the game (start-up, then one full repaint)")
    keys = sorted(set().union(*counts.values()))
    print(f"  {'phase':<9} {'message':<22} {'window':<18}" + "".join(f"{name:>10}" for name in order))
    for key in keys:
        row = [counts[name].get(key, 0) for name in order]
        if len(set(row)) > 1:
            print(f"  {key[0]:<9} {key[1]:<22} {key[2]:<18}" + "".join(f"{value:>10}" for value in row))


def google_benchmark_runs(command):
    output = subprocess.run([*command, "--benchmark_format=json"], capture_output=True, text=True,
                            check=True).stdout
    return [run for run in json.loads(output)["benchmarks"] if run.get("run_type") == "iteration"]


def measure_rules(args):
    heading("6. Rules benchmark (host, Google Benchmark, 5 repetitions) and the size of the program")
    if not args.rules or not os.path.exists(args.rules):
        print("  rules_benchmark not built")
        return
    runs = google_benchmark_runs([args.rules, "--benchmark_repetitions=5"])
    for benchmark in dict.fromkeys(run["run_name"] for run in runs):
        mine = [run for run in runs if run["run_name"] == benchmark]
        unit = mine[0]["time_unit"]
        show(f"{benchmark} (real time)", [run["real_time"] for run in mine], unit, 3)
        if "per_hand" in mine[0]:
            show(f"{benchmark} per hand", [run["per_hand"] * 1e9 for run in mine], "ns", 2)


# What the strategy benchmark's counters mean, in its own units.
STRATEGY_COUNTERS = {"best_play_pct": "%", "auto_hold_pct": "%", "peak_rss_MiB": "MiB",
                     "peak_rss_growth_MiB": "MiB", "evaluations": ""}


def measure_strategy(args):
    """The strategy engine (host): a few fresh processes, as its first case times the first call
    of a process, which builds the tables."""
    heading(f"7. Strategy engine (host, Google Benchmark, {args.strategy_runs} processes; CPU time)")
    if not args.strategy or not os.path.exists(args.strategy):
        print("  strategy_benchmark not built")
        return
    runs = [run for _ in range(args.strategy_runs) for run in google_benchmark_runs([args.strategy])]
    for benchmark in dict.fromkeys(run["run_name"] for run in runs):
        mine = [run for run in runs if run["run_name"] == benchmark]
        label = re.sub(r"/(iterations:\d+|manual_time)", "", benchmark)
        show(label, [run["cpu_time"] for run in mine], mine[0]["time_unit"], 3)
        for counter, unit in STRATEGY_COUNTERS.items():
            if counter in mine[0]:
                show(f"  {counter}", [run[counter] for run in mine], unit, 4 if unit == "%" else 1)
    strategy_verdicts(runs)


# The strategy's goals: one hand once its tables are built, the whole return of a pay table, and
# the memory the return may take.
STRATEGY_HAND_GOAL_MS = 1.0
STRATEGY_RETURN_GOAL_MS = 1000.0
STRATEGY_MEMORY_GOAL_MIB = 256.0
MILLISECONDS_PER_UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def strategy_verdicts(runs):
    def slowest_ms(prefix):
        times = [run["cpu_time"] * MILLISECONDS_PER_UNIT[run["time_unit"]] for run in runs
                 if run["run_name"].startswith(prefix)]
        return max(times) if times else None

    def verdict(what, worst, goal, unit):
        if worst is None:
            print(f"  {what}: not measured")
            return
        print(f"  {what} <= {goal:g} {unit}: {'met' if worst <= goal else 'MISSED'} (worst {worst:.4g} {unit})")

    hands = [value for value in (slowest_ms("AnalyseOneHand"), slowest_ms("AnalyseHoldsGameTable"))
             if value is not None]
    verdict("One hand, tables built", max(hands) if hands else None, STRATEGY_HAND_GOAL_MS, "ms")
    verdict("Whole return of a pay table", slowest_ms("WholeReturn"), STRATEGY_RETURN_GOAL_MS, "ms")
    memory = [run["peak_rss_MiB"] for run in runs if "peak_rss_MiB" in run]
    verdict("Peak memory of the returns", max(memory) if memory else None, STRATEGY_MEMORY_GOAL_MIB, "MiB")


def program_figures(args, program, arguments=(), timeout=600):
    """Runs one of the in-process benchmark programs under Wine and reads its "name value" lines;
    a line beginning with "error", or no closing "done", fails the measurement."""
    name = os.path.basename(program)
    finished = subprocess.run([args.wine, os.path.join(args.build, program), *arguments], stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=timeout)
    figures = {}
    for line in finished.stdout.splitlines():
        parts = line.split()
        if parts[:1] == ["error"]:
            raise RuntimeError(f"{name}: {line}")
        if len(parts) == 2:
            figures[parts[0]] = float(parts[1])
    if "done" not in finished.stdout.split():
        raise RuntimeError(f"{name} did not finish: {finished.stdout.splitlines()[-5:]}")
    return figures


def measure_hint(args):
    """The hint on the real game window, from its command to its paint; absolute figures, as no
    baseline has a hint."""
    heading(f"8. Hint and pay tables: the command to the holds, or the picture, and the message painted"
            f" ({args.hint_rounds} runs of 200 hands and six tables, under Wine)")
    if not os.path.exists(os.path.join(args.build, HINT_PROGRAM)):
        print("  bench_hint not built")
        return
    runs = []
    for round_ in range(args.hint_rounds):
        progress(f"hint run {round_ + 1}/{args.hint_rounds}")
        runs.append(program_figures(args, HINT_PROGRAM))
    names = {"hint-first-ms": "first hint of the process", "hint-ms-median": "later hints, median",
             "hint-ms-p90": "later hints, 90th percentile", "hint-ms-max": "later hints, slowest"}
    for key, label in names.items():
        show(label, [run[key] for run in runs if key in run], "ms", 2)
    worst = max(max(run.get("hint-first-ms", 0), run.get("hint-ms-max", 0)) for run in runs)
    print(f"  Every hint within {HINT_GOAL_MS:.0f} ms of its command: {'met' if worst <= HINT_GOAL_MS else 'MISSED'}"
          f" (slowest of all runs {worst:.2f} ms)")
    # The choice of each pay table, from its command to its picture and return painted.
    tables = sorted({key for run in runs for key in run if key.startswith("table-")})
    for key in tables:
        show(f"pay table {key.split('-')[1]} chosen", [run[key] for run in runs if key in run], "ms", 2)
    slowest = max((run[key] for run in runs for key in tables if key in run), default=None)
    if slowest is not None:
        verdict_text = "met" if slowest <= TABLE_CHOICE_GOAL_MS else "MISSED"
        print(f"  Every pay table within {TABLE_CHOICE_GOAL_MS:.0f} ms of its command: {verdict_text}"
              f" (slowest of all runs {slowest:.2f} ms)")


def show_runs(label, runs, key, unit, digits=2):
    show(label, [run[key] for run in runs if key in run], unit, digits)


def goal_verdict(what, worst, goal, unit):
    print(f"  {what} within {goal:g} {unit}: {'met' if worst <= goal else 'MISSED'}"
          f" (slowest of all runs {worst:.3f} {unit})")


def measure_trainer(args):
    """The trainer on the real game window: the judgement of each draw press, the statistics window
    with a long session in it, and the memory the session keeps; absolute figures, as no baseline
    has a trainer."""
    heading(f"9. Trainer: the judgement of a draw press, the statistics window after {args.trainer_hands} hands,"
            f" memory ({args.trainer_rounds} runs, random holds, under Wine)")
    if not os.path.exists(os.path.join(args.build, TRAINER_PROGRAM)):
        print("  bench_trainer not built")
        return
    runs = []
    for round_ in range(args.trainer_rounds):
        progress(f"trainer run {round_ + 1}/{args.trainer_rounds}: {args.trainer_hands} hands")
        runs.append(program_figures(args, TRAINER_PROGRAM, (str(args.trainer_hands), str(args.trainer_openings)),
                                    timeout=3600))
    show_runs("hands played, seconds a run", runs, "play-seconds", "s", 1)
    judgements = []
    for table, name in TRAINER_TABLES.items():
        print(f"  Under {name} ({runs[0][f'hands-{table}']:.0f} hands a run):")
        show_runs("judgement, first (builds engine)", runs, f"judge-{table}-first-us", "us", 1)
        for statistic in ("median", "p90", "max"):
            show_runs(f"judgement, {statistic}", runs, f"judge-{table}-us-{statistic}", "us", 1)
        show_runs("judgements over 1 ms, a run", runs, f"judge-{table}-over-1ms", "", 0)
        for statistic in ("median", "p90", "max"):
            show_runs(f"draw press to paint, {statistic}", runs, f"press-{table}-ms-{statistic}", "ms", 2)
        for statistic in ("median", "p90", "max"):
            show_runs(f"draw reveal to paint, {statistic}", runs, f"reveal-{table}-ms-{statistic}", "ms", 2)
        judgements += [run[f"judge-{table}-{key}"] / 1000.0 for run in runs for key in ("first-us", "us-max")]
    goal_verdict("Every judgement", max(judgements), JUDGEMENT_GOAL_MS, "ms")
    slow = sum(run[f"judge-{table}-over-1ms"] for run in runs for table in TRAINER_TABLES)
    judged = sum(run[f"hands-{table}"] - 1 for run in runs for table in TRAINER_TABLES)
    print(f"  Judgements after the first over {JUDGEMENT_GOAL_MS:g} ms, all runs: {slow:.0f} of {judged:.0f}")

    print(f"  The statistics window, opened by its command with {args.trainer_hands} hands recorded"
          f" ({args.trainer_openings} openings a run):")
    show_runs("first opening of the process", runs, "statistics-open-first-ms", "ms")
    for statistic in ("median", "p90", "max"):
        show_runs(f"later openings, {statistic}", runs, f"statistics-open-ms-{statistic}", "ms")
    for key, what in (("statistics-open-first-ms", "First opening"), ("statistics-open-ms-median", "Later openings")):
        middle = statistics.median(run[key] for run in runs)
        print(f"  {what} within {STATISTICS_OPEN_GOAL_MS:g} ms (median of the runs):"
              f" {'met' if middle <= STATISTICS_OPEN_GOAL_MS else 'MISSED'} ({middle:.2f} ms)")
    show_runs("chart repaint, median of 100", runs, "chart-repaint-ms-median", "ms", 3)
    show_runs("chart repaint, 90th percentile", runs, "chart-repaint-ms-p90", "ms", 3)
    show_runs("chart repaint, slowest", runs, "chart-repaint-ms-max", "ms", 3)
    middle = statistics.median(run["chart-repaint-ms-median"] for run in runs)
    verdict = "met" if middle <= CHART_REPAINT_GOAL_MS else "MISSED"
    print(f"  Chart repaint within {CHART_REPAINT_GOAL_MS:g} ms (median of the runs): {verdict} ({middle:.3f} ms,"
          f" slowest single repaint {max(run['chart-repaint-ms-max'] for run in runs):.3f} ms)")
    print("  The open window refreshed from the session until painted (50 times), and the draw reveal to paint"
          " with it open (50 hands):")
    for statistic in ("median", "p90", "max"):
        show_runs(f"refresh to paint, {statistic}", runs, f"refresh-ms-{statistic}", "ms", 2)
    for statistic in ("median", "p90", "max"):
        show_runs(f"draw reveal to paint, {statistic}", runs, f"reveal-open-ms-{statistic}", "ms", 2)

    print("  Memory: private bytes (PagefileUsage; under Wine the resident anonymous memory of the process),"
          " and the blocks in use on the process's heaps:")
    for kind, goal in (("private", SESSION_MEMORY_GOAL_MIB), ("heap", None)):
        show(f"{kind}, after 20 hands", [run[f"{kind}-kib-after-20"] / MIB for run in runs], "MiB", 2)
        for moment, label in (("before-open", "all hands, no window"), ("first-open", "window first opened"),
                              ("last-open", "after every opening")):
            show(f"{kind}, {label}", [run[f"{kind}-kib-{moment}"] / MIB for run in runs], "MiB", 2)
            growth = [(run[f"{kind}-kib-{moment}"] - run[f"{kind}-kib-after-20"]) / MIB for run in runs]
            middle, low, high = spread(growth)
            first, third = quartiles(growth)
            verdict = "" if goal is None else goal_within(growth, middle, goal, f"+{goal:g} MiB", "runs")
            print(f"  {'  growth since 20 hands':<34} median {middle:+9.3f} MiB IQR {first:+.3f} to {third:+.3f}"
                  f"  min {low:+.3f}  max {high:+.3f}{verdict}")


def report_sizes(args):
    size = lambda path: os.path.getsize(path) / 1024.0
    release = size(os.path.join(args.build, "game", "VantorPoker.exe"))
    outline, bare = size(exe_path(args, OUTLINE)), size(exe_path(args, BARE))
    print(f"  VantorPoker.exe (release, stripped)   {release:9.1f} KiB")
    print(f"  bench_outline.exe (stripped)          {outline:9.1f} KiB   game / outline {release / outline:.3f}x")
    print(f"  bench_bare.exe (stripped)             {bare:9.1f} KiB   game / bare    {release / bare:.3f}x")
    harness = size(exe_path(args, GAME)) - release
    print(f"  (each bench program carries about {harness:.0f} KiB of measuring code: bench_game.exe less the game)")


def describe_machine(args):
    heading("Machine")
    model = "unknown"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as meminfo:
        total = int(re.search(r"MemTotal:\s+(\d+)", meminfo.read()).group(1))
    with open("/etc/debian_version") as debian:
        debian_version = debian.read().strip()
    wine_version = subprocess.run([args.wine, "--version"], capture_output=True, text=True).stdout.strip()
    load = os.getloadavg()
    print(f"  CPU {model}, {os.cpu_count()} cores; RAM {total / 1024 / 1024:.1f} GiB")
    print(f"  Debian {debian_version}, kernel {platform.release()}, {wine_version}")
    print(f"  load average at the start {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")
    print(f"  order within each round shuffled with seed {args.seed} (--seed {args.seed} repeats it)")


def main():
    global CANDIDATE
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the Windows build tree")
    parser.add_argument("--candidate", help="a second Windows build tree (configured with benchmarks on) whose"
                                            " game is measured next to the first")
    parser.add_argument("--candidate-name", default=CANDIDATE, help="what the reports call that second game")
    parser.add_argument("--rules", help="the host's rules_benchmark")
    parser.add_argument("--strategy", help="the host's strategy_benchmark")
    parser.add_argument("--strategy-runs", type=int, default=3)
    parser.add_argument("--hint-rounds", type=int, default=3)
    parser.add_argument("--trainer-rounds", type=int, default=3)
    parser.add_argument("--trainer-hands", type=int, default=10000)
    parser.add_argument("--trainer-openings", type=int, default=10)
    parser.add_argument("--seed", type=int, default=None,
                        help="shuffles the order of the programs within each round (default: from the clock)")
    parser.add_argument("--wine", required=True)
    parser.add_argument("--wineserver-pid", type=int, required=True)
    parser.add_argument("--startup-rounds", type=int, default=10)
    parser.add_argument("--idle-rounds", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=30)
    parser.add_argument("--idle-settle", type=float, default=2)
    parser.add_argument("--idle-pointer", choices=sorted(POINTER_PLACES), default="table",
                        help="where the pointer rests while the programs idle")
    parser.add_argument("--play-rounds", type=int, default=5)
    parser.add_argument("--only", choices=["startup", "idle", "play", "rules", "hint", "trainer", "count"],
                        help="one part only (start-up includes the repaints, rules the strategy and the size;"
                             " count is not part of a full run)")
    args = parser.parse_args()
    if args.candidate_name in PROGRAMS:
        parser.error(f"--candidate-name must differ from {', '.join(PROGRAMS)}")
    CANDIDATE = args.candidate_name
    if args.seed is None:
        args.seed = int(time.time()) % 1000000
    args.random = random.Random(args.seed)

    began = time.monotonic()
    describe_machine(args)
    watcher = MapWatcher()
    wanted = lambda part: args.only in (None, part)
    if args.only == "count":
        measure_counts(args, watcher)
    startup = measure_startup(args, watcher) if wanted("startup") else None
    if wanted("idle"):
        measure_idle(args, watcher)
    if wanted("play"):
        measure_play(args, watcher)
    if startup:
        report_repaint(args, startup)
    if wanted("rules"):
        measure_rules(args)
        report_sizes(args)
        measure_strategy(args)
    if wanted("hint"):
        measure_hint(args)
    if wanted("trainer"):
        measure_trainer(args)
    print()
    print(f"Measured in {time.monotonic() - began:.0f} s.")


if __name__ == "__main__":
    main()
