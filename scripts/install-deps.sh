#!/usr/bin/env bash
# Installs the Debian packages that a command needs, and only those that are missing.
# Debian 12, as root (or through sudo). A set-up machine installs nothing.
# Usage: scripts/install-deps.sh [--play | --package]
#   --play     what playing needs (scripts/play.sh): the cross compiler, CMake, Wine and its fonts
#   --package  what the release package needs (scripts/package.sh): the cross compiler, windres,
#              CMake and Python to write the zip
#   default    what building, testing and measuring need: all of that and the development set
set -euo pipefail

windows_build_packages=(
    cmake make                           # the build
    g++-mingw-w64-x86-64-posix           # Windows cross compiler (posix threads)
    binutils-mingw-w64-x86-64            # windres, and objdump for the DLLs the exe loads
)
package_packages=(
    "${windows_build_packages[@]}"
    python3                              # writes the zip (sha256sum comes with every Debian)
)
play_packages=(
    "${windows_build_packages[@]}"
    wine wine64 fonts-wine               # runs the game; Wine's own frame glyphs
    fonts-liberation                     # Arial's metrics, so texts fit where they would on Windows
    x11-utils                            # xdpyinfo, to tell whether the display answers
)
development_packages=(
    g++                                  # host build: rules, their tests, the benchmark
    googletest libbenchmark-dev          # test framework sources, benchmark library
    clang                                # second compiler for the Windows sources (scripts/clang-check.sh)
    xvfb                                 # private X display
    openbox                              # a real window manager for the test of the managed window
    xdotool imagemagick                  # driving and photographing the game window
    python3 python3-pil fonts-dejavu-core  # the art generator's reproducibility check
)

case "${1:-}" in
    --play) wanted=("${play_packages[@]}") ;;
    --package) wanted=("${package_packages[@]}") ;;
    "") wanted=("${play_packages[@]}" "${development_packages[@]}") ;;
    *) echo "install-deps.sh: unknown option $1 (only --play or --package)" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
