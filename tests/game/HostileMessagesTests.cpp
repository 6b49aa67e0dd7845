// Unexpected and hostile messages sent to the live game window and its children: unknown
// command, timer and notice ids, scroll messages from nowhere with every code, owner drawing
// asked for controls that are not buttons, wheel turns, storms of colour requests and a second
// creation message. Nothing may crash, change the game or leave a GDI object behind.
#include "Census.h"
#include "GameFixture.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

// Everything a player could see of the game, and the hand state behind it.
std::vector<std::string> Snapshot(const MyGame::FormMain& game)
{
    std::vector<std::string> state = {
        game.scoreLabel->text.empty() ? "" : NarrowText(game.scoreLabel->text),
        NarrowText(game.betLabel->text),
        NarrowText(game.playButton->text),
        NarrowText(game.messageCell->text),
        std::to_string(game.playPending) + std::to_string(game.awaitingDraw) + std::to_string(game.deck.size()),
        std::to_string(::IsWindowEnabled(game.playButton->windowHandle)) +
            std::to_string(::IsWindowEnabled(game.betSlider->windowHandle)) +
            std::to_string(::IsWindowEnabled(game.windowHandle)),
        std::to_string(::SendMessageW(game.betSlider->windowHandle, TBM_GETPOS, 0, 0)),
        game.aboutForm ? "about box" : "no about box",
    };
    for (int k = 0; k < MyGame::tableCards; ++k) {
        state.push_back(game.cardViews[k]->tag + "@" + std::to_string(game.cardViews[k]->column) + "," +
                        std::to_string(game.cardViews[k]->row));
        state.push_back(game.holdCells[k]->tag + std::to_string(game.holdCells[k]->backColor) +
                        std::to_string(::IsWindowEnabled(game.holdCells[k]->windowHandle)));
        state.push_back(NarrowText(game.markCells[k]->text));
    }
    return state;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(child);
    return TRUE;
}

// Every kind of unexpected message, to the main window and each of its children.
void SendHostileMessages(HWND main, const std::vector<HWND>& children, HWND trackbar)
{
    const HWND stranger = ::GetDesktopWindow(); // a window the game has no element for
    const WPARAM unknownIds[] = {0, 0x7FFF, 0xFFFE, 0xFFFF};
    const WORD noticeCodes[] = {0, 1, 2, 0x300, 0xFFFF};
    std::vector<HWND> targets = children;
    targets.push_back(main);
    HDC dc = ::GetDC(main);
    const auto askToDraw = [&](UINT controlId, HWND control) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = controlId;
        item.hwndItem = control;
        item.hDC = dc;
        item.rcItem = {0, 0, 10, 10};
        ::SendMessageW(main, WM_DRAWITEM, controlId, reinterpret_cast<LPARAM>(&item));
    };
    for (const HWND target : targets) {
        for (const WPARAM id : unknownIds) {
            for (const WORD notice : noticeCodes) {
                ::SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, notice), 0);
                ::SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, notice), reinterpret_cast<LPARAM>(stranger));
            }
            ::SendMessageW(target, WM_TIMER, id, 0);
            NMHDR header{target, id, static_cast<UINT>(-1234)};
            ::SendMessageW(target, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
            askToDraw(static_cast<UINT>(id), target);
        }
        // Owner drawing asked for every control that is not a button.
        const auto controlId = static_cast<UINT>(::GetDlgCtrlID(target));
        if (!dynamic_cast<Button*>(FindElementById(static_cast<std::int32_t>(controlId))))
            askToDraw(controlId, target);
        if (target == trackbar)
            continue; // the trackbar's own wheel and scroll handling are a player's moves
        for (int code = 0; code <= 9; ++code) {
            for (const HWND from : {static_cast<HWND>(nullptr), stranger}) {
                ::SendMessageW(target, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(from));
                ::SendMessageW(target, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(from));
            }
        }
        for (const short rotation : {120, -120, 1000, -32768})
            ::SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(rotation)), 0);
    }
    ::ReleaseDC(main, dc);

    // Storms of colour requests, each answered with a new brush.
    for (int i = 0; i < 10000; ++i) {
        const HWND control = children[static_cast<std::size_t>(i) % children.size()];
        HDC controlDc = ::GetDC(control);
        const UINT message = i % 3 == 0 ? WM_CTLCOLORSTATIC : i % 3 == 1 ? WM_CTLCOLORBTN : WM_CTLCOLOREDIT;
        ::SendMessageW(main, message, reinterpret_cast<WPARAM>(controlDc), reinterpret_cast<LPARAM>(control));
        ::ReleaseDC(control, controlDc);
    }

    // A second creation message builds nothing again.
    CREATESTRUCTW creation{};
    creation.hInstance = ::GetModuleHandleW(nullptr);
    creation.cx = 640;
    creation.cy = 400;
    ::SendMessageW(main, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation));
}

} // namespace

TEST_F(GameTest, HostileMessagesChangeNothingAndLeakNothing)
{
    StartGame(seedPairOfTwos);
    PlayPhase(); // a hand under way: cards up, holds offered
    const HWND main = game->windowHandle;
    std::vector<HWND> children;
    ::EnumChildWindows(main, CollectChild, reinterpret_cast<LPARAM>(&children));
    ASSERT_EQ(children.size(), 27u) << "the table, the slider's two labels and the timer's window";
    const auto repaint = [&] {
        ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
    };
    repaint();
    const std::vector<std::string> before = Snapshot(*game);
    const int windowsBefore = CountThreadWindows();

    // The first round also fills the system's caches of device contexts.
    SendHostileMessages(main, children, game->betSlider->windowHandle);
    repaint();
    EXPECT_EQ(Snapshot(*game), before);
    const int gdiBefore = CountLiveGdiObjects();
    SendHostileMessages(main, children, game->betSlider->windowHandle);
    repaint();
    EXPECT_EQ(Snapshot(*game), before);
    EXPECT_EQ(CountThreadWindows(), windowsBefore) << "nothing was built twice";
    EXPECT_EQ(CountLiveGdiObjects(), gdiBefore);
    EXPECT_TRUE(::IsWindow(main));

    // And the game still plays.
    PlayPhase();
    EXPECT_FALSE(game->awaitingDraw);
    EXPECT_EQ(game->playButton->GetText(), "GIOCA");
}
