// Ten thousand whole hands through the real FormMain, on the test's clock: random holds by
// clicks, random bets between hands, and another pay table chosen every thousand hands. After
// every hand the cards, the score, the marks and the message are checked against a classifier
// of the test's own; after the run, nothing is held beyond what the first hand under a picture
// the game draws held: GDI objects, windows, elements.
#include "Census.h"
#include "GameFixture.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "ReferenceHand.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace VantorTest;

namespace {

int HandsToPlay()
{
    if (const char* hands = std::getenv("VANTOR_SOAK_HANDS"))
        return std::atoi(hands);
    return 10000;
}

// Hands between two changes of pay table.
constexpr int handsPerTable = 1000;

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
    // One deal or draw, on the game's ticks; the last tick finds nothing pending.
    void Phase()
    {
        Press(*game->playButton);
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

    const int countedHand = std::min(hands - 1, handsPerTable);
    int tableIndex = 0;
    for (int hand = 0; hand < hands; ++hand) {
        SCOPED_TRACE(testing::Message() << "hand " << hand);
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
            windowsCounted = CountThreadWindows();
            elementsCounted = VantorUtility::elementRegistry.size();
        }
    }
    EXPECT_EQ(CountLiveGdiObjects(), gdiCounted);
    EXPECT_EQ(CountThreadWindows(), windowsCounted);
    EXPECT_EQ(VantorUtility::elementRegistry.size(), elementsCounted);
    std::printf("[ soak ] %d hands, final score %lld, %d live GDI objects at hand %d and at the end\n", hands,
                static_cast<long long>(expectedScore), gdiCounted, countedHand);
}
