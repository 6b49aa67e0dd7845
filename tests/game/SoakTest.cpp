// Ten thousand whole hands through the real FormMain, on the test's clock: random holds by
// clicks, random bets between hands, another pay table chosen every thousand hands, the
// trainer on for every other five hundred hands and the statistics window open throughout (a
// shorter run keeps the same proportions).
// After every hand the cards, the score, the marks and the message are checked against a
// classifier of the test's own; at the end the statistics window's figures against the test's
// own count; and nothing is held beyond what the first hand after every table had been chosen
// held: GDI objects, windows, elements, memory.
#include "Census.h"
#include "GameFixture.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "ReferenceHand.h"

#include <psapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace VantorTest;

namespace {

// VANTOR_SOAK_ADDITIONS=0 plays the designed game alone: the game's own table, the trainer off
// and no statistics window. The run under Wine's heap checks does, since validating the whole
// heap at every heap call makes the statistics window's refresh after every hand far too slow.
bool AdditionsInPlay()
{
    const char* additions = std::getenv("VANTOR_SOAK_ADDITIONS");
    return !additions || std::string(additions) != "0";
}

int HandsToPlay()
{
    if (const char* hands = std::getenv("VANTOR_SOAK_HANDS"))
        return std::atoi(hands);
    return 10000;
}

// Hands between two changes of pay table, and between the trainer turned on and off: a tenth
// and a twentieth of the run, so that a short run goes through every table too.
int HandsPerTable(int hands)
{
    return std::max(1, hands / 10);
}

int HandsPerTrainerTurn(int hands)
{
    return std::max(1, hands / 20);
}

// The memory the process has committed for itself, in bytes (Wine reports it as the page
// file's share and leaves PrivateUsage at 0).
std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

// The rank of the pair among five cards, the ace high (14).
int PairRank(const MyGame::Hand& cards, const Expectation& expected)
{
    for (int k = 0; k < MyGame::handSize; ++k) {
        if (expected.marked[k]) {
            const int rank = (cards[k] - 1) % 13 + 1;
            return rank == 1 ? 14 : rank;
        }
    }
    return 0;
}

// The label and the pay of a hand under a built-in table: the game's own as the test writes
// it out, any other by its multipliers, a pair below the lowest paying pair paying nothing.
PayLine PayUnderTable(int tableIndex, const MyGame::Hand& cards, Expectation* expected)
{
    PayLine line = PayTableLine(expected->category);
    if (tableIndex == 0 || expected->category == MyGame::HandCategory::Nothing)
        return line;
    const MyGame::PayTable& table = MyGame::BuiltInPayTables()[tableIndex].table;
    if (expected->category == MyGame::HandCategory::Pair && PairRank(cards, *expected) < table.lowestPairRank) {
        *expected = {MyGame::HandCategory::Nothing, {}};
        return PayTableLine(MyGame::HandCategory::Nothing);
    }
    constexpr MyGame::PayLineIndex payLines[] = {
        MyGame::payRoyalFlush, MyGame::payStraightFlush, MyGame::payFlush,        MyGame::payStraight,
        MyGame::payFourOfAKind, MyGame::payFullHouse,   MyGame::payThreeOfAKind, MyGame::payTwoPair,
        MyGame::payPair};
    line.multiplier = table.pays[payLines[static_cast<int>(expected->category)]];
    return line;
}

std::string ExpectedMessage(const PayLine& line, std::int64_t win)
{
    if (win == 0)
        return "Hai perso!";
    return std::string(line.label) + "! Hai vinto " + std::to_string(win) + (win > 1 ? " punti!" : " punto!");
}

} // namespace

class SoakTest : public GameTest {
protected:
    int warnings = 0;

    // One deal or draw, on the game's ticks; the last tick finds nothing pending. A draw the
    // trainer holds back with its warning is pressed for again, and counted.
    void Phase()
    {
        Press(*game->playButton);
        if (game->awaitingDraw && !game->playPending) {
            ++warnings;
            Press(*game->playButton);
        }
        Tick();
        AdvanceClock(1001);
        Tick();
        Tick();
    }
};

TEST_F(SoakTest, TenThousandHandsKeepTheScoreRightAndLeakNothing)
{
    StartGame(20261212);
    std::mt19937 random(7); // the holds and bets of the run, the same every time
    std::int64_t expectedScore = 100;
    int gdiCounted = 0;
    int windowsCounted = 0;
    std::size_t elementsCounted = 0;
    const int hands = HandsToPlay();
    const bool additions = AdditionsInPlay();
    const int handsPerTable = additions ? HandsPerTable(hands) : hands;
    const int handsPerTrainerTurn = additions ? HandsPerTrainerTurn(hands) : hands;

    // Counted once every table has been chosen: from then on every change of table replaces
    // one picture with another, and the session has met every table.
    const int countedHand = std::min(hands - 1, handsPerTable * MyGame::builtInPayTableCount);
    std::size_t memoryCounted = 0;
    std::int64_t pointsBet = 0;
    std::int64_t pointsWon = 0;
    std::map<std::string, int> finalHands;
    if (additions) {
        game->OpenStatistics();
        ASSERT_TRUE(game->statisticsForm && game->statisticsForm->IsOpen());
    }
    int tableIndex = 0;
    for (int hand = 0; hand < hands; ++hand) {
        SCOPED_TRACE(testing::Message() << "hand " << hand);
        if (hand > 0 && hand % handsPerTrainerTurn == 0) {
            const VantorUtility::SubMenu& trainer = *game->trainerItem;
            ::SendMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(trainer.id, 0), 0);
            ASSERT_EQ(game->TrainerOn(), hand / handsPerTrainerTurn % 2 == 1);
        }
        if (hand > 0 && hand % handsPerTable == 0) {
            tableIndex = (hand / handsPerTable) % MyGame::builtInPayTableCount;
            const VantorUtility::SubMenu& item = *game->payTableItems[tableIndex];
            ::SendMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
            ASSERT_EQ(game->chosenPayTable, tableIndex);
        }
        if (hand > 0 && random() % 3 == 0)
            SetBetWithKeys(static_cast<int>(random() % 10) + 1);
        const std::int32_t bet = game->GetBet();
        ASSERT_GE(bet, 1);
        ASSERT_LE(bet, 10);

        Phase();
        ASSERT_TRUE(game->awaitingDraw);
        const std::vector<MyGame::CardCode> dealt = TableCodes();
        for (int k = 0; k < MyGame::tableCards; ++k) {
            if (random() % 2 == 0)
                Press(*game->holdCells[k]);
        }
        std::array<bool, MyGame::tableCards> held{};
        for (int k = 0; k < MyGame::tableCards; ++k)
            held[k] = game->holdCells[k]->tag == "1";

        Phase();
        ASSERT_FALSE(game->awaitingDraw);
        const std::vector<MyGame::CardCode> shown = TableCodes();

        // The cards seen in the hand: all in the pack, none twice, the held ones kept.
        std::set<MyGame::CardCode> seen(dealt.begin(), dealt.end());
        std::size_t replaced = 0;
        for (int k = 0; k < MyGame::tableCards; ++k) {
            ASSERT_GE(shown[k], 1);
            ASSERT_LE(shown[k], 52);
            if (held[k]) {
                ASSERT_EQ(shown[k], dealt[k]);
            } else {
                ++replaced;
                seen.insert(shown[k]);
            }
        }
        ASSERT_EQ(seen.size(), 5 + replaced) << "a card came twice";

        // The result, from the test's own classifier and pay table.
        MyGame::Hand final{};
        std::copy(shown.begin(), shown.end(), final.begin());
        Expectation expected = Classify(final);
        const PayLine line = PayUnderTable(tableIndex, final, &expected);
        const std::int64_t win = static_cast<std::int64_t>(line.multiplier) * bet;
        expectedScore += win - bet;
        pointsBet += bet;
        pointsWon += win;
        ++finalHands[expected.category == MyGame::HandCategory::Nothing ? "Nessuna combinazione" : line.label];
        ASSERT_EQ(game->scoreLabel->GetText(), "Punteggio: " + std::to_string(expectedScore));
        ASSERT_EQ(Message(), ExpectedMessage(line, win));
        const std::vector<std::string> marks = MarkTexts();
        for (int k = 0; k < MyGame::tableCards; ++k)
            ASSERT_EQ(marks[k], expected.marked[k] ? "X " + std::to_string(line.multiplier) : "");

        PumpMessages(); // the paints of the hand
        // Counted on the first hand under a table with a picture drawn by the game: from then on
        // every change of table replaces one picture with another.
        if (hand == countedHand) {
            gdiCounted = CountLiveGdiObjects();
            memoryCounted = PrivateBytes();
            windowsCounted = CountThreadWindows();
            elementsCounted = VantorUtility::elementRegistry.size();
        }
    }
    EXPECT_EQ(CountLiveGdiObjects(), gdiCounted);
    EXPECT_EQ(CountThreadWindows(), windowsCounted);
    EXPECT_EQ(VantorUtility::elementRegistry.size(), elementsCounted);
    const std::size_t memoryAtTheEnd = PrivateBytes();
    EXPECT_LE(memoryAtTheEnd, memoryCounted + 1024 * 1024) << "memory grew with the hands";

    std::printf("[ soak ] %d hands, final score %lld, %d live GDI objects at hand %d and at the end, private "
                "memory %zu KiB there and %zu KiB at the end, %d warnings of %lld errors\n",
                hands, static_cast<long long>(expectedScore), gdiCounted, countedHand, memoryCounted / 1024,
                memoryAtTheEnd / 1024, warnings, static_cast<long long>(game->session->Errors()));
    if (!additions)
        return;
    // The statistics window, open all along, counted every hand as the test did.
    ASSERT_TRUE(game->statisticsForm->IsOpen());
    const std::vector<std::wstring> figures = ControlLines(game->statisticsForm->figuresBox->windowHandle);
    const auto figure = [](const char* name, std::int64_t value) {
        return VantorUtility::WidenText(std::string(name) + ": " + std::to_string(value));
    };
    EXPECT_TRUE(HasLine(figures, figure("Mani giocate", hands)));
    EXPECT_TRUE(HasLine(figures, figure("Puntate", pointsBet)));
    EXPECT_TRUE(HasLine(figures, figure("Vinte", pointsWon)));
    EXPECT_TRUE(HasLine(figures, figure("Punteggio", expectedScore)));
    for (const char* category : {"SCALA REALE", "SCALA COLORE", "POKER", "FULL", "COLORE", "SCALA", "TRIS",
                                 "DOPPIA COPPIA", "COPPIA", "Nessuna combinazione"}) {
        EXPECT_TRUE(HasLine(figures, figure(category, finalHands[category]))) << category;
    }
    // Every warning was an error; the trainer was off for the other half of the hands.
    EXPECT_GE(game->session->Errors(), warnings);
    EXPECT_GT(warnings, 0);
}
