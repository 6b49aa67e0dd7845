// The table as OnCreate builds it, read back from the windows and the screen: places and
// sizes, texts and states, colours, the menu, the Tab order, and the brushes of the colour
// requests.
#include "GameFixture.h"
#include "GdiObjectCount.h"
#include "Pixels.h"
#include "ResourceIds.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {


// The element's window rectangle comes in screen coordinates; mapping both corners into the game
// window's client area gives the same left, top, right and bottom that the places below are
// written in.
RECT PlaceOnTable(const MyGame::FormMain& game, const GUIElement& element)
{
    RECT place{};
    ::GetWindowRect(element.windowHandle, &place);
    ::MapWindowPoints(nullptr, game.windowHandle, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::wstring WindowText(HWND window)
{
    // Holds up to 127 characters plus the terminator, enough for the caption checked below; a
    // longer text would come back cut short.
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

std::wstring MenuText(HMENU menu, int position)
{
    // A position with no item leaves the zeroed buffer untouched, so the result is then an empty
    // string rather than stale characters.
    wchar_t text[32] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 32, MF_BYPOSITION);
    return text;
}

} // namespace

TEST_F(GameTest, TheWindowAnswersTheGamesIconForBothSizes)
{
    // Alt+Tab and the taskbar ask for the big icon, the caption for the small one: each is the
    // icon file's own image of that size, not another size scaled.
    StartGame(seedNothing);
    // The small icon (caption) and the big one (Alt+Tab, taskbar) are asked for separately, and
    // the class's own small icon is read as well, because each can be set on its own.
    const auto small = reinterpret_cast<HICON>(::SendMessageW(game->windowHandle, WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(::SendMessageW(game->windowHandle, WM_GETICON, ICON_BIG, 0));
    const auto classSmall = reinterpret_cast<HICON>(::GetClassLongPtrW(game->windowHandle, GCLP_HICONSM));
    ASSERT_NE(big, nullptr) << "without a big icon Alt+Tab shows the class's generic one";
    // The shared generic application icon would mean the window never set a big icon of its own.
    EXPECT_NE(big, ::LoadIconW(nullptr, IDI_APPLICATION));
    const SIZE smallSize{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    const SIZE largeSize{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
    // If both system sizes were equal, an icon scaled from the wrong size would still pass, so the
    // test stops rather than prove nothing.
    ASSERT_NE(smallSize.cx, largeSize.cx) << "the sizes this test tells apart";
    struct Row {
        const char* name;
        HICON icon;
        SIZE size;
    };
    for (const Row& row : {Row{"small", small, smallSize}, Row{"big", big, largeSize},
                           Row{"the class's small", classSmall, smallSize}}) {
        SCOPED_TRACE(row.name);
        const SIZE size = IconSize(row.icon);
        EXPECT_EQ(size.cx, row.size.cx);
        EXPECT_EQ(size.cy, row.size.cy);
    }
    // The handles the window answers with are the ones the form keeps in iconHandle and
    // bigIconHandle.
    EXPECT_EQ(small, game->iconHandle);
    EXPECT_EQ(big, game->bigIconHandle);
}

TEST_F(GameTest, TableIsLaidOutAtItsPlacesOn640By400)
{
    StartGame(seedNothing);
    EXPECT_EQ(WindowText(game->windowHandle), L"Vantor Poker - Video poker di Cartalba Giochi");
    RECT client{};
    ::GetClientRect(game->windowHandle, &client);
    // The client area, not the outer window, is exactly 640 by 400; the frame, caption and menu
    // bar come on top of it.
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 400);
    // WS_CLIPSIBLINGS is masked off so its presence or absence does not matter; every other style
    // bit must match exactly.
    EXPECT_EQ(::GetWindowLongPtrW(game->windowHandle, GWL_STYLE) & ~WS_CLIPSIBLINGS, 0x10CA0000);
    EXPECT_NE(::SendMessageW(game->windowHandle, WM_GETICON, ICON_SMALL, 0), 0) << "the game's icon";

    struct Place {
        std::string name;
        const GUIElement* element;
        int left;
        int top;
        int width; // -1: not checked
        int height;
    };
    std::vector<Place> places = {
        {"pay table", game->payTableImage.get(), 345, 10, 286, 76}, // the picture's own size
        {"logo", game->logoImage.get(), 30, 40, 200, 50},
        {"Info", game->infoButton.get(), 420, 350, 100, 40},
        {"Chiudi", game->closeButton.get(), 530, 350, 100, 40},
        {"GIOCA", game->playButton.get(), 270, 350, 100, 40},
        {"message", game->messageCell.get(), 270, 300, 300, 25},
        {"bet", game->betLabel.get(), 30, 315, 120, 25},
        {"slider", game->betSlider.get(), 30, 345, 170, 40},
        {"score", game->scoreLabel.get(), 10, 10, -1, -1},
    };
    for (int i = 0; i < MyGame::tableCards; ++i) {
        // Cards step by 93 pixels from 30: lefts 30, 123, 216, 309, 402, each 90 wide, leaving 3
        // pixels between neighbours and ending at 492.
        const int left = 30 + 93 * i;
        places.push_back({"card " + std::to_string(i), game->cardViews[i].get(), left, 100, 90, 127});
        // A card spans 100 to 227, so its hold cell starts 4 pixels lower at 231; the hold cell
        // ends at 261, where the mark cell starts with no gap.
        places.push_back({"hold " + std::to_string(i), game->holdCells[i].get(), left, 231, 90, 30});
        places.push_back({"mark " + std::to_string(i), game->markCells[i].get(), left, 261, 90, 30});
    }
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.element, nullptr);
        const RECT place = PlaceOnTable(*game, *p.element);
        EXPECT_EQ(place.left, p.left);
        EXPECT_EQ(place.top, p.top);
        // Only sizes given as non-negative are checked; the score label's size depends on its text
        // and is checked on its own below.
        if (p.width >= 0) {
            EXPECT_EQ(place.right - place.left, p.width);
            EXPECT_EQ(place.bottom - place.top, p.height);
        }
    }
    // The score label is fitted to its text: the text's width plus 25, one line high.
    const RECT score = PlaceOnTable(*game, *game->scoreLabel);
    EXPECT_EQ(score.right - score.left, TextWidth(game->scoreLabel.get(), L"Punteggio: 100") + 25);
    EXPECT_EQ(score.bottom - score.top, TextLineHeight(game->scoreLabel.get()));
    EXPECT_EQ(game->aboutForm, nullptr);
}

TEST_F(GameTest, StartsIdleWithScore100Bet1AndCardsFaceDown)
{
    StartGame(seedNothing);
    EXPECT_EQ(game->scoreLabel->GetText(), "Punteggio: 100");
    EXPECT_EQ(game->betLabel->GetText(), "Puntata: 1");
    EXPECT_EQ(game->GetBet(), 1);
    EXPECT_EQ(game->betSlider->position, 1);
    EXPECT_EQ(game->playButton->GetText(), "GIOCA");
    EXPECT_TRUE(::IsWindowEnabled(game->playButton->windowHandle));
    EXPECT_TRUE(::IsWindowEnabled(game->betSlider->windowHandle));
    EXPECT_TRUE(timerRanAtStart);
    EXPECT_EQ(game->timer->interval, 30);
    EXPECT_FALSE(game->playPending);
    EXPECT_FALSE(game->awaitingDraw);
    EXPECT_TRUE(game->deck.empty());
    for (int i = 0; i < MyGame::tableCards; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game->cardViews[i]->column, 13);
        EXPECT_EQ(game->cardViews[i]->row, 0);
        EXPECT_EQ(game->cardViews[i]->tag, "");
        EXPECT_FALSE(game->cardViews[i]->transparent);
        EXPECT_EQ(game->holdCells[i]->GetText(), "Blocca");
        // Before the first deal the hold cells are disabled and silver, not the red or yellow they
        // show once holds are offered.
        EXPECT_FALSE(::IsWindowEnabled(game->holdCells[i]->windowHandle));
        EXPECT_EQ(VantorTest::ClientPixel(game->holdCells[i]->windowHandle, 5, 5), silver);
        EXPECT_EQ(game->markCells[i]->GetText(), "");
    }
    EXPECT_EQ(game->messageCell->GetText(), "");

    // The design's two menus, with the added "&Gioco" between them.
    const HMENU bar = ::GetMenu(game->windowHandle);
    ASSERT_EQ(::GetMenuItemCount(bar), 3);
    EXPECT_EQ(MenuText(bar, 0), L"&File");
    EXPECT_EQ(MenuText(bar, 2), L"&?");
    EXPECT_EQ(MenuText(::GetSubMenu(bar, 0), 0), L"&Esci");
    EXPECT_EQ(MenuText(::GetSubMenu(bar, 2), 0), L"&Guida");
    EXPECT_EQ(MenuText(::GetSubMenu(bar, 2), 1), L"&Home");
    // The menu items get their ids before any control of the table, so the Home entry's id is
    // lower than the score label's.
    EXPECT_LT(game->homeItem->id, game->scoreLabel->id) << "menu entries take their ids first";
}

TEST_F(GameTest, ColoursOfTheTableAndTheBetGround)
{
    StartGame(seedNothing);
    // The window's first paint already lays the bet's ground: nothing else paints it at start.
    EXPECT_EQ(WindowPixels(game->windowHandle).At(12, 312), yellow);

    // Painted before RedrawWindow returns, the children too.
    ::RedrawWindow(game->windowHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const WindowPixels table(game->windowHandle);
    // The bet's ground spans 10, 310 to 235, 390 (the fill leaves its last column and row).
    EXPECT_EQ(table.At(12, 312), yellow);
    EXPECT_EQ(table.At(233, 388), yellow);
    EXPECT_EQ(table.At(9, 312), black);
    EXPECT_EQ(table.At(12, 309), black);
    EXPECT_EQ(table.At(235, 388), black);
    EXPECT_EQ(table.At(12, 390), black);
    EXPECT_EQ(table.At(260, 60), black) << "the table is black";

    // Both labels are checked the same way: a yellow pixel near the right edge on row 1, and red
    // text somewhere in them.
    for (const GUIElement* label : {static_cast<GUIElement*>(game->scoreLabel.get()),
                                    static_cast<GUIElement*>(game->betLabel.get())}) {
        const WindowPixels pixels(label->windowHandle);
        EXPECT_EQ(pixels.At(pixels.Width() - 2, 1), yellow);
        EXPECT_FALSE(pixels.Find(red, 90).Empty()) << "red text on yellow";
    }
    const WindowPixels info(game->infoButton->windowHandle);
    EXPECT_EQ(info.At(3, 3), yellow);
    EXPECT_EQ(info.At(0, 20), red);

    const WindowPixels play(game->playButton->windowHandle);
    EXPECT_EQ(play.At(3, 3), red);
    EXPECT_FALSE(play.Find(white, 1, 1, 98, 38, 90).Empty()) << "white text on red";

    // Disabling the play button makes Windows paint it with system colours, and the form's colour
    // handling must then leave it alone.
    game->playButton->SetEnabled(false);
    ::UpdateWindow(game->playButton->windowHandle);
    const WindowPixels disabled(game->playButton->windowHandle);
    EXPECT_NE(disabled.At(3, 3), red) << "the system's colours, not the table's";
    EXPECT_EQ(disabled.At(0, 20), RGB(105, 105, 105));
    EXPECT_FALSE(disabled.Find(RGB(150, 150, 150), 1, 1, 98, 38, 40).Empty());
    // The disabled button's colour request leaves the form with no brush at all, so controlBrush
    // reflects the last request it answered.
    EXPECT_EQ(game->controlBrush, nullptr) << "no brush for the disabled play button";
}

TEST_F(GameTest, ColourRequestsKeepOneBrushAlive)
{
    StartGame(seedNothing);
    const auto repaint = [&] {
        ::RedrawWindow(game->windowHandle, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    // One repaint first, so the brush the colour requests create is already counted in the
    // baseline.
    repaint();
    const int before = CountLiveGdiObjects();
    // Each of the 200 repaints sends fresh colour requests; an unchanged count shows each new
    // brush replaces the previous one rather than adding to it.
    for (int i = 0; i < 200; ++i)
        repaint();
    EXPECT_EQ(CountLiveGdiObjects(), before);
    ASSERT_NE(game->controlBrush, nullptr);
    LOGBRUSH brush{};
    ::GetObjectW(game->controlBrush, sizeof(brush), &brush);
    // The brush kept is the last control's: yellow or red, depending on which control asked last.
    EXPECT_TRUE(brush.lbColor == yellow || brush.lbColor == red);
}

TEST_F(GameTest, TabWalksTheButtonsAndTheSliderInCreationOrder)
{
    StartGame(seedNothing);
    const HWND form = game->windowHandle;
    const HWND order[] = {game->infoButton->windowHandle, game->closeButton->windowHandle,
                          game->betSlider->windowHandle, game->playButton->windowHandle};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The index wraps with % 4, so Tab from the play button at i = 3 returns to Info at index
        // 0.
        EXPECT_EQ(::GetNextDlgTabItem(form, order[i], FALSE), order[(i + 1) % 4]);
    }
    // Every child window in z-order, which is the order of creation.
    std::vector<HWND> children;
    // GW_CHILD gives the top of the z-order and GW_HWNDNEXT walks down from it.
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    std::vector<HWND> created = {game->scoreLabel->windowHandle, game->payTableImage->windowHandle,
                                 game->logoImage->windowHandle};
    for (const auto& view : game->cardViews)
        created.push_back(view->windowHandle);
    for (const auto& cell : game->holdCells)
        created.push_back(cell->windowHandle);
    for (const auto& cell : game->markCells)
        created.push_back(cell->windowHandle);
    created.insert(created.end(), {game->infoButton->windowHandle, game->closeButton->windowHandle,
                                   game->messageCell->windowHandle, game->betLabel->windowHandle,
                                   game->betSlider->windowHandle});
    // Only windows in the created list are kept, in z-order, so other children such as the play
    // button do not break the comparison.
    std::vector<HWND> windowsOfTable;
    for (HWND child : children) {
        if (std::find(created.begin(), created.end(), child) != created.end())
            windowsOfTable.push_back(child);
    }
    EXPECT_EQ(windowsOfTable, created);
    const auto playAt = std::find(children.begin(), children.end(), game->playButton->windowHandle);
    const auto sliderAt = std::find(children.begin(), children.end(), game->betSlider->windowHandle);
    // Iterators into the same vector compare by position: a larger one means later in z-order, so
    // made later.
    EXPECT_GT(playAt, sliderAt) << "the play button is made after the slider";
}

TEST_F(GameTest, ClicksOutsideTheOfferedHoldCellsDoNothing)
{
    StartGame(seedNothing);
    // Client point 600, 200 lies right of the last card, which ends at 492, and below the pay
    // table, which ends at 86, so it hits only the ground.
    ClickAt(game->windowHandle, 600, 200); // the table's ground
    Click(*game->markCells[0]);
    Click(*game->messageCell);
    Click(*game->holdCells[1]); // disabled before the first deal
    // The cell's tag stays empty instead of turning "1", the value StateOf reads as held.
    EXPECT_EQ(game->holdCells[1]->tag, "");
    EXPECT_FALSE(game->playPending);
    EXPECT_EQ(game->scoreLabel->GetText(), "Punteggio: 100");
    // No click opened the about box, either.
    EXPECT_EQ(game->aboutForm, nullptr);
}
