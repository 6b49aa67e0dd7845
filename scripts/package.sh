#!/usr/bin/env bash
# Builds the Windows release and packs what a player downloads: dist/VantorPoker-<version>-win64.zip
# (VantorPoker.exe and the how-to-play texts, Italian and English) and its SHA-256 beside it.
# The same sources and commit give the same zip, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Only what this build and the zip need: no Wine, no host compiler, no test tools.
bash scripts/install-deps.sh --package

version=$(sed -n 's/^project(VantorPoker VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package.sh: no version in CMakeLists.txt" >&2; exit 1; }
# The exe's version block is written by hand: a zip named for one version must not hold another.
if ! grep -Eq "VALUE \"FileVersion\", +\"${version//./\\.}\"" resources/VantorPoker.rc; then
    echo "package.sh: resources/VantorPoker.rc does not say FileVersion $version" >&2
    exit 1
fi

build=build/release
# No link time stamp in the exe, so that a rebuild gives the same file.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DVANTOR_BUILD_TESTS=OFF -DVANTOR_WARNINGS_AS_ERRORS=ON \
      -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp >/dev/null
cmake --build "$build" --target VantorPoker -j "$(nproc)"
exe=$build/game/VantorPoker.exe

# A player gets one file: every DLL it loads must come with Windows, none from the toolchain
# (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll).
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'PE32+' <<<"$headers" || { echo "package.sh: $exe is not a 64-bit Windows program" >&2; exit 1; }
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
if grep -i '^lib' <<<"$dlls"; then
    echo "package.sh: $exe needs the DLLs above beside it" >&2
    exit 1
fi
echo "VantorPoker.exe loads only Windows' own DLLs: $(tr '\n' ' ' <<<"$dlls")"

# Entry times: the commit's, else a fixed date; never the time of the build.
stamp=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
stamp=${stamp:-315532800}

mkdir -p dist
zip=VantorPoker-$version-win64.zip
/usr/bin/python3 - "$exe" "dist/$zip" "$version" "$stamp" <<'EOF'
import sys, time, zipfile

exe, target, version, stamp = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
date_time = time.gmtime(max(stamp, 315532800))[:6]  # a zip cannot say anything before 1980


def entry(name):
    info = zipfile.ZipInfo(name, date_time)
    info.create_system = 0        # MS-DOS: the same attributes whoever builds it
    info.external_attr = 0x20     # "archive"
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def text(path):
    # Notepad on any Windows: CRLF line ends and a UTF-8 mark for the accented letters.
    with open(path, encoding="utf-8") as source:
        body = source.read().replace("@VERSION@", version)
    return "\ufeff".encode() + body.replace("\r\n", "\n").replace("\n", "\r\n").encode()


with open(exe, "rb") as program:
    files = [("VantorPoker.exe", program.read()),
             ("LEGGIMI.txt", text("packaging/LEGGIMI.txt")),
             ("README.txt", text("packaging/README.txt"))]
with zipfile.ZipFile(target, "w") as archive:
    for name, data in files:
        archive.writestr(entry(name), data, compresslevel=9)
EOF
(cd dist && sha256sum "$zip" >"$zip.sha256")

/usr/bin/python3 -m zipfile -l "dist/$zip"
echo "dist/$zip: $(cut -d' ' -f1 "dist/$zip.sha256") (dist/$zip.sha256)"
