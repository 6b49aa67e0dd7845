#!/usr/bin/env bash
# Benchmarks of the game against baseline programs measured in the same run, under Wine on a
# private Xvfb display (the tests' set-up). Builds what it needs in build/bench (Windows) and
# build/bench-native (the host's rules benchmark), then prints every figure.
# Usage: scripts/bench.sh [driver options, e.g. --only startup --startup-rounds 5; see bench/run_bench.py --help]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
native=$root/build/bench-native
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"

echo "== building the benchmark programs in build/bench and build/bench-native =="
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVANTOR_WARNINGS_AS_ERRORS=ON -DVANTOR_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs" \
    --target bench_bare bench_outline bench_game bench_hint bench_trainer VantorPoker wine_keepalive shell_recorder
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DVANTOR_WARNINGS_AS_ERRORS=ON \
    -DVANTOR_BUILD_BENCHMARKS=ON -DVANTOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target rules_benchmark strategy_benchmark

echo "== measuring under Wine (about 35 minutes with the default rounds) =="
source "$root/scripts/wine-env.sh"
vantor_wine_session "$build"
/usr/bin/python3 "$root/bench/run_bench.py" --build "$build" --rules "$native/bench/rules_benchmark" \
    --strategy "$native/bench/strategy_benchmark" --wine "$VANTOR_WINE64" --wineserver-pid "$vantor_wineserver_pid" "$@"
