// vantor-strategy: the worth of every hold of a hand, the return of a pay table, or the
// built-in tables with their returns, on the command line.
#include "StrategyCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return VantorStrategy::RunCommand(arguments, std::cout, std::cerr);
}
