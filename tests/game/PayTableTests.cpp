// The choice of pay table through the real FormMain: the menu "&Gioco" and its radio entries,
// greyed during a hand; the picture and the return a chosen table shows; hands scored and held
// by the chosen table on a stacked deck; the hint by the chosen table.
#include "GameFixture.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "ResourceIds.h"
#include "Strategy.h"
#include "TestCards.h"

#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

// Indices into MyGame::BuiltInPayTables() and payTableItems. The tests below show index 0 marked
// at start and keeping the resource picture, and index 1 returning 99,54% with the best play.
constexpr int vantorTable = 0;
constexpr int jacksOrBetter96 = 1;

// Reads an entry's text by position. GetMenuStringW writes at most 63 characters and a terminator
// into the buffer, which is enough for the entries compared here.
std::wstring MenuText(HMENU menu, int position)
{
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

// The pixels of the game's own pay-table picture as the resource holds them.
WindowPixels ResourcePicture()
{
    // The bitmap is loaded as a DIB section from the running module and selected into a memory DC
    // for reading. The old object is selected back before the DC and the bitmap are deleted,
    // because GDI does not delete a bitmap still selected into a DC.
    const auto picture = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                            MAKEINTRESOURCEW(IDB_PAY_TABLE), IMAGE_BITMAP, 0, 0,
                                                            LR_CREATEDIBSECTION));
    HDC memory = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(memory, picture);
    // 286 by 76 is the area read. The picture test reads coordinates inside it: the column at x
    // 143 and counts up to x 282 and y 72.
    WindowPixels pixels(memory, 286, 76);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::DeleteObject(picture);
    return pixels;
}

// Sizes are compared first, so pictures of different sizes are unequal without reading a pixel.
// Otherwise the scan goes row by row and stops at the first pixel that differs.
bool SamePixels(const WindowPixels& left, const WindowPixels& right)
{
    if (left.Width() != right.Width() || left.Height() != right.Height())
        return false;
    for (int y = 0; y < left.Height(); ++y) {
        for (int x = 0; x < left.Width(); ++x) {
            if (left.At(x, y) != right.At(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

class PayTableTest : public GameTest {
protected:
    // Goes through the entry's menu command as a player would. The index must be below
    // builtInPayTableCount.
    void ChooseTable(int index) { Choose(*game->payTableItems[index]); }

    // For each table's entry, whether its menu state has this flag (MF_CHECKED, MF_GRAYED).
    std::vector<bool> EntriesWith(UINT flag) const
    {
        std::vector<bool> found;
        for (const auto& item : game->payTableItems) {
            // GetMenuState returns (UINT)-1 for an id it cannot find. That case is counted as
            // lacking the flag, rather than as a state with every bit set.
            const UINT state = ::GetMenuState(game->payTablesItem->popupHandle, static_cast<UINT>(item->id),
                                              MF_BYCOMMAND);
            found.push_back(state != static_cast<UINT>(-1) && (state & flag) != 0);
        }
        return found;
    }

    std::vector<bool> Marks() const { return EntriesWith(MF_CHECKED); }
    std::vector<bool> Greyed() const { return EntriesWith(MF_GRAYED); }

    // If the assertion fails, gtest returns from Draw only, so the calling test goes on with a
    // hand that is still waiting for the draw.
    void Draw()
    {
        PlayPhase();
        ASSERT_FALSE(game->awaitingDraw);
    }
};

TEST_F(PayTableTest, TheGameMenuStandsBetweenFileAndHelpWithOneRadioEntryPerTable)
{
    StartGame(seedNothing);
    const HMENU bar = ::GetMenu(game->windowHandle);
    // Asserted before the positions are read, so a bar with fewer menus stops the test instead of
    // comparing empty texts.
    ASSERT_EQ(::GetMenuItemCount(bar), 3);
    EXPECT_EQ(MenuText(bar, 0), L"&File");
    EXPECT_EQ(MenuText(bar, 1), L"&Gioco");
    EXPECT_EQ(MenuText(bar, 2), L"&?") << "the help menu stays last";
    const HMENU gameMenu = ::GetSubMenu(bar, 1);
    EXPECT_EQ(MenuText(gameMenu, 0), L"&Tabella dei pagamenti");
    const HMENU tables = ::GetSubMenu(gameMenu, 0);
    ASSERT_EQ(tables, game->payTablesItem->popupHandle);
    // One entry per built-in table, in the same order as BuiltInPayTables(), which the loop below
    // checks name by name.
    ASSERT_EQ(::GetMenuItemCount(tables), MyGame::builtInPayTableCount);
    for (int index = 0; index < MyGame::builtInPayTableCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(NarrowText(MenuText(tables, index)), MyGame::BuiltInPayTables()[index].name);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        ::GetMenuItemInfoW(tables, static_cast<UINT>(index), TRUE, &info);
        EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
        // Made after every element of the table and the hint's item: their ids stay as they were.
        EXPECT_GT(game->payTableItems[index]->id, game->hintItem->id);
    }
    // The literal has six entries, so this holds only while builtInPayTableCount is 6.
    EXPECT_EQ(Marks(), std::vector<bool>({true, false, false, false, false, false})) << "the game's own at start";
    EXPECT_EQ(game->chosenPayTable, vantorTable);
}

TEST_F(PayTableTest, ChoosingEachTableChangesThePictureAndTheMessage)
{
    StartGame(seedNothing);
    const WindowPixels designed = ResourcePicture();
    // Before any choice the window must show exactly the bitmap from the resource.
    ASSERT_TRUE(SamePixels(WindowPixels(game->payTableImage->windowHandle), designed)) << "at start";
    std::vector<WindowPixels> pictures;
    for (int index = 0; index < MyGame::builtInPayTableCount; ++index) {
        SCOPED_TRACE(MyGame::BuiltInPayTables()[index].name);
        ChooseTable(index);
        EXPECT_EQ(game->chosenPayTable, index);
        std::vector<bool> expectedMarks(MyGame::builtInPayTableCount, false);
        expectedMarks[index] = true;
        EXPECT_EQ(Marks(), expectedMarks);
        const MyGame::PayTable& table = MyGame::BuiltInPayTables()[index].table;
        // The message is the best-play return of the table just chosen, formatted by the game's
        // own ReturnMessage.
        EXPECT_EQ(Message(), MyGame::ReturnMessage(MyGame::ComputeReturn(table).bestPlay));
        // Lets the picture repaint before its pixels are read.
        PumpMessages();
        const WindowPixels shown(game->payTableImage->windowHandle);
        // Only index 0 matches the resource pixel for pixel. The other tables are drawn by the
        // game over the same frame.
        EXPECT_EQ(SamePixels(shown, designed), index == vantorTable) << "the game's own keeps the designed picture";
        // The same rim and ground: the top row and the middle line are the designed ones.
        for (int x = 0; x < designed.Width(); ++x)
            ASSERT_EQ(shown.At(x, 0), designed.At(x, 0)) << x;
        for (int y = 6; y < 70; ++y)
            ASSERT_EQ(shown.At(143, y), designed.At(143, y)) << y;
        // A single point of the background colour, inside the top band and left of the middle
        // line.
        EXPECT_EQ(shown.At(100, 4), RGB(10, 20, 64));
        EXPECT_GT(shown.Count(white, 4, 4, 141, 72), 100) << "names on the left";
        EXPECT_GT(shown.Count(RGB(244, 192, 38), 145, 4, 282, 72), 20) << "multipliers on the right";
        // Each new picture is compared with every earlier one, so six tables make fifteen
        // comparisons.
        for (const WindowPixels& other : pictures)
            EXPECT_FALSE(SamePixels(shown, other)) << "each table has a picture of its own";
        pictures.push_back(shown);
    }
    const MyGame::PayTable& jacks = MyGame::BuiltInPayTables()[jacksOrBetter96].table;
    // Pins the two figures themselves, so a change in ComputeReturn or in the formatting shows up
    // here and not only as a mismatch with itself.
    EXPECT_EQ(MyGame::ReturnMessage(MyGame::ComputeReturn(jacks).bestPlay), "Resa con la strategia migliore: 99,54%");
    EXPECT_EQ(MyGame::ReturnMessage(MyGame::ComputeReturn(MyGame::GamePayTable()).bestPlay),
              "Resa con la strategia migliore: 251,21%");
    ChooseTable(vantorTable);
    PumpMessages();
    EXPECT_TRUE(SamePixels(WindowPixels(game->payTableImage->windowHandle), designed)) << "back to the designed one";
    // The longest message fits the cell.
    RECT cell{};
    ::GetClientRect(game->messageCell->windowHandle, &cell);
    // The width is measured with the message cell's text metrics and compared with its client
    // width.
    EXPECT_LE(TextWidth(game->messageCell.get(), WidenText(MyGame::ReturnMessage(9.9999))), cell.right);
}

TEST_F(PayTableTest, TheTablesAreGreyFromThePressUntilTheDrawIsScored)
{
    StartGame(seedNothing);
    const std::vector<bool> open(MyGame::builtInPayTableCount, false);
    const std::vector<bool> grey(MyGame::builtInPayTableCount, true);
    EXPECT_EQ(Greyed(), open) << "before the first hand";
    // A table other than the starting one, so the ignored command at 173 would show as a change.
    ChooseTable(jacksOrBetter96);
    Click(*game->playButton);
    EXPECT_EQ(Greyed(), grey) << "from the press of GIOCA";
    // A tick, 1001 ms on the test clock, then another tick bring the dealt cards face up and offer
    // the holds.
    Tick();
    AdvanceClock(1001);
    Tick();
    ASSERT_TRUE(game->awaitingDraw);
    EXPECT_EQ(Greyed(), grey) << "while the holds are offered";
    // A command sent anyway (only a program can send one for a grey entry) changes nothing.
    const std::string message = Message();
    // The command arrives while the entries are greyed: the chosen table, the radio marks and the
    // message must all stay as they were.
    ChooseTable(vantorTable);
    EXPECT_EQ(game->chosenPayTable, jacksOrBetter96);
    EXPECT_EQ(Marks()[jacksOrBetter96], true);
    EXPECT_EQ(Marks()[vantorTable], false);
    EXPECT_EQ(Message(), message);
    // The second press starts the draw, and the entries stay grey until it is scored after the
    // clock advances.
    Click(*game->playButton);
    Tick();
    EXPECT_EQ(Greyed(), grey) << "while the draw is face down";
    AdvanceClock(1001);
    Tick();
    EXPECT_EQ(Greyed(), open) << "once the draw has been scored";
}

TEST_F(PayTableTest, UnderJacksOrBetterALowPairIsNothingAndJacksPayOne)
{
    StartGame(seedNothing);
    ChooseTable(jacksOrBetter96);

    // Fives: not marked, not held after the deal; held by the player, still nothing.
    DealStacked({Card(5, clubs), Card(5, diamonds), Card(9, spades), Card(king, hearts), Card(2, clubs)},
                {Card(8, clubs), Card(3, diamonds), Card(queen, spades), Card(4, hearts), Card(7, spades)});
    // Under this table fives do not pay, so the game holds nothing after the deal.
    EXPECT_EQ(Holds(), std::vector<bool>({false, false, false, false, false})) << "a pair that does not pay";
    ToggleHold(0);
    ToggleHold(1);
    // The two fives are held, so the first three cards of the draw stack fill positions 2 to 4.
    Draw();
    EXPECT_EQ(TableCodes(), (std::vector<MyGame::CardCode>{Card(5, clubs), Card(5, diamonds), Card(8, clubs),
                                                            Card(3, diamonds), Card(queen, spades)}));
    EXPECT_EQ(Message(), "Hai perso!");
    EXPECT_EQ(MarkTexts(), std::vector<std::string>(5, ""));
    // 100 at start, minus a stake of 1, with no win: 99.
    EXPECT_EQ(Score(), 99) << "the stake lost";
    EXPECT_TRUE(playedSounds.empty());

    // Jacks: held by the game after the deal, paid 1.
    DealStacked({Card(jack, clubs), Card(jack, diamonds), Card(4, spades), Card(7, hearts), Card(2, clubs)},
                {Card(9, clubs), Card(3, diamonds), Card(queen, spades), Card(6, hearts), Card(8, spades)});
    // Jacks pay under this table, so the game holds them itself.
    EXPECT_EQ(Holds(), std::vector<bool>({true, true, false, false, false}));
    Draw();
    EXPECT_EQ(Message(), "COPPIA! Hai vinto 1 punto!");
    EXPECT_EQ(MarkTexts(), std::vector<std::string>({"X 1", "X 1", "", "", ""}));
    // 100, minus the stake of 1, plus a win of 1 times the bet: 99.
    EXPECT_EQ(Score(), 99) << "the stake back";
}

TEST_F(PayTableTest, ARoyalFlushAtBetTenPaysTheTablesEightHundredTimesTheBet)
{
    StartGame(seedNothing);
    ChooseTable(jacksOrBetter96);
    // The bet is set by keys before the deal, because the payout is the multiplier times the bet.
    SetBetWithKeys(10);
    ASSERT_EQ(game->GetBet(), 10);
    DealStacked({Card(ace, hearts), Card(king, hearts), Card(queen, hearts), Card(jack, hearts), Card(10, hearts)},
                {Card(2, clubs), Card(3, clubs), Card(4, clubs), Card(5, clubs), Card(6, clubs)});
    EXPECT_EQ(Holds(), std::vector<bool>(5, true));
    Draw();
    EXPECT_EQ(Message(), "SCALA REALE! Hai vinto 8000 punti!");
    EXPECT_EQ(MarkTexts(), std::vector<std::string>(5, "X 800"));
    // 800 times a bet of 10 is 8000, so the score becomes 100 + 8000 - 10 = 8090.
    EXPECT_EQ(Score(), 100 + 8000 - 10);
}

TEST_F(PayTableTest, TheHintHoldsTheChosenTablesBestHold)
{
    // Ace, king and small cards: where any pair pays, the seven alone is best; under Jacks or
    // Better the two high cards are.
    const MyGame::Hand dealt{Card(ace, hearts), Card(king, diamonds), Card(7, clubs), Card(4, spades),
                             Card(2, hearts)};
    const MyGame::PayTable& table = MyGame::BuiltInPayTables()[jacksOrBetter96].table;
    // The best hold under Jacks or Better, taken from the front of AnalyseHolds' list.
    const MyGame::HoldValue best = MyGame::AnalyseHolds(dealt, table).front();
    // The default AnalyseHolds, which uses the game's own table, must pick a different hold.
    // Otherwise the hint could pass without using the chosen table.
    ASSERT_NE(MyGame::AnalyseHolds(dealt).front().held, best.held) << "a hand the two tables hold differently";
    StartGame(seedNothing);
    ChooseTable(jacksOrBetter96);
    DealStacked(std::vector<MyGame::CardCode>(dealt.begin(), dealt.end()),
                {Card(2, clubs), Card(3, clubs), Card(5, diamonds), Card(6, diamonds), Card(8, spades)});
    // Asks for the hint through its menu item while the dealt hand waits for the draw.
    Choose(*game->hintItem);
    EXPECT_EQ(Holds(), std::vector<bool>(best.held.begin(), best.held.end()));
    // Pins the expected hold itself, the ace and the king, and not only agreement with
    // AnalyseHolds.
    EXPECT_EQ(Holds(), std::vector<bool>({true, true, false, false, false}));
    EXPECT_EQ(Message(), MyGame::HintMessage(best.expectedWin));
}
