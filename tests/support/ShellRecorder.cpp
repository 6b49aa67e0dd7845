// Stands in for the browser and the mail program in the test prefix: the prefix's "open"
// commands for http, https and mailto start this program with the address, and it appends
// the address, as one UTF-8 line, to the file named by VANTOR_SHELL_LOG (or, without it, to
// shell-log.txt beside itself). Nothing is ever opened.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::wstring LogPath()
{
    wchar_t path[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"VANTOR_SHELL_LOG", path, MAX_PATH) > 0)
        return path;
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring beside = path;
    return beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"shell-log.txt";
}

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const std::string line = Utf8(count > 1 && arguments ? arguments[1] : L"") + "\n";
    ::LocalFree(arguments);

    HANDLE log = ::CreateFileW(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    ::WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(log);
    return 0;
}
