// A second classifier of five valid card codes, written by a different route from the game's
// evaluator (rank counts and a bit set of ranks), with the pay table written out again. Tests
// check the game against it.
#pragma once

#include "Rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace VantorTest {

// The category and, for each hand position, whether that card is marked as part of the scoring
// combination.
struct Expectation {
    MyGame::HandCategory category;
    std::array<bool, MyGame::handSize> marked;
};

inline Expectation Classify(const MyGame::Hand& cards)
{
    using MyGame::HandCategory;
    // Bit 1 is the ace, so this set is ten, jack, queen, king and ace.
    constexpr unsigned tenToAce = (1u << 1) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13);
    std::array<int, 14> rankCounts{};
    std::array<int, MyGame::handSize> ranks{};
    unsigned rankBits = 0;
    bool sameSuit = true;
    for (std::size_t position = 0; position < cards.size(); ++position) {
        // Rank and suit come from the code minus one, so code 14 gives rank 1 and suit index 1; a
        // repeated rank sets no new bit, so a pair leaves fewer than five bits.
        ranks[position] = (cards[position] - 1) % 13 + 1;
        ++rankCounts[static_cast<std::size_t>(ranks[position])];
        rankBits |= 1u << ranks[position];
        sameSuit = sameSuit && (cards[position] - 1) / 13 == (cards[0] - 1) / 13;
    }
    int pairs = 0;
    int largestGroup = 0;
    for (const int count : rankCounts) {
        pairs += count == 2 ? 1 : 0;
        largestGroup = std::max(largestGroup, count);
    }
    // Two's-complement negation keeps only the lowest set bit, and dividing by it shifts the ranks
    // down to bit 0. Ranks 3 to 7 give 0xF8 / 8 = 0x1F, and ace to five gives 0x3E / 2 = 0x1F.
    const unsigned lowestBit = rankBits & (0u - rankBits);
    const bool straight = rankBits / lowestBit == 0x1Fu || rankBits == tenToAce;

    // Straights and flushes mark all five cards. The ten-to-ace test comes first, so a suited
    // ten-to-ace is a royal flush rather than a straight flush.
    if (sameSuit || straight) {
        HandCategory category = HandCategory::Straight;
        if (sameSuit && rankBits == tenToAce) {
            category = HandCategory::RoyalFlush;
        } else if (sameSuit && straight) {
            category = HandCategory::StraightFlush;
        } else if (sameSuit) {
            category = HandCategory::Flush;
        }
        return {category, {true, true, true, true, true}};
    }

    HandCategory category = HandCategory::Nothing;
    if (largestGroup == 4) {
        category = HandCategory::FourOfAKind;
    } else if (largestGroup == 3) {
        // pairs counts ranks held exactly twice, so three of a kind plus one pair is a full house.
        category = pairs == 1 ? HandCategory::FullHouse : HandCategory::ThreeOfAKind;
    } else if (pairs == 2) {
        category = HandCategory::TwoPair;
    } else if (pairs == 1) {
        category = HandCategory::Pair;
    }
    std::array<bool, MyGame::handSize> marked{};
    for (std::size_t position = 0; position < cards.size(); ++position) {
        // Cards whose rank appears at least twice are marked; with Nothing no rank repeats, so
        // none are.
        marked[position] = rankCounts[static_cast<std::size_t>(ranks[position])] >= 2;
    }
    return {category, marked};
}

// The pay table as the player reads it: label and multiplier of each category.
struct PayLine {
    const char* label;
    std::int32_t multiplier;
};

inline PayLine PayTableLine(MyGame::HandCategory category)
{
    switch (category) {
    case MyGame::HandCategory::RoyalFlush:
        return {"SCALA REALE", 250};
    case MyGame::HandCategory::StraightFlush:
        return {"SCALA COLORE", 100};
    case MyGame::HandCategory::FourOfAKind:
        return {"POKER", 50};
    case MyGame::HandCategory::FullHouse:
        return {"FULL", 30};
    case MyGame::HandCategory::Flush:
        return {"COLORE", 20};
    case MyGame::HandCategory::Straight:
        return {"SCALA", 15};
    case MyGame::HandCategory::ThreeOfAKind:
        return {"TRIS", 10};
    case MyGame::HandCategory::TwoPair:
        return {"DOPPIA COPPIA", 2};
    case MyGame::HandCategory::Pair:
        return {"COPPIA", 1};
    case MyGame::HandCategory::Nothing:
        break;
    }
    // Nothing, and any value the switch does not name, gets an empty label and multiplier 0.
    return {"", 0};
}

} // namespace VantorTest
