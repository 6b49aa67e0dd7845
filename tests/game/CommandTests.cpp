// The program's commands through real messages: the exit question from the menu, the
// "Chiudi" button and the title bar, answered by the test; the about box from "Info"; and the
// addresses handed to the shell.
#include "GameFixture.h"
#include "MessageBoxAnswerer.h"
#include "MessagePump.h"
#include "ResourceIds.h"
#include "ShellLog.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

using CloseRequest = std::function<void(MyGame::FormMain&)>;

// Mimics a menu selection: the item's id in the low word, 0 in the high word, and no control
// handle.
void ChooseMenuItem(MyGame::FormMain& game, const SubMenu& item)
{
    ::SendMessageW(game.windowHandle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

// Counts the about boxes still in the element registry, to show that an old box is freed when a
// new one opens.
int CountAboutBoxes()
{
    int boxes = 0;
    for (GUIElement* element : elementRegistry)
        boxes += dynamic_cast<FormAbout*>(element) != nullptr;
    return boxes;
}

// Ends a message loop that should have ended by itself, so that a failure cannot hang the run.
void CALLBACK GiveUpOnTheLoop(HWND, UINT, UINT_PTR, DWORD)
{
    ::PostQuitMessage(99);
}

} // namespace

class ExitPathTest : public GameTest {
protected:
    // The three ways to ask to close. The button path captures this so that it can use the
    // fixture's real-mouse Click on the test's game.
    std::vector<std::pair<const char*, CloseRequest>> Paths()
    {
        return {
            {"menu Esci", [](MyGame::FormMain& game) { ChooseMenuItem(game, *game.exitItem); }},
            {"button Chiudi", [this](MyGame::FormMain&) { Click(*game->closeButton); }},
            {"title-bar close", [](MyGame::FormMain& game) {
                 ::SendMessageW(game.windowHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
             }},
        };
    }
};

TEST_F(ExitPathTest, NoKeepsEverythingRunning)
{
    // Each path starts its own game and tears it down at the end of the body, so no state passes
    // from one path to the next.
    for (const auto& [name, request] : Paths()) {
        SCOPED_TRACE(name);
        StartGame(seedPairOfTwos);
        // StartGame stops the timer, so it is restarted here to check that answering No leaves it
        // running.
        game->timer->Start();
        MessageBoxAnswerer answerer(IDNO);
        request(*game);
        ASSERT_EQ(answerer.Questions().size(), 1u);
        EXPECT_EQ(answerer.Questions()[0].text, L"Vuoi realmente uscire?");
        EXPECT_EQ(answerer.Questions()[0].caption, L"Uscita");
        EXPECT_EQ(answerer.Questions()[0].owner, game->windowHandle)
            << "owned by the game window, so that a window manager keeps it above the game";
        EXPECT_TRUE(::IsWindow(game->windowHandle));
        EXPECT_TRUE(game->created);
        EXPECT_TRUE(game->timer->running);
        // The game goes on: the timer ticks and the next deal works.
        Click(*game->playButton);
        // Moving the test clock past the pause lets each tick reach the reveal. Pumping goes on
        // until the hand waits for the draw, or until three real seconds pass.
        AdvanceClock(1001);
        const ULONGLONG giveUp = ::GetTickCount64() + 3000;
        while (!game->awaitingDraw && ::GetTickCount64() < giveUp) {
            PumpMessages(10);
            AdvanceClock(1001);
        }
        EXPECT_TRUE(game->awaitingDraw);
        TearDown();
    }
}

TEST_F(ExitPathTest, YesStopsTheTimerAndEndsTheLoop)
{
    for (const auto& [name, request] : Paths()) {
        SCOPED_TRACE(name);
        StartGame(seedNothing);
        game->timer->Start();
        MessageBoxAnswerer answerer(IDYES);
        const HWND window = game->windowHandle;
        // The quit may already have been taken by the fixture's pump, which counts it, or it may
        // still be queued; either one shows that it was posted.
        const int quitsBefore = quitMessagesPumped;
        request(*game);
        EXPECT_EQ(answerer.Questions().size(), 1u);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(game->timer->running);
        MSG quit;
        EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) || quitMessagesPumped > quitsBefore)
            << "the main window's end posts the quit message";
        TearDown();
    }

    // The same through the message loop itself: it returns once the question is answered Yes.
    StartGame(seedNothing);
    MessageBoxAnswerer answerer(IDYES);
    ::PostMessageW(game->windowHandle, WM_CLOSE, 0, 0);
    // A thread timer with no window: if the loop does not end by itself, GiveUpOnTheLoop posts a
    // quit after ten seconds, so the test fails instead of hanging.
    const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 10000, GiveUpOnTheLoop);
    RunMessageLoop(game.get());
    ::KillTimer(nullptr, watchdog);
    EXPECT_FALSE(::IsWindow(game->windowHandle));
    EXPECT_EQ(answerer.Questions().size(), 1u);
}

TEST_F(GameTest, InfoOpensAFreshAboutBoxEachTime)
{
    StartGame(seedNothing);
    Click(*game->infoButton);
    ASSERT_NE(game->aboutForm, nullptr);
    FormAbout& box = *game->aboutForm;
    // The box disables the game window while it is open, and closing it must enable the game
    // window again.
    EXPECT_FALSE(::IsWindowEnabled(game->windowHandle)) << "the table waits while the box is open";
    EXPECT_EQ(box.titleLabel->GetText(), "VantorPoker 1.1.0.0");
    EXPECT_EQ(box.logoResource, IDB_ABOUT_LOGO);
    EXPECT_EQ(box.logoWidth, 164);
    EXPECT_EQ(box.logoHeight, 50);
    EXPECT_EQ(box.homeUrl, MyGame::HomePageAddress);
    EXPECT_FALSE(box.copyrightLabel->GetText().empty());
    const std::string notice = box.noticeBox->GetText();
    // The notice is measured in bytes of its narrow text, where the accented o is a single byte.
    EXPECT_EQ(notice.size(), 115u);
    EXPECT_NE(notice.find('\xF2'), std::string::npos) << "the accented o is the byte 0xF2";
    EXPECT_NE(box.noticeBox->GetTextW().find(L'\u00F2'), std::wstring::npos);
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 2) << "three lines";
    EXPECT_NE(notice.back(), '\n');
    const HWND first = box.windowHandle;

    Click(*box.okButton);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(::IsWindowEnabled(game->windowHandle));
    Click(*game->infoButton);
    ASSERT_NE(game->aboutForm, nullptr);
    // A second click must build a new window, since OK destroyed the first one.
    EXPECT_NE(game->aboutForm->windowHandle, first);
    EXPECT_TRUE(::IsWindowVisible(game->aboutForm->windowHandle));
    EXPECT_EQ(CountAboutBoxes(), 1) << "the old box was freed first";
    ::SendMessageW(game->aboutForm->okButton->windowHandle, WM_CHAR, VK_ESCAPE, 1);
    // Escape sent to the OK button has just closed the box, which must leave the table enabled, as
    // OK does.
    EXPECT_TRUE(::IsWindowEnabled(game->windowHandle));
}

TEST_F(GameTest, TheShellIsHandedExactlyTheProgramsAddresses)
{
    // The log exists before the game starts. After each command, the running count is awaited,
    // which ties each address to the command that opened it.
    ShellLog shell;
    StartGame(seedNothing);
    ChooseMenuItem(*game, *game->homeItem);
    ASSERT_EQ(shell.WaitForEntries(1).size(), 1u);
    ChooseMenuItem(*game, *game->guideItem);
    ASSERT_EQ(shell.WaitForEntries(2).size(), 2u);
    Click(*game->infoButton);
    ASSERT_NE(game->aboutForm, nullptr);
    Click(*game->aboutForm->mailLink);
    const std::vector<std::string> opened = shell.WaitForEntries(3);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "http://www.cg.example");
    EXPECT_EQ(opened[1], "http://www.cg.example/VantorPoker.asp");
    EXPECT_EQ(opened[2], "mailto:info@cg.example");
    EXPECT_EQ(game->aboutForm->mailLink->GetText(), "info@cg.example");
}
