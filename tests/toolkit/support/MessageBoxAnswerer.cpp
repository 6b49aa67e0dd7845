#include "MessageBoxAnswerer.h"

namespace VantorTest {

namespace {

// The box's text control, as the system's message box numbers it.
constexpr int messageTextId = 0xFFFF;

int currentAnswer = IDNO;
HWND pendingBox = nullptr;
UINT_PTR answerTimer = 0;
std::vector<MessageBoxAnswerer::Question> questions;

std::wstring TextOf(HWND window)
{
    wchar_t buffer[512] = {};
    ::GetWindowTextW(window, buffer, 512);
    return buffer;
}

// Runs from the box's own modal loop once the box is up and filled in.
void CALLBACK AnswerPendingBox(HWND, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(nullptr, answerTimer);
    answerTimer = 0;
    if (!pendingBox)
        return;
    questions.push_back(
        {TextOf(::GetDlgItem(pendingBox, messageTextId)), TextOf(pendingBox), ::GetWindow(pendingBox, GW_OWNER)});
    ::PostMessageW(pendingBox, WM_COMMAND, static_cast<WPARAM>(currentAnswer), 0);
    pendingBox = nullptr;
}

// At activation the box's text is not filled in yet: the answer waits for a thread timer.
LRESULT CALLBACK WatchForBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(window, className, 16);
        if (std::wstring(className) == L"#32770" && window != pendingBox) {
            pendingBox = window;
            answerTimer = ::SetTimer(nullptr, 0, 20, AnswerPendingBox);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int answer)
    : hook(::SetWindowsHookExW(WH_CBT, WatchForBoxes, nullptr, ::GetCurrentThreadId()))
{
    currentAnswer = answer;
    questions.clear();
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    ::UnhookWindowsHookEx(hook);
    if (answerTimer)
        ::KillTimer(nullptr, answerTimer);
    answerTimer = 0;
    pendingBox = nullptr;
}

void MessageBoxAnswerer::SetAnswer(int answer)
{
    currentAnswer = answer;
}

const std::vector<MessageBoxAnswerer::Question>& MessageBoxAnswerer::Questions() const
{
    return questions;
}

} // namespace VantorTest
