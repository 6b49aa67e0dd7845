// Hand classification, marking and the pay table.
#include "ReferenceHand.h"
#include "Rules.h"
#include "TestCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

// Counts every allocation of the program so that a test can show the evaluator makes none.
namespace {
std::size_t allocationCount = 0;
}

// Counts each call, then allocates with malloc. A zero-byte request asks malloc for one byte,
// because malloc(0) may return null, which would wrongly end in bad_alloc where operator new must
// return a usable pointer.
void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Memory from the replaced operator new comes from malloc, so every release has to go back through
// free.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// The sized form is replaced too, so a sized deallocation of a counted block also ends in free.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using namespace MyGame;
using namespace VantorTest;
using Marks = std::array<bool, handSize>;

constexpr Marks allMarked{true, true, true, true, true};
constexpr Marks noneMarked{};

// Codes are written with a space after each, trailing one included, so text appended later (as in
// the fault lambda below) stays apart from the last code.
std::string Describe(const Hand& cards)
{
    std::ostringstream text;
    for (const CardCode code : cards) {
        text << code << ' ';
    }
    return text.str();
}

// Marks become a short string, e.g. {false, true, false, true, false} gives ".x.x.", so a failed
// EXPECT_EQ shows which positions differ.
std::string Describe(const Marks& marks)
{
    std::string text;
    for (const bool mark : marks) {
        text += mark ? 'x' : '.';
    }
    return text;
}

// The result must carry the pay table line of its own category.
::testing::AssertionResult MatchesPayTable(const HandResult& result)
{
    // Out-of-range categories are rejected here, before CategoryLabel or CategoryMultiplier are
    // asked about them, so a damaged result fails the assertion instead of indexing past the
    // table.
    const auto index = static_cast<int>(result.category);
    if (index < 0 || index >= handCategoryCount) {
        return ::testing::AssertionFailure() << "category " << index << " out of range";
    }
    // The null check comes first because strcmp on a null label is undefined.
    if (result.label == nullptr || std::strcmp(result.label, CategoryLabel(result.category)) != 0
        || result.multiplier != CategoryMultiplier(result.category)) {
        return ::testing::AssertionFailure() << "label or multiplier not those of category " << index;
    }
    return ::testing::AssertionSuccess();
}

// Nothing carries the empty label and multiplier 0, so the check covers the no-win line as well as
// the nine paying ones.
TEST(PayTable, LabelsAndMultipliers)
{
    struct Line {
        HandCategory category;
        const char* label;
        std::int32_t multiplier;
    };
    const Line lines[] = {
        {HandCategory::RoyalFlush, "SCALA REALE", 250},
        {HandCategory::StraightFlush, "SCALA COLORE", 100},
        {HandCategory::Flush, "COLORE", 20},
        {HandCategory::Straight, "SCALA", 15},
        {HandCategory::FourOfAKind, "POKER", 50},
        {HandCategory::FullHouse, "FULL", 30},
        {HandCategory::ThreeOfAKind, "TRIS", 10},
        {HandCategory::TwoPair, "DOPPIA COPPIA", 2},
        {HandCategory::Pair, "COPPIA", 1},
        {HandCategory::Nothing, "", 0},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(static_cast<int>(line.category));
        EXPECT_STREQ(CategoryLabel(line.category), line.label);
        EXPECT_EQ(CategoryMultiplier(line.category), line.multiplier);
    }
}

// Cases cover the ace at both ends of a straight, runs wrapping around the ace (not straights),
// four to a flush, and which cards get marked: only the matched ranks for pairs, trips and four of
// a kind, every card for a straight, flush or full house.
TEST(EvaluateHand, EdgeCases)
{
    struct Case {
        const char* name;
        Hand cards;
        HandCategory category;
        Marks marked;
    };
    const Case cases[] = {
        {"wheel, mixed suits",
         {Card(3, spades), Card(ace, clubs), Card(5, clubs), Card(2, diamonds), Card(4, hearts)},
         HandCategory::Straight, allMarked},
        {"wheel, suited",
         {Card(2, hearts), Card(4, hearts), Card(ace, hearts), Card(5, hearts), Card(3, hearts)},
         HandCategory::StraightFlush, allMarked},
        {"ten to ace, mixed suits",
         {Card(ace, diamonds), Card(10, clubs), Card(king, clubs), Card(jack, spades), Card(queen, hearts)},
         HandCategory::Straight, allMarked},
        {"ten to ace, suited",
         {Card(queen, spades), Card(ace, spades), Card(10, spades), Card(king, spades), Card(jack, spades)},
         HandCategory::RoyalFlush, allMarked},
        {"nine to king, suited",
         {Card(king, diamonds), Card(9, diamonds), Card(jack, diamonds), Card(10, diamonds), Card(queen, diamonds)},
         HandCategory::StraightFlush, allMarked},
        {"four to eight, mixed suits",
         {Card(8, clubs), Card(6, diamonds), Card(4, clubs), Card(7, hearts), Card(5, spades)},
         HandCategory::Straight, allMarked},
        {"jack to two around the ace, mixed suits",
         {Card(jack, clubs), Card(queen, diamonds), Card(king, spades), Card(ace, hearts), Card(2, clubs)},
         HandCategory::Nothing, noneMarked},
        {"queen to three around the ace, mixed suits",
         {Card(3, clubs), Card(queen, diamonds), Card(ace, spades), Card(king, hearts), Card(2, clubs)},
         HandCategory::Nothing, noneMarked},
        {"jack to two around the ace, suited",
         {Card(jack, clubs), Card(queen, clubs), Card(king, clubs), Card(ace, clubs), Card(2, clubs)},
         HandCategory::Flush, allMarked},
        {"five hearts, no run",
         {Card(2, hearts), Card(9, hearts), Card(jack, hearts), Card(5, hearts), Card(king, hearts)},
         HandCategory::Flush, allMarked},
        {"four to a flush",
         {Card(2, hearts), Card(9, hearts), Card(jack, hearts), Card(5, hearts), Card(king, spades)},
         HandCategory::Nothing, noneMarked},
        {"pair of twos",
         {Card(9, clubs), Card(2, diamonds), Card(jack, spades), Card(2, hearts), Card(king, clubs)},
         HandCategory::Pair, {false, true, false, true, false}},
        {"pair of aces",
         {Card(ace, clubs), Card(7, diamonds), Card(8, spades), Card(queen, hearts), Card(ace, spades)},
         HandCategory::Pair, {true, false, false, false, true}},
        {"four to a straight with a pair",
         {Card(5, clubs), Card(6, diamonds), Card(7, spades), Card(8, hearts), Card(8, clubs)},
         HandCategory::Pair, {false, false, false, true, true}},
        {"two pair, odd card in the middle",
         {Card(4, clubs), Card(jack, diamonds), Card(9, spades), Card(4, hearts), Card(jack, clubs)},
         HandCategory::TwoPair, {true, true, false, true, true}},
        {"two pair with aces",
         {Card(ace, clubs), Card(king, diamonds), Card(ace, spades), Card(king, hearts), Card(2, clubs)},
         HandCategory::TwoPair, {true, true, true, true, false}},
        {"three of a kind",
         {Card(7, clubs), Card(3, diamonds), Card(7, spades), Card(queen, hearts), Card(7, hearts)},
         HandCategory::ThreeOfAKind, {true, false, true, false, true}},
        {"full house",
         {Card(6, clubs), Card(10, diamonds), Card(6, spades), Card(10, hearts), Card(6, hearts)},
         HandCategory::FullHouse, allMarked},
        {"full house, aces over kings",
         {Card(king, clubs), Card(ace, diamonds), Card(ace, spades), Card(king, hearts), Card(ace, hearts)},
         HandCategory::FullHouse, allMarked},
        {"four of a kind",
         {Card(9, clubs), Card(9, diamonds), Card(3, spades), Card(9, spades), Card(9, hearts)},
         HandCategory::FourOfAKind, {true, true, false, true, true}},
        {"four aces, king kicker first",
         {Card(king, clubs), Card(ace, diamonds), Card(ace, clubs), Card(ace, spades), Card(ace, hearts)},
         HandCategory::FourOfAKind, {false, true, true, true, true}},
        {"nothing",
         {Card(2, clubs), Card(9, diamonds), Card(jack, spades), Card(5, hearts), Card(king, clubs)},
         HandCategory::Nothing, noneMarked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked for category, marks and pay table line, so a right category with a
        // wrong multiplier still fails.
        const HandResult result = EvaluateHand(c.cards);
        EXPECT_EQ(result.category, c.category);
        EXPECT_EQ(Describe(result.marked), Describe(c.marked));
        EXPECT_TRUE(MatchesPayTable(result));
    }
}

// Only coherence is asserted here: whatever category comes out must carry its own label and
// multiplier.
TEST(EvaluateHand, CodesOutsideThePackDoNotBreakIt)
{
    // Only reachable through a damaged card tag or an exhausted deck (code 0). Any category is
    // acceptable; the evaluator must stay in bounds and report a coherent result.
    const Hand hands[] = {
        {0, 0, 0, 0, 0},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, 0, -1, 53},
        {INT_MIN + 1, INT_MAX - 1, -13, -14, 1000},
        {1, 2, 3, 4, INT_MIN},
        {INT_MAX, 13, 12, 11, 10},
        {-12, -11, -10, -9, -8},
        {0, 13, 26, 39, 52},
        {1, 1, 1, 1, 1},
        {53, 54, 55, 56, 57},
    };
    for (const Hand& cards : hands) {
        SCOPED_TRACE(Describe(cards));
        EXPECT_TRUE(MatchesPayTable(EvaluateHand(cards)));
    }
}

// The hands are built before the counter is read, so only allocations made during the evaluations
// are counted.
TEST(EvaluateHand, AllocatesNothing)
{
    const Hand hands[] = {
        {Card(ace, clubs), Card(2, clubs), Card(3, clubs), Card(4, clubs), Card(5, clubs)},
        {Card(4, clubs), Card(jack, diamonds), Card(9, spades), Card(4, hearts), Card(jack, clubs)},
        {Card(king, clubs), Card(ace, diamonds), Card(ace, spades), Card(king, hearts), Card(ace, hearts)},
        {Card(2, clubs), Card(9, diamonds), Card(jack, spades), Card(5, hearts), Card(king, clubs)},
    };
    const std::size_t before = allocationCount;
    std::int32_t paid = 0;
    for (const Hand& cards : hands) {
        paid += EvaluateHand(cards).multiplier;
    }
    EXPECT_EQ(allocationCount, before);
    // Ace to five of clubs is a straight flush (100), fours and jacks two pair (2), aces over
    // kings a full house (30), the last nothing (0), giving 132; this also confirms the
    // multipliers reach the caller.
    EXPECT_EQ(paid, 100 + 2 + 30 + 0);
}

// Each five-card set of the pack is visited exactly once, in ascending code order, and compared
// with the reference Classify; three reorderings then check that the result does not depend on
// card order.
TEST(EvaluateHand, EveryHandOfThePack)
{
    // The same hand laid out in other orders: the category stays, the marks move with the cards.
    constexpr std::array<std::array<std::size_t, handSize>, 3> layouts{{
        {4, 3, 2, 1, 0},
        {2, 3, 4, 0, 1},
        {1, 4, 0, 3, 2},
    }};

    // Filled from the evaluator's own categories, so the totals below test its distribution
    // separately from agreement with Classify.
    std::array<long, handCategoryCount> counts{};
    long wrong = 0;
    std::string firstWrong;
    // Every fault is counted but only the first one's hand and reason are kept, so a broken
    // evaluator does not flood the output over 2,598,960 hands.
    const auto fault = [&](const Hand& cards, const char* what) {
        // Post-increment: the test sees 0 only on the first fault.
        if (wrong++ == 0) {
            firstWrong = Describe(cards) + what;
        }
    };

    Hand cards{};
    // Each card starts one above the previous, so cards[0] < ... < cards[4] and no set repeats or
    // holds a card twice; codes run from 1 to cardCount.
    for (cards[0] = 1; cards[0] <= cardCount; ++cards[0]) {
        for (cards[1] = cards[0] + 1; cards[1] <= cardCount; ++cards[1]) {
            for (cards[2] = cards[1] + 1; cards[2] <= cardCount; ++cards[2]) {
                for (cards[3] = cards[2] + 1; cards[3] <= cardCount; ++cards[3]) {
                    for (cards[4] = cards[3] + 1; cards[4] <= cardCount; ++cards[4]) {
                        const HandResult result = EvaluateHand(cards);
                        const Expectation expected = Classify(cards);
                        ++counts[static_cast<std::size_t>(result.category)];
                        // Category is checked before marks, and marks before the pay table line,
                        // so each faulty hand is reported once under the first thing it gets
                        // wrong.
                        if (result.category != expected.category) {
                            fault(cards, "wrong category");
                        } else if (result.marked != expected.marked) {
                            fault(cards, "wrong marks");
                        } else if (!MatchesPayTable(result)) {
                            fault(cards, "wrong pay table line");
                        }
                        for (const auto& layout : layouts) {
                            Hand moved{};
                            Marks movedMarks{};
                            for (std::size_t position = 0; position < moved.size(); ++position) {
                                // moved takes the card from position layout[position] and
                                // movedMarks the mark from the same position, so the expected
                                // marks follow their cards, e.g. the reversal {4, 3, 2, 1, 0}
                                // reverses both.
                                moved[position] = cards[layout[position]];
                                movedMarks[position] = result.marked[layout[position]];
                            }
                            const HandResult movedResult = EvaluateHand(moved);
                            if (movedResult.category != result.category || movedResult.marked != movedMarks) {
                                fault(moved, "differs from the same cards in order");
                            }
                        }
                    }
                }
            }
        }
    }
    // Reporting after the loop keeps a single failure line carrying the first faulty hand.
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong;

    struct Count {
        HandCategory category;
        long hands;
    };
    // The known counts of five-card hands by category; they sum to 2,598,960.
    const Count expectedCounts[] = {
        {HandCategory::RoyalFlush, 4},
        {HandCategory::StraightFlush, 36},
        {HandCategory::FourOfAKind, 624},
        {HandCategory::FullHouse, 3744},
        {HandCategory::Flush, 5108},
        {HandCategory::Straight, 10200},
        {HandCategory::ThreeOfAKind, 54912},
        {HandCategory::TwoPair, 123552},
        {HandCategory::Pair, 1098240},
        {HandCategory::Nothing, 1302540},
    };
    // The total covers only the listed categories, so it equals C(52, 5) only if the evaluator put
    // no hand in any other category.
    long total = 0;
    for (const Count& count : expectedCounts) {
        EXPECT_EQ(counts[static_cast<std::size_t>(count.category)], count.hands)
            << CategoryLabel(count.category);
        total += counts[static_cast<std::size_t>(count.category)];
    }
    // C(52, 5) = 52·51·50·49·48 / 120 = 2,598,960, the number of five-card sets.
    EXPECT_EQ(total, 2598960);
}

} // namespace
