// Answers the message boxes a test provokes, as a user would, and notes what they asked.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace VantorTest {

// While it lives, every message box this thread opens is answered with the given button
// (IDYES, IDNO, IDCANCEL) once its text is filled in, and its text, caption and owner are noted.
class MessageBoxAnswerer {
public:
    struct Question {
        std::wstring text;
        std::wstring caption;
        HWND owner;
    };

    explicit MessageBoxAnswerer(int answer);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Changes the answer for the boxes still to come.
    void SetAnswer(int answer);
    const std::vector<Question>& Questions() const;

private:
    HHOOK hook;
};

} // namespace VantorTest
