// The strategy engine against a plain count of every draw, and the return of a published table.
#include "Rules.h"
#include "Strategy.h"
#include "TestCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace MyGame;
using namespace VantorTest;

// Full-pay "9/6" Jacks or Better: 800 for a royal flush, the pair from jacks up.
constexpr PayTable jacksOrBetter{{800, 50, 25, 9, 6, 4, 3, 2, 1}, jack};

// The table's pay for a final hand, read from the evaluator's category; a pair pays only from
// the table's lowest paying rank (ace high).
std::int64_t TablePay(const PayTable& table, const Hand& cards)
{
    const HandResult result = EvaluateHand(cards);
    switch (result.category) {
    case HandCategory::RoyalFlush:
        return table.pays[0];
    case HandCategory::StraightFlush:
        return table.pays[1];
    case HandCategory::FourOfAKind:
        return table.pays[2];
    case HandCategory::FullHouse:
        return table.pays[3];
    case HandCategory::Flush:
        return table.pays[4];
    case HandCategory::Straight:
        return table.pays[5];
    case HandCategory::ThreeOfAKind:
        return table.pays[6];
    case HandCategory::TwoPair:
        return table.pays[7];
    case HandCategory::Pair:
        for (std::size_t position = 0; position < cards.size(); ++position) {
            if (result.marked[position]) {
                const int rank = RankOf(cards[position]) == ace ? 14 : RankOf(cards[position]);
                return rank >= table.lowestPairRank ? table.pays[8] : 0;
            }
        }
        return 0;
    case HandCategory::Nothing:
        break;
    }
    return 0;
}

// The exact worth of one hold: the total pay of every draw and how many draws there are.
struct Counted {
    std::int64_t totalPay = 0;
    std::int64_t draws = 0;
};

// Replaces the cards not held by every combination of cards from the 47 not dealt.
Counted CountEveryDraw(const Hand& dealt, const std::array<bool, handSize>& held, const PayTable& table)
{
    std::vector<CardCode> pool;
    for (CardCode code = 1; code <= cardCount; ++code) {
        if (std::find(dealt.begin(), dealt.end(), code) == dealt.end()) {
            pool.push_back(code);
        }
    }
    std::vector<std::size_t> open;
    for (std::size_t position = 0; position < handSize; ++position) {
        if (!held[position]) {
            open.push_back(position);
        }
    }
    Counted counted;
    Hand hand = dealt;
    const auto fill = [&](auto&& self, std::size_t slot, std::size_t firstCard) -> void {
        if (slot == open.size()) {
            counted.totalPay += TablePay(table, hand);
            ++counted.draws;
            return;
        }
        for (std::size_t card = firstCard; card < pool.size(); ++card) {
            hand[open[slot]] = pool[card];
            self(self, slot + 1, card + 1);
        }
    };
    fill(fill, 0, 0);
    return counted;
}

std::string Describe(const std::array<bool, handSize>& held)
{
    std::string text;
    for (const bool card : held) {
        text += card ? 'H' : '.';
    }
    return text;
}

int HeldCount(const std::array<bool, handSize>& held)
{
    return static_cast<int>(std::count(held.begin(), held.end(), true));
}

// True when hold `first` may come before `second` under the documented order: fewer cards
// first, then the held positions read left to right.
bool TieOrder(const std::array<bool, handSize>& first, const std::array<bool, handSize>& second)
{
    if (HeldCount(first) != HeldCount(second)) {
        return HeldCount(first) < HeldCount(second);
    }
    for (std::size_t position = 0; position < handSize; ++position) {
        if (first[position] != second[position]) {
            return first[position];
        }
    }
    return false;
}

struct AnalysedHand {
    const char* name;
    Hand dealt;
    PayTable table;
    // What the best hold must be.
    std::array<bool, handSize> bestHold;
    // Holds of fewer cards are left out where they cannot compete: holding nothing alone is
    // 1,533,939 draws.
    int fewestHeldCounted;
};

// The holds of each hand against the plain count: each value exact, the list in the order of
// the counted values, ties in the documented order.
TEST(AnalyseHolds, MatchesEveryDrawCounted)
{
    const PayTable game = GamePayTable();
    const AnalysedHand hands[] = {
        {"pat flush",
         {Card(2, hearts), Card(9, hearts), Card(jack, hearts), Card(5, hearts), Card(king, hearts)},
         game, {true, true, true, true, true}, 2},
        {"four to a royal flush with a pair of jacks",
         {Card(ace, spades), Card(jack, hearts), Card(king, spades), Card(queen, spades), Card(jack, spades)},
         game, {true, false, true, true, true}, 2},
        {"four to a royal flush with a pair of jacks, jacks or better",
         {Card(ace, spades), Card(jack, hearts), Card(king, spades), Card(queen, spades), Card(jack, spades)},
         jacksOrBetter, {true, false, true, true, true}, 2},
        {"a low pair against four to an open straight (either three)",
         {Card(3, clubs), Card(4, spades), Card(3, diamonds), Card(5, hearts), Card(6, clubs)},
         game, {true, true, false, true, true}, 2},
        {"a low pair that does not pay, jacks or better",
         {Card(4, clubs), Card(king, spades), Card(4, diamonds), Card(queen, hearts), Card(9, clubs)},
         jacksOrBetter, {true, false, true, false, false}, 1},
        {"nothing: ace and king unsuited, no draws",
         {Card(2, clubs), Card(7, diamonds), Card(ace, spades), Card(9, hearts), Card(king, clubs)},
         jacksOrBetter, {false, false, true, false, true}, 0},
        {"a pair of twos and exact ties between the two suits",
         {Card(9, hearts), Card(2, diamonds), Card(king, spades), Card(2, clubs), Card(7, spades)},
         game, {false, true, false, true, false}, 1},
    };
    for (const AnalysedHand& hand : hands) {
        SCOPED_TRACE(hand.name);
        const auto holds = AnalyseHolds(hand.dealt, hand.table);

        std::vector<std::string> distinct;
        for (const HoldValue& hold : holds) {
            distinct.push_back(Describe(hold.held));
        }
        std::sort(distinct.begin(), distinct.end());
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "a hold is listed twice";
        EXPECT_EQ(Describe(holds[0].held), Describe(hand.bestHold));

        // The counted holds keep the engine's order among themselves.
        std::vector<HoldValue> checked;
        std::vector<Counted> counted;
        for (const HoldValue& hold : holds) {
            if (HeldCount(hold.held) < hand.fewestHeldCounted) {
                continue;
            }
            SCOPED_TRACE(Describe(hold.held));
            checked.push_back(hold);
            counted.push_back(CountEveryDraw(hand.dealt, hold.held, hand.table));
            const double exact = static_cast<double>(counted.back().totalPay) / static_cast<double>(counted.back().draws);
            EXPECT_DOUBLE_EQ(hold.expectedWin, exact);
        }
        for (std::size_t i = 1; i < checked.size(); ++i) {
            // a/b against c/d exactly, by cross products.
            const std::int64_t earlier = counted[i - 1].totalPay * counted[i].draws;
            const std::int64_t later = counted[i].totalPay * counted[i - 1].draws;
            EXPECT_GE(earlier, later) << "at " << i << ": " << Describe(checked[i - 1].held) << " before "
                                      << Describe(checked[i].held);
            if (earlier == later) {
                EXPECT_TRUE(TieOrder(checked[i - 1].held, checked[i].held))
                    << "tie at " << i << ": " << Describe(checked[i - 1].held) << " before " << Describe(checked[i].held);
            }
        }
    }
}

// Many random deals, each checked on the holds of three cards or more (up to 1,081 draws each),
// so that every rank, suit and dealt order meets the plain count.
TEST(AnalyseHolds, RandomDealsMatchCountedDrawsOfLargeHolds)
{
    std::mt19937 generator(20261212);
    std::vector<CardCode> pack;
    for (CardCode code = 1; code <= cardCount; ++code) {
        pack.push_back(code);
    }
    const PayTable tables[] = {GamePayTable(), jacksOrBetter};
    const StrategyEngine engines[] = {StrategyEngine(tables[0]), StrategyEngine(tables[1])};
    for (int deal = 0; deal < 200; ++deal) {
        std::shuffle(pack.begin(), pack.end(), generator);
        const Hand dealt{pack[0], pack[1], pack[2], pack[3], pack[4]};
        const std::size_t which = static_cast<std::size_t>(deal % 2);
        const auto holds = engines[which].AnalyseHolds(dealt);
        for (const HoldValue& hold : holds) {
            if (HeldCount(hold.held) < 3) {
                continue;
            }
            const Counted counted = CountEveryDraw(dealt, hold.held, tables[which]);
            const double exact = static_cast<double>(counted.totalPay) / static_cast<double>(counted.draws);
            ASSERT_DOUBLE_EQ(hold.expectedWin, exact)
                << "deal " << dealt[0] << ' ' << dealt[1] << ' ' << dealt[2] << ' ' << dealt[3] << ' ' << dealt[4]
                << ", hold " << Describe(hold.held);
        }
    }
}

TEST(AnalyseHolds, InvalidDealsAreWorthNothingInTieOrder)
{
    const Hand deals[] = {
        {Card(2, clubs), Card(2, clubs), Card(5, hearts), Card(9, spades), Card(king, clubs)},
        {0, Card(3, clubs), Card(5, hearts), Card(9, spades), Card(king, clubs)},
        {Card(2, clubs), Card(3, clubs), Card(5, hearts), 53, Card(king, clubs)},
        {-1, Card(3, clubs), Card(5, hearts), Card(9, spades), Card(king, clubs)},
    };
    for (const Hand& dealt : deals) {
        SCOPED_TRACE(::testing::PrintToString(dealt));
        EXPECT_FALSE(IsValidDeal(dealt));
        const auto holds = AnalyseHolds(dealt);
        for (std::size_t i = 0; i < holds.size(); ++i) {
            EXPECT_EQ(holds[i].expectedWin, 0.0);
            if (i > 0) {
                EXPECT_TRUE(TieOrder(holds[i - 1].held, holds[i].held)) << i;
            }
        }
    }
    EXPECT_TRUE(IsValidDeal({Card(ace, clubs), Card(king, hearts), Card(ace, hearts), Card(queen, hearts), Card(king, diamonds)}));
}

TEST(ComputeReturn, FullPayJacksOrBetterMatchesThePublishedFigure)
{
    const PayTableReturn jacks = ComputeReturn(jacksOrBetter);
    // Published: 99.5439%.
    EXPECT_NEAR(jacks.bestPlay, 0.995439, 0.5e-6);
    EXPECT_LT(jacks.automaticHolds, jacks.bestPlay);
    EXPECT_GT(jacks.automaticHolds, 0.0);
}

} // namespace
