"""Runs a test with Wine's heap checks on and fails on anything Wine says about the heap.

    heap_check.py --wine WINE64 [--checked EXE]... -- COMMAND [ARGUMENT]...
    heap_check.py --wine WINE64 --self-test HEAP_FAULT_EXE

Every Windows program that the command starts gets WINEDEBUG=fixme-all,warn+heap,err+all:
Wine then checks each block handed back to the heap (a double free, a free of a pointer it
never gave out) and reports a bad one on the program's standard error, as warn:heap or
err:heap lines. A write past the end of a block is seen only when Wine validates the whole
heap at every heap call, which it does for a program whose GlobalFlag (under Image File
Execution Options, per file name) holds FLG_HEAP_VALIDATE_ALL. So each --checked program runs
as a copy beside it under a name of its own that has that flag in the prefix, and the
command's arguments are pointed at the copy; other runs of the same program stay as fast as
they were.

The standard error of the command and of the game that tests/game/game_window.py starts
(through VANTOR_WINE_STDERR) is kept in one file and read at the end. The run fails on its own
failure, on any line that names the heap, and on a program that Wine saw crash; it prints
those lines.
--self-test runs heap_fault.exe once clean and once with each fault, and fails unless exactly
the faulty runs are caught: the check itself is shown to work on this Wine.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

WINEDEBUG = "fixme-all,warn+heap,err+all"
FLG_HEAP_VALIDATE_ALL = 0x80
OPTIONS_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Image File Execution Options"
# Wine's debug lines start with the thread id: "0124:warn:heap:unsafe_block_from_ptr ...".
DEBUG_LINE = re.compile(r"^[0-9a-f]+:(err|warn|fixme|trace):([\w-]+):", re.IGNORECASE)
CRASH_LINE = re.compile(r"^wine: Unhandled|Unhandled (page fault|exception)", re.IGNORECASE)
FAULTS = ["double-free", "bad-pointer", "write-past-end"]


def names_the_heap(line):
    match = DEBUG_LINE.match(line)
    if match:
        return match.group(2).lower() == "heap" or (match.group(1).lower() in ("err", "warn")
                                                    and "heap" in line.lower())
    return False


def validate_whole_heap(wine, name):
    """Gives the file name FLG_HEAP_VALIDATE_ALL in the current prefix (WINEPREFIX)."""
    subprocess.run([wine, "reg", "add", f"{OPTIONS_KEY}\\{name}", "/v", "GlobalFlag", "/t", "REG_DWORD",
                    "/d", str(FLG_HEAP_VALIDATE_ALL), "/f"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=dict(os.environ, WINEDEBUG="-all"), check=True)


def checked_run(wine, checked, command, folder):
    """Runs the command with the heap checks; returns its exit code, the heap lines, the crash
    lines, the other errors and how many lines it wrote on standard error."""
    # Each copy lies beside its original, where whatever the test finds next to the program
    # (the window probe of the same build tree) is where it looks for it.
    copies = {}
    try:
        for exe in checked:
            stem, extension = os.path.splitext(os.path.abspath(exe))
            copies[os.path.abspath(exe)] = copy = f"{stem}-heapcheck{extension}"
            shutil.copy2(exe, copy)
            validate_whole_heap(wine, os.path.basename(copy))
        command = [copies.get(os.path.abspath(argument), argument) if os.path.isfile(argument) else argument
                   for argument in command]

        log = os.path.join(folder, "stderr.log")
        environment = dict(os.environ, WINEDEBUG=WINEDEBUG, VANTOR_WINE_STDERR=log)
        with open(log, "ab") as stderr:
            code = subprocess.run(command, stdin=subprocess.DEVNULL, stderr=stderr, env=environment).returncode
    finally:
        for copy in copies.values():
            if os.path.exists(copy):
                os.remove(copy)
    with open(log, encoding="utf-8", errors="replace") as stderr:
        lines = [line.rstrip("\n") for line in stderr]
    heap = [line for line in lines if names_the_heap(line)]
    crashes = [line for line in lines if CRASH_LINE.search(line)]
    errors = [line for line in lines if DEBUG_LINE.match(line) and DEBUG_LINE.match(line).group(1) == "err"
              and line not in heap]
    return code, heap, crashes, errors, len(lines)


def show(title, lines, limit=40):
    if not lines:
        return
    print(f"{title} ({len(lines)} lines):")
    for line in lines[:limit]:
        print("   ", line)
    if len(lines) > limit:
        print(f"    ... and {len(lines) - limit} more")


def run(options):
    with tempfile.TemporaryDirectory(prefix="vantor-heapcheck-") as folder:
        code, heap, crashes, errors, read = checked_run(options.wine, options.checked, options.command, folder)
    sys.stdout.flush()
    show("Wine's other errors (they do not fail the run)", errors, 10)
    show("HEAP: what Wine reported about the heap", heap)
    show("CRASH: what Wine reported of a crash", crashes)
    if heap or crashes:
        return 1
    print(f"heap check: nothing about the heap in {read} lines of standard error ({WINEDEBUG},"
          f" whole-heap validation for {len(options.checked)} program(s)); the test exited with {code}")
    return code


def self_test(options):
    failures = []
    for fault in ["none"] + FAULTS:
        with tempfile.TemporaryDirectory(prefix="vantor-heapcheck-") as folder:
            code, heap, crashes, _, _ = checked_run(options.wine, [options.self_test],
                                                 [options.wine, options.self_test, fault], folder)
        caught = bool(heap or crashes)
        print(f"{fault:<16} exit code {code}, {len(heap)} heap lines, {len(crashes)} crash lines"
              + (f": {(heap + crashes)[0]}" if caught else ""))
        if caught != (fault != "none"):
            failures.append(fault)
    if failures:
        print(f"FAILED: the heap check got these runs wrong: {', '.join(failures)}")
        return 1
    print(f"the heap check caught every fault ({', '.join(FAULTS)}) and passed the clean run")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wine", required=True, help="wine64, also used to set the flag in the prefix")
    parser.add_argument("--checked", action="append", default=[],
                        help="a Windows program of the command to run with whole-heap validation")
    parser.add_argument("--self-test", metavar="HEAP_FAULT_EXE")
    parser.add_argument("command", nargs="*")
    options = parser.parse_args()
    if bool(options.self_test) == bool(options.command):
        parser.error("give either a command (after --) or --self-test")
    return self_test(options) if options.self_test else run(options)


if __name__ == "__main__":
    sys.exit(main())
