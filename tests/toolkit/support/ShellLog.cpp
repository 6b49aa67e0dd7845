/*
 * Creates a fresh, empty temporary file, publishes its path in VANTOR_SHELL_LOG for child
 * processes to inherit, and polls that file for lines. The destructor clears the variable and
 * deletes the file.
 */
#include "ShellLog.h"

#include <filesystem>
#include <fstream>

namespace VantorTest {

namespace {

std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list.
    std::ifstream log{std::filesystem::path(path)};
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

ShellLog::ShellLog()
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t file[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"vsl", 0, file); // creates the file, empty
    path = file;
    ::SetEnvironmentVariableW(L"VANTOR_SHELL_LOG", path.c_str());
}

ShellLog::~ShellLog()
{
    ::SetEnvironmentVariableW(L"VANTOR_SHELL_LOG", nullptr);
    ::DeleteFileW(path.c_str());
}

std::vector<std::string> ShellLog::WaitForEntries(std::size_t count, DWORD timeout) const
{
    const ULONGLONG end = ::GetTickCount64() + timeout;
    std::vector<std::string> lines = ReadLines(path);
    // The whole file is read again every 20 ms; on timeout the shorter list is returned, so
    // callers must check its size.
    while (lines.size() < count && ::GetTickCount64() < end) {
        ::Sleep(20);
        lines = ReadLines(path);
    }
    return lines;
}

} // namespace VantorTest
