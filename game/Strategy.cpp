#include "Strategy.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace MyGame {

namespace {

// Inside the engine ranks run 0 (two) .. 12 (ace), so that "ace high" is the largest.
constexpr int aceIndex = rankCount - 1;
constexpr int drawPool = cardCount - handSize; // 47
constexpr int maxSuitLabels = suitCount;

int RankIndexOf(CardCode code)
{
    return (RankOf(code) + rankCount - 2) % rankCount;
}

constexpr std::int64_t Binomial(int n, int k)
{
    if (k < 0 || k > n) {
        return 0;
    }
    std::int64_t result = 1;
    for (int step = 1; step <= k; ++step) {
        result = result * (n - k + step) / step;
    }
    return result;
}

// C(n, k) for the multiset indexes: n up to 12 + 5, k up to 5.
struct BinomialTable {
    std::array<std::array<std::int32_t, handSize + 1>, rankCount + handSize> values{};
    constexpr BinomialTable()
    {
        for (int n = 0; n < rankCount + handSize; ++n) {
            for (int k = 0; k <= handSize; ++k) {
                values[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)]
                    = static_cast<std::int32_t>(Binomial(n, k));
            }
        }
    }
    constexpr std::int32_t operator()(int n, int k) const
    {
        return values[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }
};
constexpr BinomialTable binomial;

// Every hold's total is brought to the denominator 47*46*45*44*43: the draws of d cards number
// C(47, d), and this factor makes each total a multiple of the same unit.
constexpr std::int64_t commonDenominator = 47LL * 46 * 45 * 44 * 43;
constexpr std::array<std::int64_t, handSize + 1> scaleByDiscards{
    commonDenominator / Binomial(drawPool, 0), commonDenominator / Binomial(drawPool, 1),
    commonDenominator / Binomial(drawPool, 2), commonDenominator / Binomial(drawPool, 3),
    commonDenominator / Binomial(drawPool, 4), commonDenominator / Binomial(drawPool, 5),
};
constexpr std::int64_t dealCount = Binomial(cardCount, handSize);
static_assert(static_cast<std::uint64_t>(dealCount * commonDenominator) == returnDenominator,
              "the header's denominator of a return is the deals times the draws' denominator");

int CountBits(unsigned value)
{
    int count = 0;
    for (; value != 0; value &= value - 1) {
        ++count;
    }
    return count;
}

// A multiset of ranks, in ascending order.
struct RankList {
    std::array<int, handSize> ranks{};
    int size = 0;
};

// The position of a multiset among all multisets of its size: the ascending ranks r0 <= r1 ...
// become the distinct numbers r_i + i, ranked in the combinatorial number system.
int MultisetIndex(const RankList& list)
{
    int index = 0;
    for (int i = 0; i < list.size; ++i) {
        index += binomial(list.ranks[static_cast<std::size_t>(i)] + i, i + 1);
    }
    return index;
}

int MultisetCount(int size)
{
    return binomial(rankCount + size - 1, size);
}

template <typename Visit>
void ForEachMultiset(int size, RankList& list, int lowestRank, Visit&& visit)
{
    if (list.size == size) {
        visit(list);
        return;
    }
    for (int rank = lowestRank; rank < rankCount; ++rank) {
        list.ranks[static_cast<std::size_t>(list.size++)] = rank;
        ForEachMultiset(size, list, rank, visit);
        --list.size;
    }
}

template <typename Visit>
void ForEachMultiset(int size, Visit&& visit)
{
    RankList list;
    ForEachMultiset(size, list, 0, visit);
}

// The index of the multiset with one more card of each rank, from the list's own terms: the
// cards below the new one keep theirs, the cards above it move up one place.
std::array<int, rankCount> IndexesWithOneMore(const RankList& list)
{
    std::array<int, handSize + 1> above{}; // above[p]: terms of the cards from place p on, moved up
    for (int i = list.size - 1; i >= 0; --i) {
        above[static_cast<std::size_t>(i)] = above[static_cast<std::size_t>(i + 1)]
            + binomial(list.ranks[static_cast<std::size_t>(i)] + i + 1, i + 2);
    }
    std::array<int, rankCount> indexes{};
    int place = 0;
    int below = 0;
    for (int rank = 0; rank < rankCount; ++rank) {
        while (place < list.size && list.ranks[static_cast<std::size_t>(place)] <= rank) {
            below += binomial(list.ranks[static_cast<std::size_t>(place)] + place, place + 1);
            ++place;
        }
        indexes[static_cast<std::size_t>(rank)] = below + binomial(rank + place, place + 1)
            + above[static_cast<std::size_t>(place)];
    }
    return indexes;
}

unsigned RankSetOf(const RankList& list)
{
    unsigned set = 0;
    for (int i = 0; i < list.size; ++i) {
        set |= 1u << list.ranks[static_cast<std::size_t>(i)];
    }
    return set;
}

constexpr unsigned wheel = (1u << aceIndex) | 0xFu; // ace, two, three, four, five
constexpr unsigned tenToAce = 0x1Fu << (aceIndex - 4);

// Five distinct ranks that run, as the game's evaluator counts runs: the ace is high above the
// king and low below the two, but no run goes round it.
bool IsStraight(unsigned rankSet)
{
    if (rankSet == wheel) {
        return true;
    }
    const unsigned lowest = rankSet & (0u - rankSet);
    return rankSet == lowest * 0x1Fu;
}

// What five cards of these ranks pay when they are not of one suit.
std::int64_t RankPay(const PayTable& table, const RankList& hand)
{
    // Runs of equal ranks in the ascending list.
    int pairs = 0;
    int threes = 0;
    int fours = 0;
    int pairRank = 0;
    for (int start = 0; start < hand.size;) {
        const int rank = hand.ranks[static_cast<std::size_t>(start)];
        int end = start + 1;
        while (end < hand.size && hand.ranks[static_cast<std::size_t>(end)] == rank) {
            ++end;
        }
        const int run = end - start;
        if (run == 2) {
            ++pairs;
            pairRank = rank;
        }
        threes += run == 3 ? 1 : 0;
        fours += run >= 4 ? 1 : 0;
        start = end;
    }
    const auto pay = [&table](PayLineIndex line) { return std::int64_t{table.pays[line]}; };
    if (fours > 0) {
        return pay(payFourOfAKind);
    }
    if (threes > 0) {
        return pairs > 0 ? pay(payFullHouse) : pay(payThreeOfAKind);
    }
    if (pairs == 2) {
        return pay(payTwoPair);
    }
    if (pairs == 1) {
        return pairRank + 2 >= table.lowestPairRank ? pay(payPair) : 0;
    }
    return IsStraight(RankSetOf(hand)) ? pay(payStraight) : 0;
}

// What being of one suit adds to five distinct ranks.
std::int64_t FlushBonus(const PayTable& table, unsigned rankSet)
{
    const auto pay = [&table](PayLineIndex line) { return std::int64_t{table.pays[line]}; };
    if (!IsStraight(rankSet)) {
        return pay(payFlush);
    }
    return (rankSet == tenToAce ? pay(payRoyalFlush) : pay(payStraightFlush)) - pay(payStraight);
}

// A 128-bit unsigned sum, so that the return adds up exactly.
class ExactSum {
public:
    void Add(std::uint64_t value, std::uint32_t times)
    {
        const std::uint64_t lowProduct = (value & 0xFFFFFFFFu) * times;
        const std::uint64_t highProduct = (value >> 32) * times;
        AddWide(lowProduct, 0);
        AddWide(highProduct << 32, highProduct >> 32);
    }

    ExactTotal Total() const
    {
        return {high, low};
    }

private:
    void AddWide(std::uint64_t lowPart, std::uint64_t highPart)
    {
        low += lowPart;
        high += highPart + (low < lowPart ? 1u : 0u);
    }

    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

// Suit labels of the five cards of a deal in ascending rank order: the first card's suit is
// label 0, each new suit takes the next label.
using SuitPattern = std::array<int, handSize>;

std::vector<SuitPattern> AllSuitPatterns()
{
    std::vector<SuitPattern> patterns;
    SuitPattern pattern{};
    // An odometer over the later positions; a label may exceed the largest so far by one.
    const auto extend = [&](auto&& self, int position, int labelsUsed) -> void {
        if (position == handSize) {
            patterns.push_back(pattern);
            return;
        }
        for (int label = 0; label <= std::min(labelsUsed, maxSuitLabels - 1); ++label) {
            pattern[static_cast<std::size_t>(position)] = label;
            self(self, position + 1, std::max(labelsUsed, label + 1));
        }
    };
    extend(extend, 0, 0);
    return patterns;
}

// How many deals show a suit pattern: the ways to give the labels real suits such that cards of
// equal rank (neighbours in rank order, marked in equalNext) come in ascending suit order, which
// is the order that defines the pattern. Zero when two cards of equal rank share a label.
std::uint32_t DealsOfPattern(const SuitPattern& pattern, unsigned equalNext)
{
    int labels = 0;
    for (const int label : pattern) {
        labels = std::max(labels, label + 1);
    }
    std::array<int, maxSuitLabels> suitOfLabel{0, 1, 2, 3};
    std::uint32_t orderings = 0;
    do {
        bool ascending = true;
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            if ((equalNext & (1u << i)) != 0) {
                ascending = ascending
                    && suitOfLabel[static_cast<std::size_t>(pattern[i])]
                        < suitOfLabel[static_cast<std::size_t>(pattern[i + 1])];
            }
        }
        orderings += ascending ? 1 : 0;
    } while (std::next_permutation(suitOfLabel.begin(), suitOfLabel.end()));
    // Each assignment of the used labels was counted once for every order of the unused suits.
    std::uint32_t unusedOrders = 1;
    for (int unused = 2; unused <= maxSuitLabels - labels; ++unused) {
        unusedOrders *= static_cast<std::uint32_t>(unused);
    }
    return orderings / unusedOrders;
}

double FractionOfStake(const ExactTotal& total)
{
    const double wide = static_cast<double>(total.high) * 18446744073709551616.0 + static_cast<double>(total.low);
    return wide / static_cast<double>(returnDenominator);
}

// The evaluator's category of each pay line, in PayTable::pays order.
constexpr std::array<HandCategory, 9> categoryOfLine{
    HandCategory::RoyalFlush, HandCategory::StraightFlush, HandCategory::FourOfAKind,
    HandCategory::FullHouse,  HandCategory::Flush,         HandCategory::Straight,
    HandCategory::ThreeOfAKind, HandCategory::TwoPair,     HandCategory::Pair,
};

// The pay lines' names in PayTable::pays order, for the messages about a table.
constexpr std::array<const char*, 9> payLineNames{
    "royal flush", "straight flush", "four of a kind", "full house", "flush",
    "straight", "three of a kind", "two pair", "pair",
};

// The table itself when the engine can value it. A negative multiplier would make a hold's
// total negative, which the unsigned exact sums of a return cannot hold; a lowest pair outside
// 2..14 has no meaning, and the rules' ace, 1, would silently make every pair pay.
const PayTable& CheckedPayTable(const PayTable& table)
{
    for (std::size_t line = 0; line < table.pays.size(); ++line) {
        if (table.pays[line] < 0) {
            throw std::invalid_argument(std::string("bad pay table: the ") + payLineNames[line] + " pays "
                                        + std::to_string(table.pays[line]) + ", and no multiplier may be below 0");
        }
    }
    if (table.lowestPairRank < 2 || table.lowestPairRank > aceHighRank) {
        throw std::invalid_argument("bad pay table: the lowest paying pair is "
                                    + std::to_string(table.lowestPairRank)
                                    + ", not a rank from 2 to 14 (the ace is 14, 2 pays any pair)");
    }
    return table;
}

constexpr int tenRank = 10;
constexpr int jackRank = 11;

// Ace high: 2..14.
int AceHighRankOf(CardCode code)
{
    return RankOf(code) == aceRank ? aceHighRank : RankOf(code);
}

// EvaluateUnderTable for a table already checked; the return's inner loop calls it for every
// deal it values.
HandResult ScoreUnderTable(const Hand& cards, const PayTable& table)
{
    HandResult result = EvaluateHand(cards);
    if (result.category == HandCategory::Pair) {
        const auto firstMarked = std::find(result.marked.begin(), result.marked.end(), true);
        const auto pairPosition = static_cast<std::size_t>(firstMarked - result.marked.begin());
        if (AceHighRankOf(cards[pairPosition]) < table.lowestPairRank) {
            return {HandCategory::Nothing, CategoryLabel(HandCategory::Nothing),
                    CategoryMultiplier(HandCategory::Nothing), {}};
        }
    }
    const auto line = std::find(categoryOfLine.begin(), categoryOfLine.end(), result.category);
    // Nothing has no pay line and keeps the evaluator's 0.
    if (line != categoryOfLine.end()) {
        result.multiplier = table.pays[static_cast<std::size_t>(line - categoryOfLine.begin())];
    }
    return result;
}

// ASCII letters only, the same in every locale: the names of the tables are plain ASCII.
std::string LowerCase(std::string text)
{
    for (char& letter : text) {
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return text;
}

} // namespace

PayTable GamePayTable()
{
    // Read from the multipliers the game scores its hands with, so that the hint values the
    // table the player is paid by.
    PayTable table{};
    for (std::size_t line = 0; line < table.pays.size(); ++line) {
        table.pays[line] = CategoryMultiplier(categoryOfLine[line]);
    }
    // The game pays every pair it scores.
    table.lowestPairRank = 2;
    return table;
}

const std::array<NamedPayTable, builtInPayTableCount>& BuiltInPayTables()
{
    // Every multiplier is paid for every bet: none of these tables keeps a higher royal flush
    // for the largest bet.
    static const std::array<NamedPayTable, builtInPayTableCount> tables{{
        {"Vantor", GamePayTable()},
        {"Jacks or Better 9/6", {{800, 50, 25, 9, 6, 4, 3, 2, 1}, jackRank}},
        {"Jacks or Better 8/5", {{800, 50, 25, 8, 5, 4, 3, 2, 1}, jackRank}},
        {"Tens or Better 6/5", {{800, 50, 25, 6, 5, 4, 3, 2, 1}, tenRank}},
        {"Bonus Poker Deluxe 9/6", {{800, 50, 80, 9, 6, 4, 3, 1, 1}, jackRank}},
        {"All American", {{800, 200, 40, 8, 8, 8, 3, 1, 1}, jackRank}},
    }};
    return tables;
}

int FindBuiltInPayTable(const std::string& name)
{
    const auto& tables = BuiltInPayTables();
    const std::string wanted = LowerCase(name);
    for (std::size_t index = 0; index < tables.size(); ++index) {
        if (LowerCase(tables[index].name) == wanted) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

HandResult EvaluateUnderTable(const Hand& cards, const PayTable& table)
{
    return ScoreUnderTable(cards, CheckedPayTable(table));
}

bool IsValidDeal(const Hand& dealt)
{
    std::uint64_t seen = 0;
    for (const CardCode code : dealt) {
        if (code < 1 || code > cardCount || (seen & (std::uint64_t{1} << code)) != 0) {
            return false;
        }
        seen |= std::uint64_t{1} << code;
    }
    return true;
}

StrategyEngine::StrategyEngine(const PayTable& payTable)
    : table(CheckedPayTable(payTable)), flushTotals(std::size_t{1} << rankCount, 0)
{
    for (int size = 0; size <= handSize; ++size) {
        rankTotals[static_cast<std::size_t>(size)].assign(static_cast<std::size_t>(MultisetCount(size)), 0);
    }

    // Five cards: each rank multiset is a hand's own pay (five of a rank cannot be dealt; it is
    // never read, since a rank with four cards in T offers no further card).
    ForEachMultiset(handSize, [this](const RankList& hand) {
        rankTotals[handSize][static_cast<std::size_t>(MultisetIndex(hand))] = RankPay(table, hand);
    });
    // Fewer cards: each hand containing T is reached once from each of its 5 - |T| cards
    // outside T, and a rank r with c cards in T offers 4 - c cards.
    for (int size = handSize - 1; size >= 0; --size) {
        const auto& larger = rankTotals[static_cast<std::size_t>(size + 1)];
        auto& totals = rankTotals[static_cast<std::size_t>(size)];
        ForEachMultiset(size, [&](const RankList& cards) {
            std::array<int, rankCount> counts{};
            for (int i = 0; i < cards.size; ++i) {
                ++counts[static_cast<std::size_t>(cards.ranks[static_cast<std::size_t>(i)])];
            }
            const std::array<int, rankCount> largerIndexes = IndexesWithOneMore(cards);
            std::int64_t sum = 0;
            for (int rank = 0; rank < rankCount; ++rank) {
                const int free = suitCount - counts[static_cast<std::size_t>(rank)];
                if (free > 0) {
                    sum += free * larger[static_cast<std::size_t>(largerIndexes[static_cast<std::size_t>(rank)])];
                }
            }
            totals[static_cast<std::size_t>(MultisetIndex(cards))] = sum / (handSize - size);
        });
    }

    // One suit, by rank set: a set's supersets are larger numbers, so counting down meets them
    // first.
    for (unsigned rankSet = (1u << rankCount); rankSet-- > 0;) {
        const int size = CountBits(rankSet);
        if (size > handSize) {
            continue;
        }
        if (size == handSize) {
            flushTotals[rankSet] = FlushBonus(table, rankSet);
            continue;
        }
        std::int64_t sum = 0;
        for (int rank = 0; rank < rankCount; ++rank) {
            if ((rankSet & (1u << rank)) == 0) {
                sum += flushTotals[rankSet | (1u << rank)];
            }
        }
        flushTotals[rankSet] = sum / (handSize - size);
    }
}

StrategyEngine::ScaledTotals StrategyEngine::ScaledHoldTotals(const Hand& dealt) const
{
    // Dealt positions in ascending rank order, so that each subset lists its ranks in order.
    std::array<int, handSize> order{0, 1, 2, 3, 4};
    std::sort(order.begin(), order.end(), [&dealt](int left, int right) {
        return RankIndexOf(dealt[static_cast<std::size_t>(left)]) < RankIndexOf(dealt[static_cast<std::size_t>(right)]);
    });
    std::array<int, handSize> rank{};
    std::array<int, handSize> suit{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CardCode code = dealt[static_cast<std::size_t>(order[i])];
        rank[i] = RankIndexOf(code);
        suit[i] = SuitOf(code);
    }

    // f(T) for every subset T (bit i = the i-th card in rank order), each built from the
    // subset without its highest card.
    ScaledTotals totals{};
    std::array<int, holdCount> index{};
    std::array<unsigned, holdCount> rankSet{};
    std::array<unsigned, holdCount> suitSet{};
    std::array<int, holdCount> size{};
    totals[0] = rankTotals[0][0] + suitCount * flushTotals[0];
    for (unsigned subset = 1; subset < holdCount; ++subset) {
        int highest = handSize - 1;
        while ((subset & (1u << highest)) == 0) {
            --highest;
        }
        const unsigned rest = subset & ~(1u << highest);
        const std::size_t h = static_cast<std::size_t>(highest);
        size[subset] = size[rest] + 1;
        index[subset] = index[rest] + binomial(rank[h] + size[rest], size[rest] + 1);
        rankSet[subset] = rankSet[rest] | (1u << rank[h]);
        suitSet[subset] = suitSet[rest] | (1u << suit[h]);
        const bool oneSuit = (suitSet[subset] & (suitSet[subset] - 1)) == 0;
        totals[subset] = rankTotals[static_cast<std::size_t>(size[subset])][static_cast<std::size_t>(index[subset])]
            + (oneSuit ? flushTotals[rankSet[subset]] : 0);
    }

    // Inclusion-exclusion over the discarded cards: the draws to a hold are the hands that
    // contain it minus those that bring a discarded card back.
    for (unsigned bit = 1; bit < holdCount; bit <<= 1) {
        for (unsigned subset = 0; subset < holdCount; ++subset) {
            if ((subset & bit) == 0) {
                totals[subset] -= totals[subset | bit];
            }
        }
    }

    ScaledTotals byDealtPosition{};
    for (unsigned subset = 0; subset < holdCount; ++subset) {
        unsigned held = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            held |= (subset & (1u << i)) != 0 ? 1u << order[i] : 0u;
        }
        byDealtPosition[held] = totals[subset] * scaleByDiscards[static_cast<std::size_t>(handSize - size[subset])];
    }
    return byDealtPosition;
}

std::array<HoldValue, holdCount> StrategyEngine::AnalyseHolds(const Hand& dealt) const
{
    const bool valid = IsValidDeal(dealt);
    const ScaledTotals totals = valid ? ScaledHoldTotals(dealt) : ScaledTotals{};

    std::array<unsigned, holdCount> holds{};
    for (unsigned held = 0; held < holdCount; ++held) {
        holds[held] = held;
    }
    std::sort(holds.begin(), holds.end(), [&totals](unsigned left, unsigned right) {
        if (totals[left] != totals[right]) {
            return totals[left] > totals[right];
        }
        const int leftCount = CountBits(left);
        const int rightCount = CountBits(right);
        if (leftCount != rightCount) {
            return leftCount < rightCount;
        }
        // Held positions read left to right: the first position where they differ is held by
        // the hold that comes first.
        const unsigned differ = left ^ right;
        return (left & differ & (0u - differ)) != 0;
    });

    std::array<HoldValue, holdCount> result{};
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const unsigned held = holds[i];
        for (std::size_t position = 0; position < handSize; ++position) {
            result[i].held[position] = (held & (1u << position)) != 0;
        }
        result[i].expectedWin = static_cast<double>(totals[held]) / static_cast<double>(commonDenominator);
    }
    return result;
}

PayTableReturn StrategyEngine::ComputeReturn() const
{
    const std::vector<SuitPattern> patterns = AllSuitPatterns();
    // Deals per pattern, for each way the neighbours in rank order can be of equal rank.
    constexpr unsigned equalityMasks = 1u << (handSize - 1);
    std::vector<std::array<std::uint32_t, equalityMasks>> deals(patterns.size());
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (unsigned equalNext = 0; equalNext < equalityMasks; ++equalNext) {
            deals[p][equalNext] = DealsOfPattern(patterns[p], equalNext);
        }
    }

    ExactSum bestPlay;
    ExactSum automaticHolds;
    ForEachMultiset(handSize, [&](const RankList& ranks) {
        unsigned equalNext = 0;
        for (std::size_t i = 0; i + 1 < handSize; ++i) {
            equalNext |= ranks.ranks[i] == ranks.ranks[i + 1] ? 1u << i : 0u;
        }
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            const std::uint32_t count = deals[p][equalNext];
            if (count == 0) {
                continue;
            }
            Hand hand{};
            for (std::size_t i = 0; i < handSize; ++i) {
                const int rankIndex = ranks.ranks[i];
                const int gameRank = rankIndex == aceIndex ? aceRank : rankIndex + 2;
                hand[i] = rankCount * patterns[p][i] + gameRank;
            }
            const ScaledTotals totals = ScaledHoldTotals(hand);
            bestPlay.Add(static_cast<std::uint64_t>(*std::max_element(totals.begin(), totals.end())), count);

            // What the game holds by itself: the combination the table pays, or nothing.
            const HandResult dealtResult = ScoreUnderTable(hand, table);
            unsigned marked = 0;
            for (std::size_t position = 0; position < handSize; ++position) {
                marked |= dealtResult.marked[position] ? 1u << position : 0u;
            }
            automaticHolds.Add(static_cast<std::uint64_t>(totals[marked]), count);
        }
    });

    return {FractionOfStake(bestPlay.Total()), FractionOfStake(automaticHolds.Total()), bestPlay.Total(),
            automaticHolds.Total()};
}

std::array<HoldValue, holdCount> AnalyseHolds(const Hand& dealt, const PayTable& table)
{
    const PayTable game = GamePayTable();
    if (table.pays == game.pays && table.lowestPairRank == game.lowestPairRank) {
        // The game's hint asks for this table again and again: its tables are built once, on
        // the first hint.
        static const StrategyEngine gameEngine(game);
        return gameEngine.AnalyseHolds(dealt);
    }
    return StrategyEngine(table).AnalyseHolds(dealt);
}

PayTableReturn ComputeReturn(const PayTable& table)
{
    return StrategyEngine(table).ComputeReturn();
}

} // namespace MyGame
