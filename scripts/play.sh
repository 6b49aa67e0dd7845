#!/usr/bin/env bash
# Builds Vantor Poker for Windows and starts it under Wine on your display. The first start
# installs what is missing (as root, or through sudo) and prepares a Wine prefix of the game's
# own in ~/.local/share/vantor-poker/wine; later starts only rebuild what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no display to show the game on (DISPLAY is not set); start it from a desktop session." >&2
    exit 1
fi

bash scripts/install-deps.sh
if ! xdpyinfo >/dev/null 2>&1; then
    echo "play.sh: the display $DISPLAY does not answer; start it from a desktop session." >&2
    exit 1
fi

cmake --preset cross >/dev/null
cmake --build --preset cross --target VantorPoker -j "$(nproc)"

export WINEPREFIX=${VANTOR_PLAY_PREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/vantor-poker/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing Wine for the first start..."
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
fi
exec "$wine" "$root/build/cross/game/VantorPoker.exe"
