// What the shell was asked to open, as the test prefix's recorder writes it down.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace VantorTest {

// Points the recorder at a fresh log file for as long as it lives (through VANTOR_SHELL_LOG,
// which the programs this process starts inherit).
class ShellLog {
public:
    ShellLog();
    ~ShellLog();
    ShellLog(const ShellLog&) = delete;
    ShellLog& operator=(const ShellLog&) = delete;

    // The addresses recorded so far, waiting up to `timeout` ms for at least `count` of them
    // (the recorder runs as a process of its own).
    std::vector<std::string> WaitForEntries(std::size_t count, DWORD timeout = 10000) const;

private:
    std::wstring path;
};

} // namespace VantorTest
