#!/usr/bin/env bash
# Builds Vantor Poker for Windows and starts it under Wine on your display. The first start
# installs what is missing (as root, or through sudo: only what playing needs) and prepares a
# Wine prefix of the game's own in ~/.local/share/vantor-poker/wine; later starts only rebuild
# what changed. The build is the game alone (preset "play", in build/play): no test, no benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no display to show the game on (DISPLAY is not set); start it from a desktop session." >&2
    exit 1
fi

echo "== packages =="
bash scripts/install-deps.sh --play
if ! xdpyinfo >/dev/null 2>&1; then
    echo "play.sh: the display $DISPLAY does not answer; start it from a desktop session." >&2
    exit 1
fi

echo "== building the game in build/play =="
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"

export WINEPREFIX=${VANTOR_PLAY_PREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/vantor-poker/wine}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
ready=$WINEPREFIX/.vantor-play-ready
if [ ! -f "$ready" ]; then
    echo "== preparing Wine for the first start (about 15 seconds) =="
    mkdir -p "$WINEPREFIX"
    # Wine's own errors are kept for the message below; a half-made prefix is made again next time.
    log=$(mktemp)
    if ! WINEDEBUG=err+all "$wine" wineboot -i </dev/null >"$log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "play.sh: Wine could not prepare its prefix in $WINEPREFIX (wineboot failed). What Wine said:" >&2
        tail -n 20 "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
    touch "$ready"
fi
echo "== starting the game =="
export WINEDEBUG=-all
exec "$wine" "$root/build/play/game/VantorPoker.exe"
