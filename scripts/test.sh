#!/usr/bin/env bash
# The one test command: installs what is missing, builds the host configurations (plain and with
# sanitizers), compiles the Windows sources with clang too, builds the Windows configuration, and
# runs every test (the Windows ones under Wine on a private Xvfb display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

jobs=$(nproc)
warnings=-DVANTOR_WARNINGS_AS_ERRORS=ON

# Every test gets 180 s (the presets' time-out) unless it carries a TIMEOUT of its own.
echo "== host build: rules, resource checks =="
cmake --preset native $warnings >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native

echo "== host build: rules and their tests with AddressSanitizer and UBSan =="
cmake --preset sanitize $warnings >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize

echo "== Windows sources with clang =="
bash scripts/clang-check.sh

echo "== Windows build =="
cmake --preset cross $warnings >/dev/null
cmake --build --preset cross -j "$jobs"

echo "== Windows tests under Wine =="
bash scripts/wine-ctest.sh build/cross
