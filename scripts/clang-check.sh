#!/usr/bin/env bash
# Compiles every product source for Windows a second time, with clang against the same mingw-w64
# headers, warnings as errors. GCC accepts some code that other compilers (clang, MSVC) reject
# or warn about; this catches it before it reaches a Windows build. Nothing is linked.
# Usage: scripts/clang-check.sh [SOURCE...]   (default: game/, toolkit/ and tools/showcase/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

clang=${VANTOR_CLANG:-clang++}
# clang finds the mingw-w64 C headers by itself but not the C++ library headers of the GCC
# that builds the program (12-posix on Debian 12).
cxx_headers=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)/include/c++
for dir in "$cxx_headers" "$cxx_headers/x86_64-w64-mingw32"; do
    [ -d "$dir" ] || { echo "clang-check: $dir is missing (g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
done

if (($#)); then
    sources=("$@")
else
    sources=(game/*.cpp toolkit/*.cpp tools/showcase/*.cpp)
fi

# The toolkit's public definitions (toolkit/CMakeLists.txt), which every product target sees.
flags=(--target=x86_64-w64-mingw32 -std=c++17 -Wall -Wextra -Wpedantic -Werror
       -isystem "$cxx_headers" -isystem "$cxx_headers/x86_64-w64-mingw32"
       -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX
       -Igame -Itoolkit -Iresources)

echo "== clang ($("$clang" --version | head -n 1)): ${#sources[@]} sources for x86_64-w64-mingw32 =="
# One compiler per core; xargs's exit status says whether any of them failed, clang's
# diagnostics say where.
if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" "$clang" "${flags[@]}" -o /dev/null -c; then
    echo "clang-check: clang rejected or warned about the code above" >&2
    exit 1
fi
echo "clang-check: ${#sources[@]} sources compiled without a warning"
