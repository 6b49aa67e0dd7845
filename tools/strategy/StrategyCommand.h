// The command line of vantor-strategy: reading the arguments, running the strategy engine and
// writing its figures. Separate from main so that tests run it on their own streams.
#pragma once

#include "Rules.h"

#include <ostream>
#include <string>
#include <vector>

namespace VantorStrategy {

// Exit status of a command line that cannot be carried out.
constexpr int badCommandLine = 2;

// Runs one command line (the arguments after the program's name). The figures go to `out`; a
// bad command line writes one line naming what is wrong to `error`, nothing to `out`, and
// returns badCommandLine. Returns 0 otherwise.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error);

// A rank (2-9, T or 10, J, Q, K, A) and a suit (c, d, h, s), in either case. False for
// anything else.
bool ParseCard(const std::string& text, MyGame::CardCode& code);

// Rank letter or digit and lower-case suit, e.g. "Th".
std::string CardText(MyGame::CardCode code);

} // namespace VantorStrategy
