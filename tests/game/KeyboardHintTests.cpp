// Keyboard play and the hint through the real FormMain: keys pressed as real input and taken
// from the queue as the game's message loop takes them (the key preview first), the hint from
// its menu item and its key, its greying in every phase, and the table a mouse player sees.
#include "GameFixture.h"
#include "MessageBoxAnswerer.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "Strategy.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

// Seeds of first hands where the best hold is not the one the deal's combination makes.
constexpr std::uint32_t seedPairAndFourToAFlush = 69;     // 19 20 6 25 26: the two sixes, four hearts
constexpr std::uint32_t seedPairAndFourToARoyal = 65176;  // 13 11 12 37 10: the two kings, K Q J 10 of clubs
constexpr std::uint32_t seedFourToAStraight = 10;         // 15 11 35 12 10: nothing dealt
constexpr std::uint32_t seedOneCardWorthKeeping = 2;      // 3 20 47 38 31: nothing dealt

// The key down messages the thread has taken, in order: WM_KEYDOWN, or WM_SYSKEYDOWN when no
// window had the focus.
std::vector<UINT> keyMessages;
// Presses and releases of each key the thread has taken from its queue, whichever loop took
// them (the game's, or a modal box's own).
std::map<WPARAM, int> keyDownsTaken;
std::map<WPARAM, int> keyUpsTaken;

LRESULT CALLBACK NoteKeyMessage(int code, WPARAM removal, LPARAM taken)
{
    const auto* message = reinterpret_cast<const MSG*>(taken);
    if (code == HC_ACTION && removal == PM_REMOVE) {
        if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) {
            keyMessages.push_back(message->message);
            ++keyDownsTaken[message->wParam];
        } else if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) {
            ++keyUpsTaken[message->wParam];
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, taken);
}

// What RunMessageLoop does with each message, for whatever is queued now.
void DispatchAsTheGameLoop()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue; // left by an earlier test's main window
        if (PreviewKey(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

std::vector<bool> HeldPositions(const MyGame::HoldValue& hold)
{
    return std::vector<bool>(hold.held.begin(), hold.held.end());
}

// Everything a player sees of a hand, and its state behind it.
struct TableState {
    std::vector<std::string> cards;
    std::vector<bool> holds;
    std::vector<bool> holdsEnabled;
    std::vector<std::string> marks;
    std::string message;
    std::string play;
    std::string score;
    bool playPending;
    bool awaitingDraw;

    bool operator==(const TableState& other) const
    {
        return cards == other.cards && holds == other.holds && holdsEnabled == other.holdsEnabled &&
               marks == other.marks && message == other.message && play == other.play && score == other.score &&
               playPending == other.playPending && awaitingDraw == other.awaitingDraw;
    }
};

void PrintTo(const TableState& state, std::ostream* out)
{
    *out << "{cards";
    for (const auto& card : state.cards)
        *out << " " << card;
    *out << ", holds";
    for (bool held : state.holds)
        *out << " " << held;
    *out << ", message \"" << state.message << "\", " << state.play << ", " << state.score << ", pending "
         << state.playPending << ", awaiting draw " << state.awaitingDraw << "}";
}

TableState StateOf(const MyGame::FormMain& game)
{
    TableState state{};
    for (int k = 0; k < MyGame::tableCards; ++k) {
        state.cards.push_back(game.cardViews[k]->tag);
        state.holds.push_back(game.holdCells[k]->tag == "1");
        state.holdsEnabled.push_back(::IsWindowEnabled(game.holdCells[k]->windowHandle) != FALSE);
        state.marks.push_back(game.markCells[k]->GetText());
    }
    state.message = game.messageCell->GetText();
    state.play = game.playButton->GetText() + (::IsWindowEnabled(game.playButton->windowHandle) ? "" : " (off)");
    state.score = game.scoreLabel->GetText();
    state.playPending = game.playPending;
    state.awaitingDraw = game.awaitingDraw;
    return state;
}

// The hint's text for a value: two decimals, the point turned into a comma.
std::string ExpectedHint(double expectedWin)
{
    char number[32];
    std::snprintf(number, sizeof(number), "%.2f", expectedWin);
    std::string text = number;
    text[text.find('.')] = ',';
    return "In media vinci " + text + " volte la puntata";
}

} // namespace

class KeyboardTest : public GameTest {
protected:
    HHOOK keyWatch = ::SetWindowsHookExW(WH_GETMESSAGE, NoteKeyMessage, nullptr, ::GetCurrentThreadId());

    ~KeyboardTest() override { ::UnhookWindowsHookEx(keyWatch); }

    // Presses and releases a key as real keyboard input (with a modifier such as VK_CONTROL or
    // VK_SHIFT held when asked) and takes the messages from the queue as the game's loop does,
    // until the thread has taken the releases.
    void PressKey(WORD key, WORD modifier = 0)
    {
        const int releasesBefore = keyUpsTaken[key];
        const int modifierReleasesBefore = keyUpsTaken[modifier];
        std::vector<INPUT> strokes;
        const auto stroke = [&strokes](WORD virtualKey, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = virtualKey;
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            strokes.push_back(input);
        };
        if (modifier)
            stroke(modifier, false);
        stroke(key, false);
        stroke(key, true);
        if (modifier)
            stroke(modifier, true);
        ::SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
        const ULONGLONG giveUp = ::GetTickCount64() + 5000;
        while (keyUpsTaken[key] == releasesBefore || (modifier && keyUpsTaken[modifier] == modifierReleasesBefore)) {
            if (::GetTickCount64() > giveUp) {
                ADD_FAILURE() << "key " << key << " never reached the thread";
                return;
            }
            DispatchAsTheGameLoop();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        DispatchAsTheGameLoop();
    }

    // The phase the play key started, through its reveal, on the test's clock.
    void FinishPhase()
    {
        Tick();
        AdvanceClock(1001);
        Tick();
        Tick();
    }

    // Deals the first hand with the play key.
    void DealWithKeys(std::uint32_t seed)
    {
        StartGame(seed);
        keyMessages.clear();
        PressKey(VK_RETURN);
        ASSERT_TRUE(game->playPending) << "Enter deals";
        FinishPhase();
        ASSERT_TRUE(game->awaitingDraw);
    }

    // The hint chosen from the menu: the command the menu sends for its item.
    void ChooseHint()
    {
        ::SendMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(game->hintItem->id, 0), 0);
    }

    bool HintGreyed() const
    {
        const HMENU help = ::GetSubMenu(::GetMenu(game->windowHandle), 2); // after the added "&Gioco"
        const UINT state = ::GetMenuState(help, static_cast<UINT>(game->hintItem->id), MF_BYCOMMAND);
        EXPECT_NE(state, static_cast<UINT>(-1)) << "the hint's item is in the \"?\" menu";
        return (state & MF_GRAYED) != 0;
    }

    void ExpectHoldColours()
    {
        for (int k = 0; k < MyGame::tableCards; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(ClientPixel(game->holdCells[k]->windowHandle, 5, 5), Holds()[k] ? red : yellow);
        }
    }
};

TEST_F(KeyboardTest, AWholeHandFromTheKeyboardEndsAsTheSameHandPlayedWithClicks)
{
    // Enter deals, 1 holds the first card, keypad 3 releases the dealt two there, Enter draws;
    // then the same hand with clicks.
    DealWithKeys(seedPairOfTwos);
    ASSERT_EQ(Holds(), std::vector<bool>({false, false, true, true, false}));
    PressKey('1');
    PressKey(VK_NUMPAD3);
    EXPECT_EQ(Holds(), std::vector<bool>({true, false, false, true, false}));
    ExpectHoldColours();
    PressKey(VK_RETURN);
    EXPECT_TRUE(game->playPending) << "Enter draws";
    FinishPhase();
    const TableState byKeys = StateOf(*game);
    EXPECT_FALSE(byKeys.awaitingDraw);
    EXPECT_EQ(byKeys.play, "GIOCA");
    EXPECT_FALSE(byKeys.message.empty());
    TearDown();

    StartGame(seedPairOfTwos);
    Click(*game->playButton);
    FinishPhase();
    ToggleHold(0);
    ToggleHold(2);
    Click(*game->playButton);
    FinishPhase();
    EXPECT_EQ(StateOf(*game), byKeys);
}

TEST_F(KeyboardTest, EachHoldKeyTogglesItsOwnCellOnly)
{
    DealWithKeys(seedNothing);
    const std::vector<bool> dealt = Holds();
    for (int k = 0; k < MyGame::tableCards; ++k) {
        for (const WORD key : {static_cast<WORD>('1' + k), static_cast<WORD>(VK_NUMPAD1 + k)}) {
            SCOPED_TRACE(key);
            std::vector<bool> expected = dealt;
            expected[k] = !expected[k];
            PressKey(key);
            EXPECT_EQ(Holds(), expected);
            ExpectHoldColours();
            PressKey(key);
            EXPECT_EQ(Holds(), dealt);
        }
    }
    // Neighbours of the hold keys, and the hold keys with Ctrl, do nothing.
    for (const WORD key : {static_cast<WORD>('0'), static_cast<WORD>('6'), static_cast<WORD>(VK_NUMPAD0),
                           static_cast<WORD>(VK_NUMPAD6)}) {
        SCOPED_TRACE(key);
        PressKey(key);
        EXPECT_EQ(Holds(), dealt);
    }
    PressKey('1', VK_CONTROL);
    EXPECT_EQ(Holds(), dealt) << "Ctrl+1";
}

TEST_F(KeyboardTest, KeysDoNothingOutsideTheirTime)
{
    const std::vector<WORD> playKeys = {'1', '2', '3', '4', '5', VK_NUMPAD1, VK_NUMPAD5, 'C'};
    const auto pressAll = [&](bool withEnter) {
        for (WORD key : playKeys)
            PressKey(key);
        if (withEnter)
            PressKey(VK_RETURN);
    };
    StartGame(seedPairOfTwos);
    const TableState idle = StateOf(*game);
    pressAll(false);
    EXPECT_EQ(StateOf(*game), idle) << "before the deal";

    PressKey(VK_RETURN);
    Tick();
    const TableState dealing = StateOf(*game);
    pressAll(true);
    EXPECT_EQ(StateOf(*game), dealing) << "cards face down for the deal";

    AdvanceClock(1001);
    Tick();
    Tick();
    PressKey(VK_RETURN);
    Tick();
    const TableState drawing = StateOf(*game);
    pressAll(true);
    EXPECT_EQ(StateOf(*game), drawing) << "cards face down for the draw";

    AdvanceClock(1001);
    Tick();
    Tick();
    const TableState settled = StateOf(*game);
    pressAll(false);
    EXPECT_EQ(StateOf(*game), settled) << "after the draw";
}

TEST_F(KeyboardTest, KeysReachTheGameWhicheverWindowHasTheFocus)
{
    // The slider takes the focus only before the deal: Enter deals from there.
    StartGame(seedNothing);
    game->betSlider->Focus();
    ASSERT_EQ(::GetFocus(), game->betSlider->windowHandle);
    PressKey(VK_RETURN);
    EXPECT_TRUE(game->playPending) << "Enter from the slider";
    TearDown();

    DealWithKeys(seedNothing);
    struct Row {
        const char* name;
        HWND focus;
        UINT expectedMessage;
    };
    const Row rows[] = {
        {"Info", game->infoButton->windowHandle, WM_KEYDOWN},
        {"Chiudi", game->closeButton->windowHandle, WM_KEYDOWN},
        {"Rilancia", game->playButton->windowHandle, WM_KEYDOWN},
        {"the table itself", game->windowHandle, WM_KEYDOWN},
        {"no window: system keys", nullptr, WM_SYSKEYDOWN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::SetFocus(row.focus);
        ASSERT_EQ(::GetFocus(), row.focus);
        const std::vector<bool> before = Holds();
        keyMessages.clear();
        PressKey('2');
        ASSERT_EQ(keyMessages.size(), 1u);
        EXPECT_EQ(keyMessages[0], row.expectedMessage);
        EXPECT_NE(Holds()[1], before[1]);
        EXPECT_EQ(::GetFocus(), row.focus) << "the key moved no focus";
    }
    // Enter with no focus draws, as after a click on the play button.
    ::SetFocus(nullptr);
    PressKey(VK_RETURN);
    EXPECT_TRUE(game->playPending);
}

TEST_F(KeyboardTest, TabSpaceAndTheSliderKeysKeepTheirMeaning)
{
    StartGame(seedNothing);
    game->infoButton->Focus();
    PressKey(VK_TAB);
    EXPECT_EQ(::GetFocus(), game->closeButton->windowHandle) << "Tab";
    PressKey(VK_TAB);
    EXPECT_EQ(::GetFocus(), game->betSlider->windowHandle);
    PressKey(VK_RIGHT);
    EXPECT_EQ(::SendMessageW(game->betSlider->windowHandle, TBM_GETPOS, 0, 0), 2) << "the slider's arrow key";
    EXPECT_EQ(game->betLabel->GetText(), "Puntata: 2");
    game->infoButton->Focus();
    PressKey(VK_SPACE);
    EXPECT_NE(game->aboutForm, nullptr) << "Space on the focused Info button clicks it";
    EXPECT_FALSE(game->playPending);
}

TEST_F(KeyboardTest, HandAfterHandFromTheKeyboardWithTheBetChangedBetweenThem)
{
    // As a player without a mouse: Tab to the slider, an arrow for the bet, Enter to deal and
    // Enter to draw; then the same again, hand after hand. Each phase disables the focused
    // control; its end must give the focus back, or Tab and the arrows find nothing.
    StartGame(seedNothing);
    const HWND slider = game->betSlider->windowHandle;
    const auto tabToTheSlider = [&] {
        for (int presses = 0; presses < 8 && ::GetFocus() != slider; ++presses)
            PressKey(VK_TAB);
        return ::GetFocus() == slider;
    };
    for (int hand = 0; hand < 3; ++hand) {
        SCOPED_TRACE(testing::Message() << "hand " << hand);
        ASSERT_TRUE(tabToTheSlider()) << "Tab never reaches the slider; the focus is on " << ::GetFocus();
        PressKey(VK_RIGHT);
        EXPECT_EQ(game->GetBet(), hand + 2) << "the slider's arrow key";
        PressKey(VK_RETURN);
        ASSERT_TRUE(game->playPending) << "Enter deals";
        FinishPhase();
        EXPECT_EQ(::GetFocus(), game->playButton->windowHandle) << "after the deal: the slider is off";
        PressKey(VK_RETURN);
        ASSERT_TRUE(game->playPending) << "Enter draws";
        FinishPhase();
        ASSERT_FALSE(game->awaitingDraw);
        EXPECT_EQ(::GetFocus(), game->playButton->windowHandle) << "after the draw: back where it was";
    }
    // Space on the focused play button deals as well.
    PressKey(VK_SPACE);
    EXPECT_TRUE(game->playPending) << "Space on the play button";
}

TEST_F(KeyboardTest, TabFindsTheControlsWhenNoWindowHasTheFocus)
{
    // Keys then arrive as system keys at the game window; Tab takes the first tab stop and
    // Shift+Tab the last, whichever way the key comes.
    StartGame(seedNothing);
    struct Row {
        const char* name;
        HWND focus;
        UINT expectedMessage;
    };
    const Row rows[] = {
        {"no window", nullptr, WM_SYSKEYDOWN},
        {"the table itself", game->windowHandle, WM_KEYDOWN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool backwards : {false, true}) {
            ::SetFocus(row.focus);
            ASSERT_EQ(::GetFocus(), row.focus);
            keyMessages.clear();
            PressKey(VK_TAB, backwards ? VK_SHIFT : 0);
            ASSERT_FALSE(keyMessages.empty());
            EXPECT_EQ(keyMessages.back(), row.expectedMessage);
            const HWND first = ::GetNextDlgTabItem(game->windowHandle, nullptr, FALSE);
            const HWND expected = backwards ? ::GetNextDlgTabItem(game->windowHandle, first, TRUE) : first;
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(::GetFocus(), expected) << (backwards ? "Shift+Tab" : "Tab");
        }
    }
}

TEST_F(KeyboardTest, TheHintsMessageGoesOnceTheHoldsChange)
{
    // The message tells what the hint's hold is worth; once a key or a click changes the holds
    // it would speak of holds no longer on the table.
    DealWithKeys(seedNothing);
    struct Row {
        const char* name;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"a hold key", [&] { PressKey('1'); }},
        {"a keypad hold key", [&] { PressKey(VK_NUMPAD2); }},
        {"a click on a cell", [&] { ToggleHold(4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PressKey('C');
        ASSERT_EQ(Message().rfind("In media vinci ", 0), 0u) << Message();
        PressKey('C');
        EXPECT_EQ(Message().rfind("In media vinci ", 0), 0u) << "a second hint changes no hold";
        row.change();
        EXPECT_EQ(Message(), "");
    }
    // A change of the holds with no hint on show leaves the message alone.
    PressKey('3');
    EXPECT_EQ(Message(), "");
}

TEST_F(KeyboardTest, NothingWhileTheAboutBoxIsUp)
{
    DealWithKeys(seedPairOfTwos);
    Click(*game->infoButton);
    ASSERT_NE(game->aboutForm, nullptr);
    const TableState behind = StateOf(*game);
    for (WORD key : {static_cast<WORD>('1'), static_cast<WORD>(VK_NUMPAD4), static_cast<WORD>('C')})
        PressKey(key);
    EXPECT_EQ(StateOf(*game), behind);
    PressKey(VK_RETURN);
    EXPECT_EQ(StateOf(*game), behind) << "Enter";
}

TEST_F(KeyboardTest, NothingWhileTheExitQuestionIsUp)
{
    DealWithKeys(seedPairOfTwos);
    const TableState behind = StateOf(*game);
    // Keys pressed once the question is up reach its own loop before the answer, No, comes.
    static const WORD keys[] = {'1', 'C'};
    int pressesBefore[2];
    for (int i = 0; i < 2; ++i)
        pressesBefore[i] = keyDownsTaken[keys[i]];
    struct PressOnQuestion {
        static LRESULT CALLBACK Hook(int code, WPARAM window, LPARAM lParam)
        {
            wchar_t className[16] = {};
            if (code == HCBT_ACTIVATE && ::GetClassNameW(reinterpret_cast<HWND>(window), className, 16) &&
                std::wstring(className) == L"#32770") {
                for (WORD key : keys) {
                    INPUT strokes[2] = {};
                    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
                    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
                    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
                    ::SendInput(2, strokes, sizeof(INPUT));
                }
            }
            return ::CallNextHookEx(nullptr, code, window, lParam);
        }
    };
    MessageBoxAnswerer answerer(IDNO);
    const HHOOK hook = ::SetWindowsHookExW(WH_CBT, PressOnQuestion::Hook, nullptr, ::GetCurrentThreadId());
    ::SendMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(game->exitItem->id, 0), 0);
    ::UnhookWindowsHookEx(hook);
    ASSERT_EQ(answerer.Questions().size(), 1u);
    DispatchAsTheGameLoop();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(keyDownsTaken[keys[i]], pressesBefore[i] + 1) << "the question took key " << keys[i];
    EXPECT_EQ(StateOf(*game), behind);
}

TEST_F(KeyboardTest, TheHintHoldsTheBestHoldAndTellsItsWorth)
{
    struct Row {
        const char* name;
        std::uint32_t seed;
    };
    const Row rows[] = {
        {"nothing: two cards worth keeping", seedNothing},
        {"nothing: one card worth keeping", seedOneCardWorthKeeping},
        {"nothing: four to a straight", seedFourToAStraight},
        {"a low pair against four to a flush", seedPairAndFourToAFlush},
        {"a pair against four to a royal flush", seedPairAndFourToARoyal},
        {"a pair of twos", seedPairOfTwos},
        {"two pair", seedTwoPair},
        {"a pat straight", seedStraight},
        {"a pat royal flush", seedRoyalFlush},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DealWithKeys(row.seed);
        MyGame::Hand dealt{};
        for (int k = 0; k < MyGame::tableCards; ++k)
            dealt[k] = TableCodes()[k];
        const MyGame::HoldValue best = MyGame::AnalyseHolds(dealt).front();
        // From the dealt holds, and again from every card held: the hint sets each cell.
        ChooseHint();
        EXPECT_EQ(Holds(), HeldPositions(best));
        ExpectHoldColours();
        EXPECT_EQ(Message(), ExpectedHint(best.expectedWin));
        for (int k = 0; k < MyGame::tableCards; ++k) {
            if (!Holds()[k])
                ToggleHold(k);
        }
        PressKey('C');
        EXPECT_EQ(Holds(), HeldPositions(best)) << "the hint key";
        EXPECT_EQ(Message(), ExpectedHint(best.expectedWin));
        // The draw keeps what the hint held.
        const std::vector<MyGame::CardCode> before = TableCodes();
        PressKey(VK_RETURN);
        FinishPhase();
        for (int k = 0; k < MyGame::tableCards; ++k) {
            if (best.held[k]) {
                EXPECT_EQ(TableCodes()[k], before[k]) << k;
            }
        }
        TearDown();
    }
}

TEST_F(KeyboardTest, TheHintsTextFitsTheMessageCell)
{
    StartGame(seedNothing);
    EXPECT_EQ(MyGame::HintMessage(1.0), "In media vinci 1,00 volte la puntata");
    EXPECT_EQ(MyGame::HintMessage(0.0), "In media vinci 0,00 volte la puntata");
    EXPECT_EQ(MyGame::HintMessage(2.619981), "In media vinci 2,62 volte la puntata");
    EXPECT_EQ(MyGame::HintMessage(0.994), "In media vinci 0,99 volte la puntata");
    EXPECT_EQ(MyGame::HintMessage(0.996), "In media vinci 1,00 volte la puntata") << "rounded, not cut";
    EXPECT_EQ(MyGame::HintMessage(12.574468), "In media vinci 12,57 volte la puntata");
    // The longest text, a pat royal flush, within the cell's width.
    RECT cell{};
    ::GetClientRect(game->messageCell->windowHandle, &cell);
    const std::string longest = MyGame::HintMessage(250.0);
    EXPECT_EQ(longest, "In media vinci 250,00 volte la puntata");
    EXPECT_LE(TextWidth(game->messageCell.get(), WidenText(longest)), cell.right);
}

TEST_F(KeyboardTest, TheHintIsGreyAndDoesNothingExceptWhileTheHoldsAreOffered)
{
    StartGame(seedPairAndFourToAFlush);
    const auto expectNoHint = [this](const char* phase) {
        SCOPED_TRACE(phase);
        EXPECT_TRUE(HintGreyed());
        const TableState before = StateOf(*game);
        ChooseHint();
        PressKey('C');
        EXPECT_EQ(StateOf(*game), before);
    };
    expectNoHint("before the first deal");
    Click(*game->playButton);
    Tick();
    expectNoHint("dealing");
    AdvanceClock(1001);
    Tick();
    EXPECT_FALSE(HintGreyed()) << "holds offered";
    Click(*game->playButton);
    Tick();
    expectNoHint("drawing");
    AdvanceClock(1001);
    Tick();
    Tick();
    expectNoHint("after the draw");
    Click(*game->playButton);
    FinishPhase();
    EXPECT_FALSE(HintGreyed()) << "holds offered in the second hand";
}

TEST_F(KeyboardTest, TheHintsItemComesAfterEveryElementOfTheTable)
{
    StartGame(seedNothing);
    const HMENU help = ::GetSubMenu(::GetMenu(game->windowHandle), 2); // after the added "&Gioco"
    ASSERT_EQ(::GetMenuItemCount(help), 3);
    wchar_t text[32] = {};
    ::GetMenuStringW(help, 2, text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"&Consiglio\tC");
    EXPECT_EQ(::GetMenuItemID(help, 2), static_cast<UINT>(game->hintItem->id));
    // Made after every element of the table: only the menu "&Gioco" and its entries, added
    // later, follow.
    const auto hint = std::find(elementRegistry.begin(), elementRegistry.end(), game->hintItem.get());
    ASSERT_NE(hint, elementRegistry.end());
    ASSERT_NE(hint + 1, elementRegistry.end());
    EXPECT_EQ(*(hint + 1), game->gameMenu.get());
    for (auto later = hint + 1; later != elementRegistry.end(); ++later) {
        const GUIElement* up = *later;
        while (up && up != game->gameMenu.get())
            up = up->parent;
        EXPECT_EQ(up, game->gameMenu.get()) << (*later)->kind << " made after the hint's item";
    }
    for (GUIElement* element : elementRegistry) {
        if (element != game->hintItem.get() && element->parent == game.get()) {
            EXPECT_LT(element->id, game->hintItem->id) << element->kind;
        }
    }
    EXPECT_GT(game->hintItem->id, game->timer->id);
    // A mouse player's deal shows no hint.
    Click(*game->playButton);
    FinishPhase();
    EXPECT_EQ(Message(), "");
}
