"""What the program may reach outside its window: reads the undefined symbols of the program's
own object files (static libraries or objects) with nm and fails, naming each one, on any
registry, file-writing, socket or internet function. The game's only ways out are its window,
its sound (PlaySoundW) and ShellExecuteW; reading its own resources needs none of these.

Usage: imports_test.py NM FILE...   (FILE: a static library or an object file)
"""

import re
import subprocess
import sys
from collections import defaultdict

# Whole-name patterns, matched after the __imp_ prefix of a DLL import is taken off.
FORBIDDEN = {
    "registry": [
        r"Reg(?!ister)[A-Z]\w*",  # advapi32; RegisterClassW and RegisterHotKey are user32
        r"SHReg\w+", r"SH(Get|Set|Delete|Query)Value\w*", r"SHDelete(Empty)?Key\w*", r"SHCopyKey\w*",
    ],
    "file writing": [
        r"CreateFile\w*", r"WriteFile\w*", r"CopyFile\w*", r"MoveFile\w*", r"DeleteFile\w*",
        r"CreateDirectory\w*", r"RemoveDirectory\w*", r"ReplaceFile\w*", r"SetFileAttributes\w*",
        r"SetEndOfFile", r"Create(HardLink|SymbolicLink)\w*", r"OpenFile", r"_l(creat|open|write)", r"_hwrite",
        r"Write(Private)?Profile\w*", r"SHFileOperation\w*", r"SHCreateDirectory\w*",
        # C runtime
        r"_?w?fopen(_s)?", r"_w?fsopen", r"_?w?freopen(_s)?", r"_?fdopen", r"_?fwrite(_nolock)?",
        r"_?w?s?open(_s)?", r"_?w?creat", r"_?write", r"_?w?(remove|rename|unlink|mkdir|rmdir)",
        r"_?w?tmpfile(_s)?",
        # C++ library: output file streams and the std::filesystem functions that change the disk
        r"_ZNSt\w*basic_o?fstream\w*",
        r"_ZNSt10filesystem\w*?\d+(create_director(y|ies)|create_(hard_link|symlink|directory_symlink)"
        r"|remove(_all)?|rename|copy(_file|_symlink)?|resize_file|permissions)E\w*",
    ],
    "sockets": [
        r"WSA\w+", r"socket", r"connect", r"bind", r"listen", r"accept", r"send(to)?", r"recv(from)?",
        r"closesocket", r"select", r"ioctlsocket", r"[gs]etsockopt", r"getaddrinfo", r"GetAddrInfo\w*",
        r"gethostby(name|addr)",
    ],
    "internet": [
        r"Internet\w+", r"Http\w+", r"Ftp\w+", r"Gopher\w+", r"WinHttp\w+", r"URL(Download|Open)\w*",
    ],
}
MATCHERS = [(kind, re.compile("|".join(f"(?:{p})" for p in patterns)))
            for kind, patterns in FORBIDDEN.items()]


def forbidden_kind(symbol):
    name = symbol[len("__imp_"):] if symbol.startswith("__imp_") else symbol
    for kind, matcher in MATCHERS:
        if matcher.fullmatch(name):
            return kind
    return None


def check_matchers():
    """The patterns themselves: a pattern that matched nothing would let everything through."""
    expected = {
        "__imp_RegSetValueExW": "registry", "__imp_RegOpenKeyExW": "registry", "__imp_SHSetValueW": "registry",
        "__imp_CreateFileW": "file writing", "__imp_WriteFile": "file writing", "fopen": "file writing",
        "__imp__wfopen": "file writing", "fwrite": "file writing", "__imp_freopen": "file writing",
        "_ZNSt14basic_ofstreamIcSt11char_traitsIcEEC1EPKcSt13_Ios_Openmode": "file writing",
        "_ZNSt10filesystem6removeERKNS_7__cxx114pathE": "file writing",
        "__imp_socket": "sockets", "__imp_connect": "sockets", "__imp_WSAStartup": "sockets",
        "__imp_InternetOpenW": "internet", "__imp_HttpSendRequestW": "internet", "__imp_WinHttpOpen": "internet",
        # What the game does use
        "__imp_RegisterClassW": None, "__imp_UnregisterClassW": None, "__imp_RegisterHotKey": None,
        "PlaySoundW": None, "__imp_ShellExecuteW": None, "__imp_LoadImageW": None, "__imp_CreateWindowExW": None,
        "__imp_CreateFontW": None, "__imp_SendMessageW": None, "__imp__time64": None, "memcpy": None,
        "_ZNSt10filesystem7__cxx114path15remove_filenameEv": None,
    }
    wrong = {symbol: (forbidden_kind(symbol), kind) for symbol, kind in expected.items()
             if forbidden_kind(symbol) != kind}
    for symbol, (got, want) in wrong.items():
        print(f"pattern error: {symbol} classified as {got}, expected {want}")
    return not wrong


def undefined_symbols(nm, path):
    """{member: set of undefined symbols} for every object in path (an archive or one object)."""
    output = subprocess.run([nm, "-A", "-P", path], check=True, capture_output=True, text=True).stdout
    members = defaultdict(set)
    for line in output.splitlines():
        # "lib.a[member.obj]: symbol T 0 0" or "file.obj: symbol U"
        where, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        member = where[where.index("[") + 1:-1] if where.endswith("]") else where
        symbols = members[member]  # an object that imports nothing is still counted
        if fields[1] == "U":
            symbols.add(fields[0])
    return members


def main(nm, paths):
    if not check_matchers():
        return 1
    for kind, patterns in FORBIDDEN.items():
        print(f"forbidden ({kind}): {' '.join(patterns)}")
    violations = []
    for path in paths:
        members = undefined_symbols(nm, path)
        if not members:
            print(f"{path}: no object files found")
            return 1
        symbols = set().union(*members.values())
        # C-named functions: the Windows API (with or without __imp_), the C runtime, the C++ ABI
        c_functions = sorted({s[len("__imp_"):] if s.startswith("__imp_") else s
                              for s in symbols if not s.startswith("_Z")})
        objects = ", ".join(sorted(members))
        print(f"{path}: {len(members)} object(s) ({objects}), {len(symbols)} undefined symbols, "
              f"{len(c_functions)} of them C functions: {' '.join(c_functions)}")
        for member, member_symbols in sorted(members.items()):
            for symbol in sorted(member_symbols):
                kind = forbidden_kind(symbol)
                if kind:
                    violations.append(f"{path}({member}) uses {symbol} ({kind})")
    for violation in violations:
        print("FORBIDDEN: " + violation)
    if violations:
        return 1
    print(f"no registry, file-writing, socket or internet function in {len(paths)} files")
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
