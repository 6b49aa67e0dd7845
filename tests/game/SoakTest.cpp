// Ten thousand whole hands through the real FormMain, on the test's clock: random holds by
// clicks and random bets between hands. After every hand the cards, the score, the marks and
// the message are checked against a classifier of the test's own; after the run, nothing the
// first hand held more of is held: GDI objects, windows, elements.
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
    int gdiAfterFirst = 0;
    int windowsAfterFirst = 0;
    std::size_t elementsAfterFirst = 0;
    const int hands = HandsToPlay();

    for (int hand = 0; hand < hands; ++hand) {
        SCOPED_TRACE(testing::Message() << "hand " << hand);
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
        const Expectation expected = Classify(final);
        const PayLine line = PayTableLine(expected.category);
        const std::int64_t win = static_cast<std::int64_t>(line.multiplier) * bet;
        expectedScore += win - bet;
        ASSERT_EQ(game->scoreLabel->GetText(), "Punteggio: " + std::to_string(expectedScore));
        ASSERT_EQ(Message(), ExpectedMessage(line, win));
        const std::vector<std::string> marks = MarkTexts();
        for (int k = 0; k < MyGame::tableCards; ++k)
            ASSERT_EQ(marks[k], expected.marked[k] ? "X " + std::to_string(line.multiplier) : "");

        PumpMessages(); // the paints of the hand
        if (hand == 0) {
            gdiAfterFirst = CountLiveGdiObjects();
            windowsAfterFirst = CountThreadWindows();
            elementsAfterFirst = VantorUtility::elementRegistry.size();
        }
    }
    EXPECT_EQ(CountLiveGdiObjects(), gdiAfterFirst);
    EXPECT_EQ(CountThreadWindows(), windowsAfterFirst);
    EXPECT_EQ(VantorUtility::elementRegistry.size(), elementsAfterFirst);
    std::printf("[ soak ] %d hands, final score %lld\n", hands, static_cast<long long>(expectedScore));
}
