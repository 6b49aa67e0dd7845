// The strategy engine against a plain count of every draw, its returns against a count of
// every deal made without it, and the tables it refuses.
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
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace MyGame;
using namespace VantorTest;

// Full-pay "9/6" Jacks or Better: 800 for a royal flush, the pair from jacks up.
constexpr PayTable jacksOrBetter{{800, 50, 25, 9, 6, 4, 3, 2, 1}, jack};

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

TEST(ComputeReturn, FullPayJacksOrBetterMatchesThePublishedFigure)
{
    const PayTableReturn jacks = ComputeReturn(jacksOrBetter);
    // Published: 99.5439%.
    EXPECT_NEAR(jacks.bestPlay, 0.995439, 0.5e-6);
    EXPECT_LT(jacks.automaticHolds, jacks.bestPlay);
    EXPECT_GT(jacks.automaticHolds, 0.0);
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

// Deals whose automatic holds are worth the same for every table: the evaluator's category,
// and for a pair its rank, which decides whether the pair pays. With the other cards of a
// category the draws differ only in which ranks they bring, never in the category they make.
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

// How many deals of nothing (five different ranks, no straight, no flush) the 47 cards left
// beside these five hold: the hands of five different ranks, less the flushes and the straights,
// with the straight flushes, counted in both, added back.
std::int64_t NothingDealsAround(const Hand& cards)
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
    return ways[handSize] - flushes - straights + straightFlushes;
}

// Every one of the 2,598,960 deals, by class.
struct DealCensus {
    std::array<std::int64_t, classCount> deals{};
    // The first and last deal of each class, the codes ascending in code order.
    std::array<Hand, classCount> firstDeal{};
    std::array<Hand, classCount> lastDeal{};
    // For each class: over its hands, how many deals of nothing leave the hand to be drawn whole.
    std::array<std::int64_t, classCount> drawnAfterNothing{};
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
                if (result.category != HandCategory::Nothing) {
                    counted.drawnAfterNothing[dealClass] += NothingDealsAround(hand);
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

// The return of the automatic holds counted without the strategy engine: a deal of a paying
// category keeps what EvaluateHand marks, and its draws are counted one by one on the first
// deal of its class; a deal of nothing holds nothing, and the pay of all its draws is summed
// the other way round, from the final hands and the deals of nothing that leave each of them.
// For tables of small pays, whose numerator fits 64 bits.
CountedReturn CountAutomaticHoldsReturn(const PayTable& table)
{
    const DealCensus& census = Census();
    std::uint64_t numerator = 0;
    std::int64_t deals = 0;
    for (int dealClass = 0; dealClass < classCount; ++dealClass) {
        const auto index = static_cast<std::size_t>(dealClass);
        deals += census.deals[index];
        if (census.deals[index] == 0 || CategoryOfClass(dealClass) == HandCategory::Nothing) {
            continue;
        }
        const Hand& dealt = census.firstDeal[index];
        const Counted counted = CountEveryDraw(dealt, EvaluateHand(dealt).marked, table);
        numerator += static_cast<std::uint64_t>(census.deals[index] * counted.totalPay * (drawDenominator / counted.draws));
    }
    const std::int64_t nothingScale = drawDenominator / Choose(cardCount - handSize, handSize);
    for (int dealClass = 0; dealClass < classCount; ++dealClass) {
        const std::int64_t pay = CategoryPay(table, CategoryOfClass(dealClass), PairRankOfClass(dealClass));
        numerator += static_cast<std::uint64_t>(census.drawnAfterNothing[static_cast<std::size_t>(dealClass)] * pay * nothingScale);
    }
    return {numerator, static_cast<std::uint64_t>(deals * drawDenominator)};
}

Decimal DecimalOfTotal(const ExactTotal& total)
{
    return DecimalOfWords(total.high, total.low);
}

// What the count by classes rests on: the first and the last deal of every class have
// automatic holds worth exactly the same.
TEST(ComputeReturn, EveryDealOfAClassHasItsAutomaticHoldWorthTheSame)
{
    const DealCensus& census = Census();
    for (const PayTable& table : {GamePayTable(), jacksOrBetter}) {
        for (int dealClass = 0; dealClass < classCount; ++dealClass) {
            const auto index = static_cast<std::size_t>(dealClass);
            if (census.deals[index] == 0 || CategoryOfClass(dealClass) == HandCategory::Nothing) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "class " << dealClass << ", lowest pair " << table.lowestPairRank);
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
}

// The return of the game's automatic holds, exactly as the engine adds it up, against the count
// made without it; the percentages are the ones the analyser prints.
TEST(ComputeReturn, AutomaticHoldsMatchACountOfEveryDeal)
{
    struct Case {
        const char* name;
        PayTable table;
        const char* percent;
    };
    const Case cases[] = {
        {"the game's table", GamePayTable(), "218.120757"},
        {"9/6 jacks or better", jacksOrBetter, "86.995631"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CountedReturn counted = CountAutomaticHoldsReturn(c.table);
        ASSERT_EQ(counted.denominator, returnDenominator);
        const PayTableReturn figures = ComputeReturn(c.table);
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
