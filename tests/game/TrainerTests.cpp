// The trainer through the real FormMain, on stacked decks and the test's clock: every press for
// the draw judged, the warning before a wrong draw and the draw at the second press, ties,
// clicks and keys alike, the hint after a warning, the session fed with every scored hand, the
// menu entries and their greying, and the statistics and analysis windows following the hands.
#include "GameFixture.h"
#include "MessagePump.h"
#include "Session.h"
#include "TestCards.h"

#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

// The example deal: 8h 3c 4h is worth 0,50 times the bet, the best hold 5s 3c 4h 1,17
// (vantor-strategy hold 8h 5s 3c 4h Kc: 0.499537 and 1.165587).
const std::vector<MyGame::CardCode> exampleDeal = {Card(8, hearts), Card(5, spades), Card(3, clubs),
                                                   Card(4, hearts), Card(king, clubs)};
const std::vector<bool> exampleWrongHold = {true, false, true, true, false};
const std::vector<bool> exampleBestHold = {false, true, true, true, false};
// Either three with 4 5 6 is worth 131/47 (vantor-strategy hold 3c 4s 3d 5h 6c): a tie.
const std::vector<MyGame::CardCode> tieDeal = {Card(3, clubs), Card(4, spades), Card(3, diamonds), Card(5, hearts),
                                               Card(6, clubs)};
const std::vector<MyGame::CardCode> fiveDraws = {Card(6, diamonds), Card(2, spades), Card(9, clubs),
                                                 Card(10, clubs), Card(jack, diamonds)};

UINT MenuState(const SubMenu& item)
{
    return ::GetMenuState(static_cast<Menu*>(item.parent)->menuHandle, static_cast<UINT>(item.id), MF_BYCOMMAND);
}

} // namespace

class TrainerTest : public GameTest {
protected:
    // The trainer's windows may cover the table: presses go straight to the cells and the
    // play button.
    void SetHolds(const std::vector<bool>& wanted)
    {
        for (int k = 0; k < MyGame::tableCards; ++k) {
            if (Holds()[k] != wanted[k])
                Press(*game->holdCells[k]);
        }
    }

    // The press for the draw, by a click or by Enter as the key preview hands it over.
    void PressForTheDraw(bool byKey)
    {
        if (byKey)
            game->OnShortcutKey(VK_RETURN);
        else
            Press(*game->playButton);
    }

    void FinishDraw()
    {
        Tick();
        AdvanceClock(1001);
        Tick();
        Tick();
        ASSERT_FALSE(game->awaitingDraw);
    }

    bool HeldBack() const { return game->awaitingDraw && !game->playPending; }
};

TEST_F(TrainerTest, AWrongHoldWarnsInsteadOfDrawingAndTheSecondPressDraws)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "clicks");
        StartGame(seedNothing);
        Choose(*game->trainerItem);
        ASSERT_TRUE(game->TrainerOn());
        DealStacked(exampleDeal, fiveDraws);
        SetHolds(exampleWrongHold);
        PressForTheDraw(byKey);
        EXPECT_TRUE(HeldBack()) << "no draw at the first press";
        EXPECT_EQ(Message(), "Errore: la tua scelta vale 0,50, la migliore 1,17");
        for (const auto& cell : game->holdCells)
            EXPECT_TRUE(::IsWindowEnabled(cell->windowHandle)) << "the holds stay offered";
        EXPECT_EQ(Holds(), exampleWrongHold);
        EXPECT_EQ(TableCodes(), exampleDeal);
        PressForTheDraw(byKey);
        EXPECT_TRUE(game->playPending) << "the second press draws, whatever the holds";
        FinishDraw();
        // The 6 and the 2 replace the five and the king: 8h 6d 3c 4h 2s, nothing.
        EXPECT_EQ(TableCodes(), (std::vector<MyGame::CardCode>{Card(8, hearts), Card(6, diamonds), Card(3, clubs),
                                                                Card(4, hearts), Card(2, spades)}));
        EXPECT_EQ(game->session->HandsPlayed(), 1);
        EXPECT_EQ(game->session->Errors(), 1);
        EXPECT_NEAR(game->session->ErrorCost(), (1260.0 - 540.0) / 1081, 1e-9);
        TearDown();
    }
}

TEST_F(TrainerTest, AWarnedPlayerMayChangeTheHoldsOrAskTheHintAndTheErrorStillCounts)
{
    StartGame(seedNothing);
    Choose(*game->trainerItem);
    DealStacked(exampleDeal, fiveDraws);
    SetHolds(exampleWrongHold);
    Press(*game->playButton);
    ASSERT_TRUE(HeldBack());
    Choose(*game->hintItem);
    EXPECT_EQ(Holds(), exampleBestHold) << "the hint after a warning";
    EXPECT_EQ(Message(), "In media vinci 1,17 volte la puntata");
    Press(*game->playButton);
    EXPECT_TRUE(game->playPending) << "a press after the warning draws";
    FinishDraw();
    EXPECT_EQ(game->session->Errors(), 1) << "the first press's hold was the decision";
    EXPECT_EQ(game->session->RightDecisions(), 0);
    ASSERT_EQ(game->session->LastErrors().size(), 1u);
    const MyGame::ErrorRecord& error = game->session->LastErrors().front();
    EXPECT_EQ(std::vector<bool>(error.held.begin(), error.held.end()), exampleWrongHold);
    // The hold drawn with was the best: the expected return of the player's holds says so.
    EXPECT_NEAR(*game->session->ExpectedReturnOfHolds(), 1260.0 / 1081, 1e-9);
}

TEST_F(TrainerTest, ARightHoldOrATieDrawsAtTheFirstPress)
{
    struct Row {
        const char* name;
        std::vector<MyGame::CardCode> dealt;
        std::vector<bool> held;
    };
    const Row rows[] = {
        {"the best hold", exampleDeal, exampleBestHold},
        {"the first of two best holds", tieDeal, {true, true, false, true, true}},
        {"the second of two best holds", tieDeal, {false, true, true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartGame(seedNothing);
        Choose(*game->trainerItem);
        DealStacked(row.dealt, fiveDraws);
        SetHolds(row.held);
        Press(*game->playButton);
        EXPECT_TRUE(game->playPending) << "no warning for a right hold";
        FinishDraw();
        EXPECT_EQ(game->session->RightDecisions(), 1);
        EXPECT_EQ(game->session->Errors(), 0);
        TearDown();
    }
}

TEST_F(TrainerTest, WithTheTrainerOffEveryHoldDrawsAndIsJudgedAllTheSame)
{
    StartGame(seedNothing);
    EXPECT_FALSE(game->TrainerOn()) << "off at every start";
    EXPECT_FALSE(MenuState(*game->trainerItem) & MF_CHECKED);
    DealStacked(exampleDeal, fiveDraws);
    SetHolds(exampleWrongHold);
    Press(*game->playButton);
    EXPECT_TRUE(game->playPending) << "the designed game draws at once";
    FinishDraw();
    EXPECT_EQ(Message(), "Hai perso!");
    EXPECT_EQ(game->session->Errors(), 1);
    EXPECT_EQ(game->session->PointsBet(), 1);
    EXPECT_EQ(game->session->Score(), Score());
}

TEST_F(TrainerTest, TheEntriesComeAfterThePayTablesAndTheAnalysisIsGreyWithNoHandToShow)
{
    StartGame(seedNothing);
    const HMENU gameMenu = game->gameMenu->menuHandle;
    ASSERT_EQ(::GetMenuItemCount(gameMenu), 4);
    const auto text = [gameMenu](int position) {
        wchar_t buffer[64] = {};
        ::GetMenuStringW(gameMenu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
        return NarrowText(buffer);
    };
    EXPECT_EQ(text(0), "&Tabella dei pagamenti");
    EXPECT_EQ(text(1), "&Allenamento");
    EXPECT_EQ(text(2), "&Statistiche...\tS");
    EXPECT_EQ(text(3), "A&nalisi della mano...\tA");
    EXPECT_GT(game->trainerItem->id, game->payTableItems.back()->id) << "made after the pay tables";

    const auto analysisGrey = [&] { return (MenuState(*game->analysisItem) & MF_GRAYED) != 0; };
    EXPECT_TRUE(analysisGrey()) << "before the first deal";
    EXPECT_FALSE(MenuState(*game->statisticsItem) & MF_GRAYED);
    Press(*game->playButton);
    Tick();
    EXPECT_TRUE(analysisGrey()) << "cards face down";
    AdvanceClock(1001);
    Tick();
    EXPECT_FALSE(analysisGrey()) << "holds offered";
    Press(*game->playButton);
    EXPECT_TRUE(analysisGrey()) << "the draw face down";
    FinishDraw();
    EXPECT_FALSE(analysisGrey()) << "the hand just played";
    Press(*game->playButton);
    EXPECT_TRUE(analysisGrey()) << "from the next deal's press";
    game->OnShortcutKey('A');
    EXPECT_EQ(game->analysisForm, nullptr) << "the key does nothing either";
}

namespace {

std::wstring Caption(HWND window)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

} // namespace

TEST_F(TrainerTest, TheStatisticsOpenBySOrTheirEntryAndFollowEveryScoredHand)
{
    StartGame(seedNothing);
    ASSERT_TRUE(game->OnShortcutKey('S'));
    ASSERT_NE(game->statisticsForm, nullptr);
    ASSERT_TRUE(game->statisticsForm->IsOpen());
    const HWND window = game->statisticsForm->windowHandle;
    EXPECT_EQ(Caption(window), L"Statistiche");
    EXPECT_TRUE(::IsWindowEnabled(game->windowHandle)) << "the game goes on beside it";
    Choose(*game->statisticsItem);
    EXPECT_EQ(game->statisticsForm->windowHandle, window) << "a second request brings the same window forward";
    const HWND figures = game->statisticsForm->figuresBox->windowHandle;
    EXPECT_TRUE(HasLine(ControlLines(figures), L"Mani giocate: 0"));

    DealStacked(exampleDeal, fiveDraws);
    SetHolds(exampleWrongHold);
    Press(*game->playButton);
    FinishDraw();
    const std::vector<std::wstring> afterHand = ControlLines(figures);
    for (const wchar_t* line : {L"Mani giocate: 1", L"Puntate: 1", L"Vinte: 0", L"Resa: 0,00%",
                                L"Decisioni giuste: 0 su 1 (0,00%)", L"Errori: 1", L"Costo degli errori: 0,67",
                                L"Punteggio: 99", L"Nessuna combinazione: 1"}) {
        EXPECT_TRUE(HasLine(afterHand, line)) << NarrowText(line);
    }
    // The perfect player held 5 3 4 and got the 6 and the 2 in the eight's and the king's
    // places: a straight, 15 points for the stake of 1.
    EXPECT_TRUE(HasLine(afterHand, L"Punteggio del giocatore perfetto: 114"));
    EXPECT_TRUE(HasLine(afterHand, L"8\u2665 5\u2660 3\u2663 4\u2665 K\u2663: tenute 8\u2665 3\u2663 4\u2665 (0,50), "
                                   L"migliore 5\u2660 3\u2663 4\u2665 (1,17), costo 0,67 punti"));

    // "Azzera" starts the figures over from the score as it is.
    ::SendMessageW(game->statisticsForm->resetButton->windowHandle, BM_CLICK, 0, 0);
    const std::vector<std::wstring> afterReset = ControlLines(figures);
    EXPECT_TRUE(HasLine(afterReset, L"Mani giocate: 0"));
    EXPECT_TRUE(HasLine(afterReset, L"Punteggio: 99"));
    EXPECT_TRUE(HasLine(afterReset, L"Punteggio del giocatore perfetto: 99"));

    // Escape closes it; the key opens a fresh one.
    ::SendMessageW(figures, WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(game->statisticsForm->IsOpen());
    game->OnShortcutKey('S');
    EXPECT_TRUE(game->statisticsForm->IsOpen());
}

TEST_F(TrainerTest, TheAnalysisListsEveryHoldAndMarksTheHoldOnTheTableThenTheOneDrawn)
{
    StartGame(seedNothing);
    DealStacked(exampleDeal, fiveDraws);
    Choose(*game->analysisItem);
    ASSERT_NE(game->analysisForm, nullptr);
    ASSERT_TRUE(game->analysisForm->IsOpen());
    EXPECT_EQ(Caption(game->analysisForm->windowHandle), L"Analisi della mano");
    const HWND box = game->analysisForm->linesBox->windowHandle;
    // The best first (vantor-strategy hold 8h 5s 3c 4h Kc: 1.165587); nothing held yet.
    std::vector<std::wstring> lines = ControlLines(box);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], L"1,1656  5\u2660 3\u2663 4\u2665");
    EXPECT_TRUE(HasLine(lines, L"0,4995  8\u2665 3\u2663 4\u2665"));
    int marked = 0;
    for (const std::wstring& line : lines)
        marked += line.find(L" (la tua scelta)") != std::wstring::npos;
    EXPECT_EQ(marked, 1);

    SetHolds(exampleWrongHold); // the mark follows the holds
    lines = ControlLines(box);
    EXPECT_TRUE(HasLine(lines, L"0,4995  8\u2665 3\u2663 4\u2665 (la tua scelta)"));
    EXPECT_EQ(lines[0], L"1,1656  5\u2660 3\u2663 4\u2665");

    Press(*game->playButton);
    EXPECT_TRUE(ControlLines(box).empty()) << "nothing while the cards are face down";
    FinishDraw();
    lines = ControlLines(box);
    ASSERT_EQ(lines.size(), 33u) << "the hand just played, with its cost";
    EXPECT_TRUE(HasLine(lines, L"0,4995  8\u2665 3\u2663 4\u2665 (la tua scelta)"));
    EXPECT_EQ(lines.back(), L"Costo della scelta: 0,67 punti");
    game->OnShortcutKey('A');
    EXPECT_EQ(ControlLines(box).size(), 33u) << "A brings the same window forward";
}
