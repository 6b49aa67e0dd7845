#include "StrategyCommand.h"

#include "Strategy.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace VantorStrategy {

namespace {

using MyGame::CardCode;
using MyGame::PayTable;

constexpr const char* programName = "vantor-strategy";
constexpr const char* usage
    = "usage: vantor-strategy hold C1 C2 C3 C4 C5 [--table NAME | [--pays RF,SF,4K,FH,FL,ST,3K,2P,PR] "
      "[--min-pair R]] | vantor-strategy return [--table NAME | [--pays ...] [--min-pair R]] | vantor-strategy tables";
// What --help prints: the usage, then what each part means.
constexpr const char* help
    = "usage: vantor-strategy hold C1 C2 C3 C4 C5 [--table NAME | [--pays RF,SF,4K,FH,FL,ST,3K,2P,PR] [--min-pair R]]\n"
      "       vantor-strategy return [--table NAME | [--pays RF,SF,4K,FH,FL,ST,3K,2P,PR] [--min-pair R]]\n"
      "       vantor-strategy tables\n"
      "       vantor-strategy --help\n"
      "\n"
      "hold        the 32 ways to hold the five cards, best first: the expected win as a multiple\n"
      "            of the bet, a tab, the held cards in dealt order (- for none)\n"
      "return      the pay table's return with the best hold on every deal and with the game's\n"
      "            automatic holds; how long it took goes to standard error\n"
      "tables      the built-in pay tables, one a line, five fields separated by tabs: the name,\n"
      "            the nine multipliers as --pays takes them, the lowest paying pair as --min-pair\n"
      "            takes it, the return with the best hold and with the automatic holds (as return\n"
      "            prints them); how long it took goes to standard error\n"
      "C1 .. C5    a rank 2-9, T or 10, J, Q, K, A and a suit c, d, h, s, in either case: Ah 10d\n"
      "--table     a built-in pay table by its name, in any case, quoted when it has spaces:\n"
      "            --table \"jacks or better 9/6\"; not with --pays or --min-pair\n"
      "--pays      the nine multipliers from royal flush to pair, 0 to 2147483647\n"
      "            (default the game's 250,100,50,30,20,15,10,2,1)\n"
      "--min-pair  the lowest paying pair, 2 to A (default 2: any pair)\n"
      "-h, --help  this text\n";
constexpr const char* suitLetters = "cdsh"; // in the order of the game's suit numbers
constexpr const char* aceHighRankLetters = "23456789TJQKA"; // ranks 2..14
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

// Nine 32-bit whole numbers separated by commas. Which of them make a table is the strategy
// engine's to say: it refuses a negative multiplier with a message of its own.
bool ParsePays(const std::string& text, PayTable& table)
{
    std::size_t start = 0;
    for (std::size_t line = 0; line < table.pays.size(); ++line) {
        const std::size_t end = line + 1 < table.pays.size() ? text.find(',', start) : text.size();
        if (end == std::string::npos) {
            return false;
        }
        const std::string field = text.substr(start, end - start);
        const std::size_t firstDigit = !field.empty() && field[0] == '-' ? 1 : 0;
        const std::size_t digits = field.size() - firstDigit;
        // Ten digits at most, so that the value read fits 64 bits before its range is checked.
        if (digits == 0 || digits > 10 || field.find_first_not_of("0123456789", firstDigit) != std::string::npos) {
            return false;
        }
        const std::int64_t value = std::stoll(field);
        if (value < INT32_MIN || value > INT32_MAX) {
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

// The names --table takes, each quoted, for the message that refuses any other.
std::string BuiltInTableNames()
{
    std::string names;
    for (const MyGame::NamedPayTable& named : MyGame::BuiltInPayTables()) {
        names += (names.empty() ? "" : ", ") + Quoted(named.name);
    }
    return names;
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
    if (line.command != "hold" && line.command != "return" && line.command != "tables") {
        return "unknown command " + Quoted(line.command) + "; " + usage;
    }
    if (line.command == "tables" && arguments.size() > 1) {
        return "tables takes no arguments, got " + Quoted(arguments[1]);
    }
    bool paysGiven = false;
    bool minPairGiven = false;
    bool tableGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.compare(0, 2, "--") != 0) {
            line.cards.push_back(argument);
            continue;
        }
        // --name value or --name=value
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--pays" && name != "--min-pair" && name != "--table") {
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
        bool& given = name == "--pays" ? paysGiven : name == "--min-pair" ? minPairGiven : tableGiven;
        if (given) {
            return name + " given twice";
        }
        given = true;
        // A built-in table is whole: a multiplier or a lowest pair beside it would make another
        // table under its name.
        if (tableGiven && (paysGiven || minPairGiven)) {
            return std::string("--table cannot be given with ") + (paysGiven ? "--pays" : "--min-pair")
                + ": it names all nine multipliers and the lowest paying pair";
        }
        if (name == "--table") {
            const int index = MyGame::FindBuiltInPayTable(value);
            if (index < 0) {
                return "unknown --table " + Quoted(value) + ": the tables are " + BuiltInTableNames();
            }
            line.table = MyGame::BuiltInPayTables()[static_cast<std::size_t>(index)].table;
        }
        if (name == "--pays" && !ParsePays(value, line.table)) {
            return "bad --pays " + Quoted(value)
                + ": nine whole numbers up to 2147483647 separated by commas, royal flush first";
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

// The time since `start` on `error`, apart from the figures on `out`, so that the figures of two
// runs compare equal.
void WriteTimeSince(std::chrono::steady_clock::time_point start, std::ostream& error)
{
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::ostringstream time;
    time << std::fixed << std::setprecision(3) << "time: " << took.count() << " s\n";
    error << time.str();
}

void WriteReturn(const PayTable& table, std::ostream& out, std::ostream& error)
{
    const auto start = std::chrono::steady_clock::now();
    const MyGame::PayTableReturn figures = MyGame::ComputeReturn(table);
    out << "return: " << ReturnPercentText(figures.bestPlayTotal) << "%\n"
        << "auto-hold return: " << ReturnPercentText(figures.automaticHoldsTotal) << "%\n";
    WriteTimeSince(start, error);
}

// The built-in tables in the order of the game's menu, one a line, the fields separated by tabs:
// the name, the multipliers as --pays takes them, the lowest paying pair as --min-pair takes it
// and the two returns as `return` prints them.
void WriteTables(std::ostream& out, std::ostream& error)
{
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream text;
    for (const MyGame::NamedPayTable& named : MyGame::BuiltInPayTables()) {
        const MyGame::PayTableReturn figures = MyGame::ComputeReturn(named.table);
        text << named.name << '\t';
        for (std::size_t line = 0; line < named.table.pays.size(); ++line) {
            text << (line == 0 ? "" : ",") << named.table.pays[line];
        }
        text << '\t' << aceHighRankLetters[named.table.lowestPairRank - 2] << '\t'
             << ReturnPercentText(figures.bestPlayTotal) << "%\t" << ReturnPercentText(figures.automaticHoldsTotal)
             << "%\n";
    }
    out << text.str();
    WriteTimeSince(start, error);
}

// value * factor; the callers keep the product below 2^128.
MyGame::ExactTotal Times(const MyGame::ExactTotal& value, std::uint32_t factor)
{
    const std::uint64_t low = (value.low & 0xFFFFFFFFu) * factor;
    const std::uint64_t middle = (value.low >> 32) * factor + (low >> 32);
    return {value.high * factor + (middle >> 32), (middle << 32) | (low & 0xFFFFFFFFu)};
}

MyGame::ExactTotal Plus(const MyGame::ExactTotal& value, std::uint64_t addend)
{
    const std::uint64_t low = value.low + addend;
    return {value.high + (low < addend ? 1u : 0u), low};
}

// value / divisor, long division one bit at a time; the divisor is below 2^63, so twice the
// remainder plus a bit still fits 64 bits.
MyGame::ExactTotal DividedBy(const MyGame::ExactTotal& value, std::uint64_t divisor, std::uint64_t& remainder)
{
    MyGame::ExactTotal quotient{0, 0};
    remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t word = bit >= 64 ? value.high : value.low;
        remainder = (remainder << 1) | ((word >> (bit % 64)) & 1u);
        if (remainder >= divisor) {
            remainder -= divisor;
            (bit >= 64 ? quotient.high : quotient.low) |= std::uint64_t{1} << (bit % 64);
        }
    }
    return quotient;
}

} // namespace

std::string ReturnPercentText(const MyGame::ExactTotal& total)
{
    constexpr int decimals = 6;
    constexpr int placesShown = 2 + decimals; // two for the percentage, then the decimals
    constexpr std::uint32_t percentScale = 100000000; // 10^placesShown
    // The whole fraction first, then the digits after its point one at a time: every step's
    // remainder stays below the denominator, and nothing passes 2^128.
    std::uint64_t remainder = 0;
    const MyGame::ExactTotal whole = DividedBy(total, MyGame::returnDenominator, remainder);
    std::uint64_t digits = 0;
    for (int place = 0; place < placesShown; ++place) {
        remainder *= 10;
        digits = digits * 10 + remainder / MyGame::returnDenominator;
        remainder %= MyGame::returnDenominator;
    }
    // Rounded to the nearest, a half up.
    digits += remainder >= MyGame::returnDenominator - remainder ? 1 : 0;
    MyGame::ExactTotal scaled = Plus(Times(whole, percentScale), digits);

    std::string text;
    do {
        std::uint64_t digit = 0;
        scaled = DividedBy(scaled, 10, digit);
        text += static_cast<char>('0' + digit);
    } while (scaled.high != 0 || scaled.low != 0 || text.size() <= decimals);
    text.insert(decimals, 1, '.');
    std::reverse(text.begin(), text.end());
    return text;
}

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
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& argument) { return argument == "--help" || argument == "-h"; })) {
        out << help;
        return 0;
    }
    CommandLine line;
    std::string problem = ReadCommandLine(arguments, line);
    MyGame::Hand dealt{};
    if (problem.empty() && line.command == "hold") {
        problem = ReadDeal(line.cards, dealt);
    }
    if (problem.empty()) {
        // The engine says itself which pay tables it cannot value.
        try {
            if (line.command == "hold") {
                WriteHolds(dealt, line.table, out);
            } else if (line.command == "return") {
                WriteReturn(line.table, out, error);
            } else {
                WriteTables(out, error);
            }
            return 0;
        } catch (const std::invalid_argument& refused) {
            problem = refused.what();
        }
    }
    error << programName << ": " << problem << '\n';
    return badCommandLine;
}

} // namespace VantorStrategy
