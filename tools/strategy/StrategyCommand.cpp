#include "StrategyCommand.h"

#include "Strategy.h"

#include <chrono>
#include <cstdint>
#include <iomanip>
#include <sstream>

namespace VantorStrategy {

namespace {

using MyGame::CardCode;
using MyGame::PayTable;

constexpr const char* programName = "vantor-strategy";
constexpr const char* usage = "usage: vantor-strategy hold C1 C2 C3 C4 C5 [--pays RF,SF,4K,FH,FL,ST,3K,2P,PR] "
                              "[--min-pair R] | vantor-strategy return [--pays ...] [--min-pair R]";
constexpr const char* suitLetters = "cdsh"; // in the order of the game's suit numbers
constexpr int tenRank = 10;

char Lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// 2..14, ace high.
bool ParseRank(const std::string& text, int& rank)
{
    if (text == "10") {
        rank = tenRank;
        return true;
    }
    if (text.size() != 1) {
        return false;
    }
    const char letter = Lower(text[0]);
    if (letter >= '2' && letter <= '9') {
        rank = letter - '0';
        return true;
    }
    const std::string faces = "tjqka";
    const std::size_t face = faces.find(letter);
    if (face == std::string::npos) {
        return false;
    }
    rank = tenRank + static_cast<int>(face);
    return true;
}

// Nine whole numbers from 0 to the largest 32-bit value, separated by commas.
bool ParsePays(const std::string& text, PayTable& table)
{
    std::size_t start = 0;
    for (std::size_t line = 0; line < table.pays.size(); ++line) {
        const std::size_t end = line + 1 < table.pays.size() ? text.find(',', start) : text.size();
        if (end == std::string::npos) {
            return false;
        }
        const std::string field = text.substr(start, end - start);
        if (field.empty() || field.size() > 10 || field.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        const std::int64_t value = std::stoll(field);
        if (value > INT32_MAX) {
            return false;
        }
        table.pays[line] = static_cast<std::int32_t>(value);
        start = end + 1;
    }
    return true;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

struct CommandLine {
    std::string command;
    std::vector<std::string> cards;
    PayTable table = MyGame::GamePayTable();
};

// Empty when the arguments make a command line; otherwise what is wrong with them.
std::string ReadCommandLine(const std::vector<std::string>& arguments, CommandLine& line)
{
    if (arguments.empty()) {
        return usage;
    }
    line.command = arguments[0];
    if (line.command != "hold" && line.command != "return") {
        return "unknown command " + Quoted(line.command) + "; " + usage;
    }
    bool paysGiven = false;
    bool minPairGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.compare(0, 2, "--") != 0) {
            line.cards.push_back(argument);
            continue;
        }
        // --name value or --name=value
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--pays" && name != "--min-pair") {
            return "unknown option " + Quoted(name);
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return name + " needs a value";
        }
        bool& given = name == "--pays" ? paysGiven : minPairGiven;
        if (given) {
            return name + " given twice";
        }
        given = true;
        if (name == "--pays" && !ParsePays(value, line.table)) {
            return "bad --pays " + Quoted(value) + ": nine whole numbers from 0 separated by commas, royal flush first";
        }
        if (name == "--min-pair" && !ParseRank(value, line.table.lowestPairRank)) {
            return "bad --min-pair " + Quoted(value) + ": a rank 2-9, T or 10, J, Q, K or A";
        }
    }
    if (line.command == "return" && !line.cards.empty()) {
        return "return takes no cards, got " + Quoted(line.cards[0]);
    }
    return {};
}

// Empty when the five cards make a deal; otherwise what is wrong with them.
std::string ReadDeal(const std::vector<std::string>& cards, MyGame::Hand& dealt)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardCode code = 0;
        if (!ParseCard(cards[i], code)) {
            return "bad card " + Quoted(cards[i]) + ": a rank 2-9, T or 10, J, Q, K or A and a suit c, d, h or s";
        }
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            CardCode earlierCode = 0;
            ParseCard(cards[earlier], earlierCode);
            if (earlierCode == code) {
                return "card given twice: " + Quoted(cards[earlier]) + " and " + Quoted(cards[i]);
            }
        }
        if (i < dealt.size()) {
            dealt[i] = code;
        }
    }
    if (cards.size() != dealt.size()) {
        return "hold needs five cards, got " + std::to_string(cards.size());
    }
    return {};
}

void WriteHolds(const MyGame::Hand& dealt, const PayTable& table, std::ostream& out)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(6);
    for (const MyGame::HoldValue& hold : MyGame::AnalyseHolds(dealt, table)) {
        text << hold.expectedWin << '\t';
        bool any = false;
        for (std::size_t position = 0; position < dealt.size(); ++position) {
            if (hold.held[position]) {
                text << (any ? " " : "") << CardText(dealt[position]);
                any = true;
            }
        }
        text << (any ? "" : "-") << '\n';
    }
    out << text.str();
}

void WriteReturn(const PayTable& table, std::ostream& out)
{
    const auto start = std::chrono::steady_clock::now();
    const MyGame::PayTableReturn figures = MyGame::ComputeReturn(table);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::ostringstream text;
    text << std::fixed << std::setprecision(6) << "return: " << figures.bestPlay * 100 << "%\n"
         << "auto-hold return: " << figures.automaticHolds * 100 << "%\n"
         << std::setprecision(3) << "time: " << took.count() << " s\n";
    out << text.str();
}

} // namespace

bool ParseCard(const std::string& text, CardCode& code)
{
    if (text.size() < 2) {
        return false;
    }
    int rank = 0;
    const std::size_t suit = std::string(suitLetters).find(Lower(text.back()));
    if (suit == std::string::npos || !ParseRank(text.substr(0, text.size() - 1), rank)) {
        return false;
    }
    const int gameRank = rank == MyGame::aceHighRank ? MyGame::aceRank : rank;
    code = MyGame::rankCount * static_cast<int>(suit) + gameRank;
    return true;
}

std::string CardText(CardCode code)
{
    const std::string rankLetters = "A23456789TJQK";
    std::string text;
    text += rankLetters[static_cast<std::size_t>(MyGame::RankOf(code) - 1)];
    text += suitLetters[MyGame::SuitOf(code)];
    return text;
}

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error)
{
    CommandLine line;
    std::string problem = ReadCommandLine(arguments, line);
    MyGame::Hand dealt{};
    if (problem.empty() && line.command == "hold") {
        problem = ReadDeal(line.cards, dealt);
    }
    if (!problem.empty()) {
        error << programName << ": " << problem << '\n';
        return badCommandLine;
    }
    if (line.command == "hold") {
        WriteHolds(dealt, line.table, out);
    } else {
        WriteReturn(line.table, out);
    }
    return 0;
}

} // namespace VantorStrategy
