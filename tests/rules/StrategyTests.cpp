// The strategy engine against a plain count of every draw, its returns against a count of
// every deal made without it and against the published figures, the tables it refuses, and the
// built-in tables with the scoring of a final hand under each.
#include "ExactDecimal.h"
#include "ReferenceHand.h"
#include "Rules.h"
#include "Strategy.h"
#include "TestCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace MyGame;
using namespace VantorTest;

// The built-in tables as a player reads them, written out again, the game's own first.
struct ExpectedTable {
    const char* name;
    PayTable table;
};
constexpr int ten = 10;
constexpr ExpectedTable expectedTables[] = {
    {"Vantor", {{250, 100, 50, 30, 20, 15, 10, 2, 1}, 2}},
    {"Jacks or Better 9/6", {{800, 50, 25, 9, 6, 4, 3, 2, 1}, jack}},
    {"Jacks or Better 8/5", {{800, 50, 25, 8, 5, 4, 3, 2, 1}, jack}},
    {"Tens or Better 6/5", {{800, 50, 25, 6, 5, 4, 3, 2, 1}, ten}},
    {"Bonus Poker Deluxe 9/6", {{800, 50, 80, 9, 6, 4, 3, 1, 1}, jack}},
    {"All American", {{800, 200, 40, 8, 8, 8, 3, 1, 1}, jack}},
};

// Full-pay "9/6" Jacks or Better: 800 for a royal flush, the pair from jacks up.
constexpr PayTable jacksOrBetter = expectedTables[1].table;

// The rank of a hand's pair, ace 14; 0 for a hand of any other category.
int PairRank(const Hand& cards, const HandResult& result)
{
    if (result.category != HandCategory::Pair) {
        return 0;
    }
    for (std::size_t position = 0; position < cards.size(); ++position) {
        if (result.marked[position]) {
            return RankOf(cards[position]) == ace ? 14 : RankOf(cards[position]);
        }
    }
    return 0;
}

// The table's pay for a final hand of this category; a pair pays only from the table's lowest
// paying rank (ace high).
std::int64_t CategoryPay(const PayTable& table, HandCategory category, int pairRank)
{
    switch (category) {
    case HandCategory::RoyalFlush:
        return table.pays[payRoyalFlush];
    case HandCategory::StraightFlush:
        return table.pays[payStraightFlush];
    case HandCategory::FourOfAKind:
        return table.pays[payFourOfAKind];
    case HandCategory::FullHouse:
        return table.pays[payFullHouse];
    case HandCategory::Flush:
        return table.pays[payFlush];
    case HandCategory::Straight:
        return table.pays[payStraight];
    case HandCategory::ThreeOfAKind:
        return table.pays[payThreeOfAKind];
    case HandCategory::TwoPair:
        return table.pays[payTwoPair];
    case HandCategory::Pair:
        return pairRank >= table.lowestPairRank ? table.pays[payPair] : 0;
    case HandCategory::Nothing:
        break;
    }
    return 0;
}

// The table's pay for a final hand, read from the evaluator's category.
std::int64_t TablePay(const PayTable& table, const Hand& cards)
{
    const HandResult result = EvaluateHand(cards);
    return CategoryPay(table, result.category, PairRank(cards, result));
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

// The best play of each built-in table but the game's own against the return published for it,
// to the digits it is published with.
TEST(ComputeReturn, BuiltInTablesMatchThePublishedReturns)
{
    struct Published {
        const char* name;
        double percent;
        double halfLastDigit; // how far a figure rounded to the published digits may lie
    };
    const Published figures[] = {
        {"Jacks or Better 9/6", 99.5439, 0.00005},
        {"Jacks or Better 8/5", 97.2984, 0.00005},
        {"Tens or Better 6/5", 99.14, 0.005},
        {"Bonus Poker Deluxe 9/6", 99.64, 0.005},
        {"All American", 100.72, 0.005},
    };
    for (const Published& published : figures) {
        SCOPED_TRACE(published.name);
        const int index = FindBuiltInPayTable(published.name);
        ASSERT_GE(index, 0);
        const PayTableReturn computed = ComputeReturn(BuiltInPayTables()[static_cast<std::size_t>(index)].table);
        EXPECT_NEAR(computed.bestPlay * 100, published.percent, published.halfLastDigit);
    }
}

// The message of the std::invalid_argument a call throws; empty when it throws nothing.
std::string Refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::invalid_argument& refused) {
        return refused.what();
    }
    return {};
}

// A table the engine cannot value is refused by every entry point with a message naming the
// fault, before any work; the tables at the edges of what it can value are taken.
TEST(StrategyEngine, RefusesTablesItCannotValue)
{
    const PayTable game = GamePayTable();
    const auto withPay = [&game](PayLineIndex line, std::int32_t pay) {
        PayTable table = game;
        table.pays[line] = pay;
        return table;
    };
    const auto withLowestPair = [&game](int rank) {
        PayTable table = game;
        table.lowestPairRank = rank;
        return table;
    };
    struct Case {
        const char* name;
        PayTable table;
        const char* named; // part of the message
    };
    const Case refused[] = {
        {"a negative royal flush", withPay(payRoyalFlush, -1), "the royal flush pays -1"},
        {"a negative flush", withPay(payFlush, -5), "the flush pays -5"},
        {"the most negative pair", withPay(payPair, INT32_MIN), "the pair pays -2147483648"},
        {"the rules' ace as the lowest pair", withLowestPair(aceRank), "the lowest paying pair is 1"},
        {"no rank", withLowestPair(0), "the lowest paying pair is 0"},
        {"above the ace", withLowestPair(15), "the lowest paying pair is 15"},
        {"a negative rank", withLowestPair(-3), "the lowest paying pair is -3"},
    };
    const Hand dealt{Card(2, clubs), Card(2, diamonds), Card(5, hearts), Card(9, spades), Card(king, clubs)};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string fromEngine = Refusal([&c] { StrategyEngine engine(c.table); });
        EXPECT_NE(fromEngine.find(c.named), std::string::npos) << '"' << fromEngine << '"';
        EXPECT_EQ(Refusal([&] { AnalyseHolds(dealt, c.table); }), fromEngine);
        EXPECT_EQ(Refusal([&c] { ComputeReturn(c.table); }), fromEngine);
        EXPECT_EQ(Refusal([&] { EvaluateUnderTable(dealt, c.table); }), fromEngine);
    }

    struct Edge {
        const char* name;
        PayTable table;
    };
    constexpr std::int32_t largest = INT32_MAX;
    const Edge taken[] = {
        {"every pay 0", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 2}},
        {"every pay the largest", {{largest, largest, largest, largest, largest, largest, largest, largest, largest}, 2}},
        {"only a pair of aces pays", withLowestPair(aceHighRank)},
        {"any pair pays", withLowestPair(2)},
    };
    for (const Edge& edge : taken) {
        SCOPED_TRACE(edge.name);
        EXPECT_EQ(Refusal([&edge] { StrategyEngine engine(edge.table); }), "");
        EXPECT_EQ(Refusal([&] { AnalyseHolds(dealt, edge.table); }), "");
        EXPECT_EQ(Refusal([&] { EvaluateUnderTable(dealt, edge.table); }), "");
    }
}

// The hint values the table the game pays by: GamePayTable is the evaluator's multipliers, the
// engine's worth of a pat hand held whole is what EvaluateHand scores it, and both are the pay
// table the player reads.
TEST(GamePayTable, IsTheTableTheGameScoresWith)
{
    struct Line {
        PayLineIndex line;
        HandCategory category;
        Hand pat; // dealt, held whole
    };
    const Line lines[] = {
        {payRoyalFlush, HandCategory::RoyalFlush,
         {Card(10, spades), Card(ace, spades), Card(queen, spades), Card(jack, spades), Card(king, spades)}},
        {payStraightFlush, HandCategory::StraightFlush,
         {Card(5, clubs), Card(ace, clubs), Card(3, clubs), Card(4, clubs), Card(2, clubs)}},
        {payFourOfAKind, HandCategory::FourOfAKind,
         {Card(9, clubs), Card(9, diamonds), Card(4, clubs), Card(9, hearts), Card(9, spades)}},
        {payFullHouse, HandCategory::FullHouse,
         {Card(6, clubs), Card(queen, diamonds), Card(6, hearts), Card(queen, spades), Card(6, spades)}},
        {payFlush, HandCategory::Flush,
         {Card(2, hearts), Card(9, hearts), Card(jack, hearts), Card(5, hearts), Card(king, hearts)}},
        {payStraight, HandCategory::Straight,
         {Card(10, clubs), Card(ace, spades), Card(queen, hearts), Card(jack, diamonds), Card(king, spades)}},
        {payThreeOfAKind, HandCategory::ThreeOfAKind,
         {Card(7, clubs), Card(7, diamonds), Card(ace, hearts), Card(7, spades), Card(3, spades)}},
        {payTwoPair, HandCategory::TwoPair,
         {Card(8, clubs), Card(3, diamonds), Card(8, hearts), Card(3, spades), Card(king, spades)}},
        {payPair, HandCategory::Pair,
         {Card(2, clubs), Card(2, diamonds), Card(5, hearts), Card(9, spades), Card(king, clubs)}},
    };
    const PayTable game = GamePayTable();
    EXPECT_EQ(game.lowestPairRank, 2) << "the game pays a pair of twos";
    for (const Line& line : lines) {
        SCOPED_TRACE(PayTableLine(line.category).label);
        const HandResult scored = EvaluateHand(line.pat);
        ASSERT_EQ(scored.category, line.category);
        EXPECT_EQ(game.pays[line.line], CategoryMultiplier(line.category));
        EXPECT_EQ(game.pays[line.line], PayTableLine(line.category).multiplier);

        const auto holds = AnalyseHolds(line.pat);
        const auto whole = std::find_if(holds.begin(), holds.end(),
                                        [](const HoldValue& hold) { return HeldCount(hold.held) == handSize; });
        ASSERT_NE(whole, holds.end());
        EXPECT_EQ(whole->expectedWin, static_cast<double>(scored.multiplier));
    }
}

TEST(BuiltInPayTables, AreTheTablesAPlayerReads)
{
    const auto& tables = BuiltInPayTables();
    ASSERT_EQ(tables.size(), std::size(expectedTables));
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const ExpectedTable& expected = expectedTables[index];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(tables[index].name, expected.name);
        EXPECT_EQ(tables[index].table.pays, expected.table.pays);
        EXPECT_EQ(tables[index].table.lowestPairRank, expected.table.lowestPairRank);
    }
    EXPECT_EQ(tables[0].table.pays, GamePayTable().pays) << "the game's own table comes first";
    EXPECT_EQ(tables[0].table.lowestPairRank, GamePayTable().lowestPairRank);
}

TEST(FindBuiltInPayTable, FindsEachNameInAnyCaseAndNothingElse)
{
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {
        {"Vantor", 0},
        {"vantor", 0},
        {"VANTOR", 0},
        {"Jacks or Better 9/6", 1},
        {"jacks or better 9/6", 1},
        {"JACKS OR BETTER 8/5", 2},
        {"tENS oR bETTER 6/5", 3},
        {"Bonus Poker Deluxe 9/6", 4},
        {"all american", 5},
        // Spaces as in the name, the whole name and nothing more.
        {"All  American", -1},
        {"AllAmerican", -1},
        {" Vantor", -1},
        {"Vantor ", -1},
        {"Jacks or Better", -1},
        {"Jacks or Better 9/6 ", -1},
        {"Jacks or Better 9-6", -1},
        {"Jacks or Better 6/9", -1},
        {"Vantor Poker", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(FindBuiltInPayTable(c.text), c.index);
    }
}

using Marks = std::array<bool, handSize>;

// A final hand of each category under each built-in table: the evaluator's category, label and
// marks with the table's multiplier. Two pair and the better hands pay whatever their ranks.
TEST(EvaluateUnderTable, PaysEveryCategoryByTheTable)
{
    constexpr Marks all{true, true, true, true, true};
    struct Case {
        HandCategory category;
        Hand cards;
        Marks marked;
    };
    const Case cases[] = {
        {HandCategory::RoyalFlush,
         {Card(10, spades), Card(ace, spades), Card(queen, spades), Card(jack, spades), Card(king, spades)}, all},
        {HandCategory::StraightFlush, {Card(5, clubs), Card(ace, clubs), Card(3, clubs), Card(4, clubs), Card(2, clubs)}, all},
        {HandCategory::FourOfAKind,
         {Card(2, clubs), Card(2, diamonds), Card(king, clubs), Card(2, hearts), Card(2, spades)},
         {true, true, false, true, true}},
        {HandCategory::FullHouse,
         {Card(3, clubs), Card(queen, diamonds), Card(3, hearts), Card(queen, spades), Card(3, spades)}, all},
        {HandCategory::Flush, {Card(2, hearts), Card(9, hearts), Card(jack, hearts), Card(5, hearts), Card(king, hearts)}, all},
        {HandCategory::Straight,
         {Card(6, clubs), Card(3, spades), Card(4, hearts), Card(2, diamonds), Card(5, spades)}, all},
        {HandCategory::ThreeOfAKind,
         {Card(4, clubs), Card(4, diamonds), Card(ace, hearts), Card(4, spades), Card(king, spades)},
         {true, true, false, true, false}},
        {HandCategory::TwoPair,
         {Card(3, clubs), Card(2, diamonds), Card(queen, hearts), Card(3, spades), Card(2, spades)},
         {true, true, false, true, true}},
        {HandCategory::Nothing,
         {Card(ace, clubs), Card(king, diamonds), Card(queen, hearts), Card(jack, spades), Card(9, spades)}, {}},
    };
    const auto& tables = BuiltInPayTables();
    ASSERT_EQ(tables.size(), std::size(expectedTables));
    for (std::size_t index = 0; index < tables.size(); ++index) {
        SCOPED_TRACE(expectedTables[index].name);
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.category));
            const HandResult result = EvaluateUnderTable(c.cards, tables[index].table);
            EXPECT_EQ(result.category, c.category);
            EXPECT_STREQ(result.label, PayTableLine(c.category).label);
            EXPECT_EQ(result.multiplier, CategoryPay(expectedTables[index].table, c.category, 0));
            EXPECT_EQ(result.marked, c.marked);
        }
    }
}

// A pair of every rank under each built-in table: from the table's lowest paying pair up (the
// ace highest) a pair that pays, below it no combination at all.
TEST(EvaluateUnderTable, PaysAPairFromTheLowestPayingPairUp)
{
    const auto& tables = BuiltInPayTables();
    ASSERT_EQ(tables.size(), std::size(expectedTables));
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const PayTable& expected = expectedTables[index].table;
        SCOPED_TRACE(expectedTables[index].name);
        for (int pairRank = 2; pairRank <= aceHighRank; ++pairRank) {
            SCOPED_TRACE(::testing::Message() << "pair of rank " << pairRank);
            const int rank = pairRank == aceHighRank ? ace : pairRank;
            // Three other ranks, one card each: with a pair there is no flush and no straight.
            std::vector<int> kickers;
            for (const int kicker : {king, 6, 4, 8}) {
                if (kicker != rank && kickers.size() < 3) {
                    kickers.push_back(kicker);
                }
            }
            const Hand cards{Card(kickers[0], spades), Card(rank, clubs), Card(kickers[1], diamonds),
                             Card(rank, hearts), Card(kickers[2], clubs)};
            const HandResult result = EvaluateUnderTable(cards, tables[index].table);
            if (pairRank >= expected.lowestPairRank) {
                EXPECT_EQ(result.category, HandCategory::Pair);
                EXPECT_STREQ(result.label, "COPPIA");
                EXPECT_EQ(result.multiplier, expected.pays[payPair]);
                EXPECT_EQ(result.marked, (Marks{false, true, false, true, false}));
            } else {
                EXPECT_EQ(result.category, HandCategory::Nothing);
                EXPECT_STREQ(result.label, "");
                EXPECT_EQ(result.multiplier, 0);
                EXPECT_EQ(result.marked, Marks{});
            }
        }
    }
}

// Under the game's own table a hand scores as the game has always scored it, for every one of
// the 2,598,960 hands.
TEST(EvaluateUnderTable, IsEvaluateHandUnderTheGamesTable)
{
    const PayTable game = BuiltInPayTables()[0].table;
    std::int64_t differing = 0;
    Hand firstDiffering{};
    Hand hand{};
    const auto deal = [&](auto&& self, std::size_t position, CardCode lowest) -> void {
        if (position == handSize) {
            const HandResult expected = EvaluateHand(hand);
            const HandResult scored = EvaluateUnderTable(hand, game);
            if (scored.category != expected.category || std::string(scored.label) != expected.label
                || scored.multiplier != expected.multiplier || scored.marked != expected.marked) {
                if (differing == 0) {
                    firstDiffering = hand;
                }
                ++differing;
            }
            return;
        }
        for (CardCode code = lowest; code <= cardCount; ++code) {
            hand[position] = code;
            self(self, position + 1, code + 1);
        }
    };
    deal(deal, 0, 1);
    EXPECT_EQ(differing, 0) << "first: " << ::testing::PrintToString(firstDiffering);
}

// Deals whose automatic holds are worth the same for every table that holds their combination:
// the evaluator's category, and for a pair its rank, which decides whether the pair pays and is
// held. With the other cards of a category the draws differ only in which ranks they bring,
// never in the category they make. A deal the game holds nothing of is valued the other way
// round (see CountAutomaticHoldsReturn).
constexpr int classesPerCategory = aceHighRank + 1;
constexpr int classCount = handCategoryCount * classesPerCategory;

int ClassOf(HandCategory category, int pairRank)
{
    return static_cast<int>(category) * classesPerCategory + pairRank;
}

HandCategory CategoryOfClass(int dealClass)
{
    return static_cast<HandCategory>(dealClass / classesPerCategory);
}

int PairRankOfClass(int dealClass)
{
    return dealClass % classesPerCategory;
}

std::int64_t Choose(std::int64_t n, std::int64_t k)
{
    if (k < 0 || k > n) {
        return 0;
    }
    std::int64_t result = 1;
    for (std::int64_t step = 1; step <= k; ++step) {
        result = result * (n - k + step) / step;
    }
    return result;
}

// The deals the 47 cards left beside five cards hold, of the two kinds the game may hold
// nothing of.
struct DealsAround {
    // Nothing: five different ranks, no straight, no flush.
    std::int64_t nothing = 0;
    // One pair and three other ranks, by the pair's rank (ace 14).
    std::array<std::int64_t, classesPerCategory> pairOfRank{};
};

DealsAround DealsAroundHand(const Hand& cards)
{
    std::array<int, kingRank + 1> leftOfRank{}; // by the game's rank, ace 1
    std::fill(leftOfRank.begin() + 1, leftOfRank.end(), suitCount);
    std::array<int, suitCount> leftOfSuit{};
    leftOfSuit.fill(rankCount);
    std::array<std::array<bool, kingRank + 1>, suitCount> taken{};
    for (const CardCode code : cards) {
        --leftOfRank[static_cast<std::size_t>(RankOf(code))];
        --leftOfSuit[static_cast<std::size_t>(SuitOf(code))];
        taken[static_cast<std::size_t>(SuitOf(code))][static_cast<std::size_t>(RankOf(code))] = true;
    }
    // ways[k]: the ways to take one card from each of k different ranks among those seen so far.
    std::array<std::int64_t, handSize + 1> ways{1};
    for (int rank = ace; rank <= king; ++rank) {
        for (std::size_t k = handSize; k > 0; --k) {
            ways[k] += ways[k - 1] * leftOfRank[static_cast<std::size_t>(rank)];
        }
    }
    std::int64_t flushes = 0;
    for (const int left : leftOfSuit) {
        flushes += Choose(left, handSize);
    }
    std::int64_t straights = 0;
    std::int64_t straightFlushes = 0;
    for (int lowest = ace; lowest + handSize - 1 <= king + 1; ++lowest) { // ace-five up to ten-ace
        std::int64_t runs = 1;
        std::array<bool, suitCount> suitFree{true, true, true, true};
        for (int rank = lowest; rank < lowest + handSize; ++rank) {
            const std::size_t gameRank = static_cast<std::size_t>(rank > king ? ace : rank);
            runs *= leftOfRank[gameRank];
            for (std::size_t suit = 0; suit < suitFree.size(); ++suit) {
                suitFree[suit] = suitFree[suit] && !taken[suit][gameRank];
            }
        }
        straights += runs;
        straightFlushes += std::count(suitFree.begin(), suitFree.end(), true);
    }
    DealsAround around;
    // The hands of five different ranks, less the flushes and the straights, with the straight
    // flushes, counted in both, added back.
    around.nothing = ways[handSize] - flushes - straights + straightFlushes;
    // Two cards of the pair's rank, then one card from each of three other ranks: two cards of a
    // rank are never of one suit, and four ranks never make a straight. The ways without the
    // pair's rank follow from ways[k] = without[k] + left * without[k - 1].
    for (int rank = ace; rank <= king; ++rank) {
        const std::int64_t left = leftOfRank[static_cast<std::size_t>(rank)];
        const std::int64_t withoutOne = ways[1] - left;
        const std::int64_t withoutTwo = ways[2] - left * withoutOne;
        const std::int64_t withoutThree = ways[3] - left * withoutTwo;
        around.pairOfRank[static_cast<std::size_t>(rank == ace ? aceHighRank : rank)] = Choose(left, 2) * withoutThree;
    }
    return around;
}

// Every one of the 2,598,960 deals, by class.
struct DealCensus {
    std::array<std::int64_t, classCount> deals{};
    // The first and last deal of each class, the codes ascending in code order.
    std::array<Hand, classCount> firstDeal{};
    std::array<Hand, classCount> lastDeal{};
    // For each class: over its hands, how many deals of nothing, and how many deals of a pair of
    // each rank, leave the hand to be drawn whole.
    std::array<std::int64_t, classCount> drawnAfterNothing{};
    std::array<std::array<std::int64_t, classCount>, classesPerCategory> drawnAfterPairOfRank{};
};

const DealCensus& Census()
{
    static const DealCensus census = [] {
        DealCensus counted;
        Hand hand{};
        const auto deal = [&](auto&& self, std::size_t position, CardCode lowest) -> void {
            if (position == handSize) {
                const HandResult result = EvaluateHand(hand);
                const auto dealClass = static_cast<std::size_t>(ClassOf(result.category, PairRank(hand, result)));
                if (counted.deals[dealClass]++ == 0) {
                    counted.firstDeal[dealClass] = hand;
                }
                counted.lastDeal[dealClass] = hand;
                const DealsAround around = DealsAroundHand(hand);
                counted.drawnAfterNothing[dealClass] += around.nothing;
                for (std::size_t pairRank = 0; pairRank < around.pairOfRank.size(); ++pairRank) {
                    counted.drawnAfterPairOfRank[pairRank][dealClass] += around.pairOfRank[pairRank];
                }
                return;
            }
            for (CardCode code = lowest; code <= cardCount; ++code) {
                hand[position] = code;
                self(self, position + 1, code + 1);
            }
        };
        deal(deal, 0, 1);
        return counted;
    }();
    return census;
}

// The numerator of a return worked out by classes, for a denominator of all deals times
// 47*46*45*44*43.
struct CountedReturn {
    std::uint64_t numerator;
    std::uint64_t denominator;
};

constexpr std::int64_t drawDenominator = 47LL * 46 * 45 * 44 * 43;

// Whether the game, by its rules, holds the combination of a deal of this class: every
// combination but a pair below the table's lowest paying pair, which is none. After a deal of
// nothing, or of such a pair, it holds nothing.
bool HoldsTheCombination(const PayTable& table, int dealClass)
{
    const HandCategory category = CategoryOfClass(dealClass);
    return category != HandCategory::Nothing
        && (category != HandCategory::Pair || PairRankOfClass(dealClass) >= table.lowestPairRank);
}

// The return of the automatic holds counted without the strategy engine: a deal whose
// combination the game holds keeps what EvaluateHand marks, and its draws are counted one by one
// on the first deal of its class; a deal the game holds nothing of draws five cards, and the pay
// of all those draws is summed the other way round, from the final hands and the deals of
// nothing, or of a pair too low to pay, that leave each of them. For tables of small pays, whose
// numerator fits 64 bits.
CountedReturn CountAutomaticHoldsReturn(const PayTable& table)
{
    const DealCensus& census = Census();
    std::uint64_t numerator = 0;
    std::int64_t deals = 0;
    for (int dealClass = 0; dealClass < classCount; ++dealClass) {
        const auto index = static_cast<std::size_t>(dealClass);
        deals += census.deals[index];
        if (census.deals[index] == 0 || !HoldsTheCombination(table, dealClass)) {
            continue;
        }
        const Hand& dealt = census.firstDeal[index];
        const Counted counted = CountEveryDraw(dealt, EvaluateHand(dealt).marked, table);
        numerator += static_cast<std::uint64_t>(census.deals[index] * counted.totalPay * (drawDenominator / counted.draws));
    }
    const std::int64_t nothingScale = drawDenominator / Choose(cardCount - handSize, handSize);
    for (int finalClass = 0; finalClass < classCount; ++finalClass) {
        const auto index = static_cast<std::size_t>(finalClass);
        std::int64_t drawnWhole = census.drawnAfterNothing[index];
        for (int pairRank = 2; pairRank <= aceHighRank; ++pairRank) {
            if (!HoldsTheCombination(table, ClassOf(HandCategory::Pair, pairRank))) {
                drawnWhole += census.drawnAfterPairOfRank[static_cast<std::size_t>(pairRank)][index];
            }
        }
        const std::int64_t pay = CategoryPay(table, CategoryOfClass(finalClass), PairRankOfClass(finalClass));
        numerator += static_cast<std::uint64_t>(drawnWhole * pay * nothingScale);
    }
    return {numerator, static_cast<std::uint64_t>(deals * drawDenominator)};
}

Decimal DecimalOfTotal(const ExactTotal& total)
{
    return DecimalOfWords(total.high, total.low);
}

// What the count by classes rests on: the first and the last deal of every class whose
// combination the game holds have automatic holds worth exactly the same; and every deal the
// game holds nothing of leaves each of the C(47, 5) hands of the other cards to be drawn.
TEST(ComputeReturn, EveryDealOfAClassHasItsAutomaticHoldWorthTheSame)
{
    const DealCensus& census = Census();
    for (const NamedPayTable& named : BuiltInPayTables()) {
        const PayTable& table = named.table;
        for (int dealClass = 0; dealClass < classCount; ++dealClass) {
            const auto index = static_cast<std::size_t>(dealClass);
            if (census.deals[index] == 0 || !HoldsTheCombination(table, dealClass)) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "class " << dealClass << ", " << named.name);
            const Hand& first = census.firstDeal[index];
            const Hand& last = census.lastDeal[index];
            EXPECT_EQ(CountEveryDraw(first, EvaluateHand(first).marked, table).totalPay,
                      CountEveryDraw(last, EvaluateHand(last).marked, table).totalPay);
        }
    }
    std::int64_t deals = 0;
    for (const std::int64_t count : census.deals) {
        deals += count;
    }
    EXPECT_EQ(deals, Choose(cardCount, handSize));

    const std::int64_t drawsOfFive = Choose(cardCount - handSize, handSize);
    const auto sum = [](const std::array<std::int64_t, classCount>& drawn) {
        std::int64_t total = 0;
        for (const std::int64_t count : drawn) {
            total += count;
        }
        return total;
    };
    EXPECT_EQ(sum(census.drawnAfterNothing),
              census.deals[static_cast<std::size_t>(ClassOf(HandCategory::Nothing, 0))] * drawsOfFive);
    for (int pairRank = 2; pairRank <= aceHighRank; ++pairRank) {
        SCOPED_TRACE(::testing::Message() << "pair of rank " << pairRank);
        EXPECT_EQ(sum(census.drawnAfterPairOfRank[static_cast<std::size_t>(pairRank)]),
                  census.deals[static_cast<std::size_t>(ClassOf(HandCategory::Pair, pairRank))] * drawsOfFive);
    }
}

// The return of the game's automatic holds under each built-in table, exactly as the engine adds
// it up, against the count made without it; the percentages are the ones the analyser prints.
TEST(ComputeReturn, AutomaticHoldsMatchACountOfEveryDeal)
{
    struct Case {
        const char* name;
        const char* percent;
    };
    const Case cases[] = {
        {"Vantor", "218.120757"},
        {"Jacks or Better 9/6", "73.084730"},
        {"Jacks or Better 8/5", "71.809249"},
        {"Tens or Better 6/5", "76.277007"},
        {"Bonus Poker Deluxe 9/6", "72.179975"},
        {"All American", "68.394350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = FindBuiltInPayTable(c.name);
        ASSERT_GE(index, 0);
        const PayTable& table = BuiltInPayTables()[static_cast<std::size_t>(index)].table;
        const CountedReturn counted = CountAutomaticHoldsReturn(table);
        ASSERT_EQ(counted.denominator, returnDenominator);
        const PayTableReturn figures = ComputeReturn(table);
        EXPECT_EQ(DecimalOfTotal(figures.automaticHoldsTotal), DecimalOf(counted.numerator));
        EXPECT_EQ(PercentText(DecimalOf(counted.numerator), counted.denominator), c.percent);
        EXPECT_DOUBLE_EQ(figures.automaticHolds,
                         static_cast<double>(counted.numerator) / static_cast<double>(counted.denominator));
    }
}

// With every pay the largest 32-bit value the totals pass 2^64: each return is that pay times
// the return of a table that pays 1 for every paying hand, whose automatic holds are counted
// without the engine, and whose best play stays well inside 64 bits.
TEST(ComputeReturn, PaysAtTheLimitAddUpExactly)
{
    constexpr std::int32_t largest = INT32_MAX;
    const PayTable ones{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 2};
    const PayTable largestPays{{largest, largest, largest, largest, largest, largest, largest, largest, largest}, 2};
    const PayTableReturn large = ComputeReturn(largestPays);
    const PayTableReturn unit = ComputeReturn(ones);
    ASSERT_EQ(unit.bestPlayTotal.high, 0u);
    EXPECT_NE(large.automaticHoldsTotal.high, 0u) << "the case must need the high word";
    EXPECT_NE(large.bestPlayTotal.high, 0u) << "the case must need the high word";

    const CountedReturn counted = CountAutomaticHoldsReturn(ones);
    EXPECT_EQ(DecimalOfTotal(large.automaticHoldsTotal), Times(DecimalOf(counted.numerator), largest));
    EXPECT_EQ(DecimalOfTotal(large.bestPlayTotal), Times(DecimalOf(unit.bestPlayTotal.low), largest));
    EXPECT_DOUBLE_EQ(large.automaticHolds, static_cast<double>(counted.numerator) / static_cast<double>(returnDenominator) * largest);
}

} // namespace
