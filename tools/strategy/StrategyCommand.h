// The command line of vantor-strategy: reading the arguments, running the strategy engine and
// writing its figures. Separate from main so that tests run it on their own streams.
#pragma once

#include "Strategy.h"

#include <ostream>
#include <string>
#include <vector>

namespace VantorStrategy {

// Exit status of a command line that cannot be carried out.
constexpr int badCommandLine = 2;

// Runs one command line (the arguments after the program's name). The figures go to `out`,
// and for `return` and `tables` the time they took to `error`; -h or --help anywhere writes the
// usage to `out`. A bad command line, or a pay table the strategy engine refuses, writes one
// line naming what is wrong to `error`, nothing to `out`, and returns badCommandLine. Returns 0
// otherwise.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error);

// An exact return total (over MyGame::returnDenominator) as a percentage with six decimals,
// rounded to the nearest with a half up: "218.120757". Exact for every total, where a double
// would lose the last digits of a return of many billions per cent.
std::string ReturnPercentText(const MyGame::ExactTotal& total);

// A rank (2-9, T or 10, J, Q, K, A) and a suit (c, d, h, s), in either case. False for
// anything else.
bool ParseCard(const std::string& text, MyGame::CardCode& code);

// Rank letter or digit and lower-case suit, e.g. "Th".
std::string CardText(MyGame::CardCode code);

} // namespace VantorStrategy
