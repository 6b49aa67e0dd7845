#!/usr/bin/env bash
# Photographs the program under Wine on a private Xvfb display and writes the pictures that
# docs/ and the README show. Needs a Windows build (bash scripts/test.sh makes one).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/cross}" && pwd)
docs=$root/docs

source "$root/scripts/wine-env.sh"
vantor_wine_session "$build"

# Waits until a window with this exact title is mapped and prints its X id.
wait_for_window() {
    local id tries
    for tries in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled '$1'" >&2
    return 1
}

# Writes one window, frame included, to a PNG.
shoot_window() {
    sleep 0.5 # let it finish painting
    import -window "$1" "$2"
    echo "wrote ${2#$root/}"
}

showcase=$build/tools/showcase/toolkit_showcase.exe
"$VANTOR_WINE64" "$showcase" </dev/null >/dev/null 2>&1 &
pid=$!
shoot_window "$(wait_for_window 'Vantor Utility: un elemento per classe')" "$docs/toolkit-showcase.png"
kill "$pid"; wait "$pid" 2>/dev/null || true

# The game itself: a few hands until each state worth showing has come up, and its about box.
export VANTOR_WINE64
/usr/bin/python3 "$root/scripts/game_screenshots.py" "$build/game/VantorPoker.exe" "$docs"
