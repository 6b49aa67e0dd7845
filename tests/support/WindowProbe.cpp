// Looks at the running game from another process, for the tests that drive the built program:
// whether its window still answers a message within a second, what its score and bet labels
// read, whether it is enabled, where its client area lies on the screen, which window is in
// the foreground and which has the keyboard focus. Prints one line per fact ("responsive=1",
// "score=Punteggio: 100", ...) and exits with 1 when no game window is found.
// With "--move X Y" it first puts the window's top-left corner there, as a player dragging it
// back onto the screen would.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Labels {
    std::wstring score;
    std::wstring bet;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

BOOL CALLBACK FindGame(HWND window, LPARAM found)
{
    if (::IsWindowVisible(window) && TextOf(window).rfind(L"Vantor Poker - ", 0) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindLabels(HWND child, LPARAM labels)
{
    auto& found = *reinterpret_cast<Labels*>(labels);
    const std::wstring text = TextOf(child);
    if (text.rfind(L"Punteggio", 0) == 0)
        found.score = text;
    else if (text.rfind(L"Puntata", 0) == 0)
        found.bet = text;
    return TRUE;
}

void Print(const char* name, const std::wstring& value)
{
    std::string bytes;
    for (const wchar_t unit : value)
        bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    std::printf("%s=%s\n", name, bytes.c_str());
}

} // namespace

int main(int argumentCount, char** arguments)
{
    HWND game = nullptr;
    ::EnumWindows(FindGame, reinterpret_cast<LPARAM>(&game));
    if (!game) {
        std::printf("window=none\n");
        return 1;
    }
    if (argumentCount == 4 && std::string(arguments[1]) == "--move")
        ::SetWindowPos(game, nullptr, std::atoi(arguments[2]), std::atoi(arguments[3]), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DWORD_PTR result = 0;
    const bool answered =
        ::SendMessageTimeoutW(game, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result) != 0;
    std::printf("responsive=%d\n", answered ? 1 : 0);
    Labels labels;
    ::EnumChildWindows(game, FindLabels, reinterpret_cast<LPARAM>(&labels));
    Print("score", labels.score);
    Print("bet", labels.bet);
    std::printf("enabled=%d\n", ::IsWindowEnabled(game) ? 1 : 0);
    POINT origin{0, 0};
    ::ClientToScreen(game, &origin);
    std::printf("client=%ld,%ld\n", origin.x, origin.y);
    // The window in the foreground and the top-level window of the one with the keyboard focus.
    GUITHREADINFO input{};
    input.cbSize = sizeof(input);
    const HWND foreground = ::GetForegroundWindow();
    Print("foreground", foreground ? TextOf(foreground) : L"");
    const bool known = foreground && ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &input);
    Print("focus", known && input.hwndFocus ? TextOf(::GetAncestor(input.hwndFocus, GA_ROOT)) : L"");
    return 0;
}
