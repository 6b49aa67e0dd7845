// The strategy engine: the exact worth of every hold of a dealt hand and the return of a pay
// table, for the game's own table or any other with the same nine categories; and the pay
// tables a player can choose, with the scoring of a final hand under each. No Win32 here.
//
// How it counts. For a set T of cards let f(T) be the total pay of all five-card hands of the
// pack that contain T. The total pay of the draws to a hold H, which keep H and never bring
// back a discarded card, is the inclusion-exclusion sum over the discarded cards:
// sum over H <= T <= dealt of (-1)^(|T|-|H|) f(T). A hand's pay is a part that depends only
// on its ranks plus a flush part that depends only on its rank set, so f(T) depends only on
// the ranks of T and on whether T is of one suit: two small tables (rank multisets of up to
// five cards, rank sets of up to five ranks) hold every f(T), built in well under a
// millisecond from the five-card level down. All totals are exact integers, so equal values
// are equal and the order of the holds is the same on every machine.
#pragma once

#include "Rules.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MyGame {

// The nine paying multipliers from the best hand down, and the lowest pair that pays. The
// engine values a table whose multipliers are 0 or more (up to the largest 32-bit value every
// total stays exact) and whose lowest pair is a rank from 2 to 14, the ace being 14 here and
// not the rules' aceRank 1. It refuses any other table with std::invalid_argument, whose
// message names the fault: from the StrategyEngine constructor and from the free
// AnalyseHolds, ComputeReturn and EvaluateUnderTable.
struct PayTable {
    std::array<std::int32_t, 9> pays; // royal flush, straight flush, four of a kind, full house,
                                      // flush, straight, three of a kind, two pair, pair
    int lowestPairRank;               // 2..14, ace 14; 2 = any pair pays
};

// Positions of the categories in PayTable::pays.
enum PayLineIndex {
    payRoyalFlush,
    payStraightFlush,
    payFourOfAKind,
    payFullHouse,
    payFlush,
    payStraight,
    payThreeOfAKind,
    payTwoPair,
    payPair,
};

constexpr int aceHighRank = 14;

// The game's own, read from the multipliers the game scores with (CategoryMultiplier):
// 250,100,50,30,20,15,10,2,1, any pair.
PayTable GamePayTable();

// A pay table a player can choose, with the name the game's menu and vantor-strategy show.
struct NamedPayTable {
    const char* name;
    PayTable table;
};
constexpr int builtInPayTableCount = 6;
// The built-in tables in the order the game's menu lists them, the game's own first.
const std::array<NamedPayTable, builtInPayTableCount>& BuiltInPayTables();
// The index of the built-in table of this name, in any case (spaces as in the name); -1 for none.
int FindBuiltInPayTable(const std::string& name);
// The final hand as the table pays it: EvaluateHand's category, label and marks with the
// table's multiplier; a pair below the table's lowest paying pair is no combination at all
// (Nothing: no marks, label "", multiplier 0). Under the game's own table this is EvaluateHand.
HandResult EvaluateUnderTable(const Hand& cards, const PayTable& table);

// Five valid (1..52), distinct codes.
bool IsValidDeal(const Hand& dealt);

constexpr int holdCount = 1 << handSize;

struct HoldValue {
    std::array<bool, handSize> held;   // in dealt order
    double expectedWin;                // multiple of the bet; 1.0 gives the stake back
};

// All 32 holds of five distinct valid cards, best first, the draws coming from the other 47
// cards. Ties: of two holds with exactly the same value, the one that holds fewer cards comes
// first; with as many held cards, the one whose held positions, read left to right, come
// first (holding the first card ranks before holding the second). For codes that do not make
// a valid deal every value is 0, in that same order. The tables of the game's own table are
// built on the first call for it and kept (a fraction of a millisecond, nothing at start-up);
// for any other table they are built on every call, and a StrategyEngine keeps them instead.
std::array<HoldValue, holdCount> AnalyseHolds(const Hand& dealt, const PayTable& table = GamePayTable());

// A whole number of 128 bits, high * 2^64 + low: the exact totals of a return pass 2^64 when
// the pays come near the 32-bit limit.
struct ExactTotal {
    std::uint64_t high;
    std::uint64_t low;
};

// Every return is an exact total over this denominator: the 2,598,960 deals times
// 47*46*45*44*43, the common denominator of the draws of every hold.
constexpr std::uint64_t returnDenominator = 2598960ULL * (47ULL * 46 * 45 * 44 * 43);

// Fractions of the stake, e.g. 0.995439: with the best hold of every deal, and with the hold
// the game makes by itself after the deal (the cards EvaluateUnderTable marks under this
// table, then the draw). So a pair below the table's lowest paying pair is not held, and the
// draw replaces all five cards, as for a deal of nothing. The totals give the same two
// exactly, over returnDenominator; the doubles carry them to a double's precision.
struct PayTableReturn {
    double bestPlay;
    double automaticHolds;
    ExactTotal bestPlayTotal;
    ExactTotal automaticHoldsTotal;
};

// Exact over all 2,598,960 deals, taken one suit pattern at a time (each deal of the same ranks
// and the same grouping of suits has the same values); about a tenth of a second.
PayTableReturn ComputeReturn(const PayTable& table);

// The tables of one pay table, built once, for analysing many hands.
class StrategyEngine {
public:
    explicit StrategyEngine(const PayTable& table);

    std::array<HoldValue, holdCount> AnalyseHolds(const Hand& dealt) const;
    PayTableReturn ComputeReturn() const;

private:
    // Exact totals of every hold (index: bit p set when dealt position p is held), each scaled
    // to the common denominator 47*46*45*44*43 so that totals of holds of different sizes
    // compare directly.
    using ScaledTotals = std::array<std::int64_t, holdCount>;
    ScaledTotals ScaledHoldTotals(const Hand& dealt) const;

    PayTable table;
    // Rank part of f(T) for each multiset of ranks, by size and then by its index among the
    // multisets of that size.
    std::array<std::vector<std::int64_t>, handSize + 1> rankTotals;
    // Flush part of f(T) for cards of one suit, by the set of their ranks (bit 0 = two).
    std::vector<std::int64_t> flushTotals;
};

} // namespace MyGame
