// Cards written the way a reader says them in the rules' tests: Card(queen, hearts).
#pragma once

#include "Rules.h"

namespace VantorTest {

enum Suit { clubs, diamonds, spades, hearts };
constexpr int ace = 1;
constexpr int jack = 11;
constexpr int queen = 12;
constexpr int king = 13;

constexpr MyGame::CardCode Card(int rank, Suit suit)
{
    return MyGame::rankCount * suit + rank;
}

} // namespace VantorTest
