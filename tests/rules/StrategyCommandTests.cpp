// The command line of vantor-strategy: what it reads, what it refuses and what it writes.
#include "ExactDecimal.h"
#include "Rules.h"
#include "Strategy.h"
#include "StrategyCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using VantorStrategy::RunCommand;
using VantorTest::DecimalOfWords;
using VantorTest::PercentText;

struct Outcome {
    int status;
    std::string out;
    std::string error;
};

Outcome RunStrategy(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream error;
    const int status = RunCommand(arguments, out, error);
    return {status, out.str(), error.str()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(StrategyCommand, CardsInEitherCase)
{
    struct Case {
        const char* text;
        int rank; // as the game numbers them, ace 1
        int suit; // clubs, diamonds, spades, hearts = 0..3
    };
    const Case cases[] = {
        {"2c", 2, 0}, {"9D", 9, 1}, {"Ts", 10, 2}, {"th", 10, 3}, {"10h", 10, 3}, {"10C", 10, 0},
        {"Jc", 11, 0}, {"qd", 12, 1}, {"Ks", 13, 2}, {"aH", 1, 3}, {"AS", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MyGame::CardCode code = 0;
        ASSERT_TRUE(VantorStrategy::ParseCard(c.text, code));
        EXPECT_EQ(MyGame::RankOf(code), c.rank);
        EXPECT_EQ(MyGame::SuitOf(code), c.suit);
    }
    for (MyGame::CardCode code = 1; code <= MyGame::cardCount; ++code) {
        MyGame::CardCode again = 0;
        ASSERT_TRUE(VantorStrategy::ParseCard(VantorStrategy::CardText(code), again)) << code;
        EXPECT_EQ(again, code);
    }
}

// Each bad command line: exit status 2, one line on the error stream naming the fault, nothing
// else.
TEST(StrategyCommand, BadCommandLinesGiveOneLineAndStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named; // part of the message
    };
    const Case cases[] = {
        {{}, "usage"},
        {{"holds", "Ah", "Kh", "Qh", "Jh", "Th"}, "unknown command \"holds\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Xh"}, "bad card \"Xh\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "1h"}, "bad card \"1h\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Tx"}, "bad card \"Tx\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "T"}, "bad card \"T\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "11h"}, "bad card \"11h\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "ah"}, "card given twice: \"Ah\" and \"ah\""},
        {{"hold", "Th", "Kh", "Qh", "Jh", "10H"}, "card given twice: \"Th\" and \"10H\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh"}, "five cards, got 4"},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "9h"}, "five cards, got 6"},
        {{"hold"}, "five cards, got 0"},
        {{"return", "Ah"}, "return takes no cards"},
        {{"return", "--pays", "1,2,3,4,5,6,7,8"}, "bad --pays \"1,2,3,4,5,6,7,8\""},
        {{"return", "--pays", "1,2,3,4,5,6,7,8,9,10"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,5,6,7,8,"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,-5,6,7,8,9"}, "bad pay table: the flush pays -5"},
        {{"return", "--pays", "0,0,0,0,0,0,0,0,-2147483648"}, "bad pay table: the pair pays -2147483648"},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "--pays=-1,0,0,0,0,0,0,0,0"}, "bad pay table: the royal flush pays -1"},
        {{"return", "--pays", "0,0,0,0,0,0,0,0,-2147483649"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,--5,6,7,8,9"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,-,6,7,8,9"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,5x,6,7,8,9"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,,6,7,8,9"}, "bad --pays"},
        {{"return", "--pays", "1,2,3,4,2147483648,6,7,8,9"}, "bad --pays"},
        {{"return", "--pays"}, "--pays needs a value"},
        {{"return", "--pays=250,100,50,30,20,15,10,2,1", "--pays=1,1,1,1,1,1,1,1,1"}, "--pays given twice"},
        {{"return", "--min-pair", "1"}, "bad --min-pair \"1\""},
        {{"return", "--min-pair", "B"}, "bad --min-pair \"B\""},
        {{"return", "--min-pair", "Jh"}, "bad --min-pair \"Jh\""},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "--min-pair"}, "--min-pair needs a value"},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "--pair", "J"}, "unknown option \"--pair\""},
        {{"table"}, "unknown command \"table\""},
        {{"tables", "Ah"}, "tables takes no arguments, got \"Ah\""},
        {{"tables", "--table", "Vantor"}, "tables takes no arguments, got \"--table\""},
        {{"return", "--table", "Jacks or Better"},
         "unknown --table \"Jacks or Better\": the tables are \"Vantor\", \"Jacks or Better 9/6\", "
         "\"Jacks or Better 8/5\", \"Tens or Better 6/5\", \"Bonus Poker Deluxe 9/6\", \"All American\""},
        {{"return", "--table", "jacks or  better 9/6"}, "unknown --table \"jacks or  better 9/6\""},
        {{"return", "--table="}, "unknown --table \"\""},
        {{"return", "--table"}, "--table needs a value"},
        {{"return", "--table", "Vantor", "--table", "Vantor"}, "--table given twice"},
        {{"return", "--table", "Vantor", "--pays", "250,100,50,30,20,15,10,2,1"}, "--table cannot be given with --pays"},
        {{"return", "--pays", "250,100,50,30,20,15,10,2,1", "--table", "Vantor"}, "--table cannot be given with --pays"},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "--min-pair=J", "--table=Jacks or Better 9/6"},
         "--table cannot be given with --min-pair"},
        {{"hold", "Ah", "Kh", "Qh", "Jh", "Th", "--table", "All American", "--min-pair", "2"},
         "--table cannot be given with --min-pair"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += argument + ' ';
        }
        SCOPED_TRACE(shown);
        const Outcome outcome = RunStrategy(c.arguments);
        EXPECT_EQ(outcome.status, VantorStrategy::badCommandLine);
        EXPECT_EQ(outcome.out, "");
        ASSERT_EQ(Lines(outcome.error).size(), 1u) << outcome.error;
        EXPECT_EQ(outcome.error.rfind("vantor-strategy: ", 0), 0u) << outcome.error;
        EXPECT_NE(outcome.error.find(c.named), std::string::npos) << outcome.error;
    }
}

// 32 lines, best first: six decimals, a tab, the held cards in dealt order or "-".
TEST(StrategyCommand, HoldWritesEveryHoldBestFirst)
{
    const Outcome outcome = RunStrategy({"hold", "Js", "10d", "kS", "AS", "qs", "--min-pair", "j",
                                 "--pays=800,50,25,9,6,4,3,2,1"});
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_EQ(outcome.error, "");
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 32u);

    const MyGame::PayTable jacks{{800, 50, 25, 9, 6, 4, 3, 2, 1}, 11};
    const MyGame::Hand dealt{11 + 26, 10 + 13, 13 + 26, 1 + 26, 12 + 26};
    const auto holds = MyGame::AnalyseHolds(dealt, jacks);
    const std::regex format(R"(\d+\.\d{6}\t(-|[2-9TJQKA][cdhs]( [2-9TJQKA][cdhs]){0,4}))");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(std::regex_match(lines[i], format));
        EXPECT_NEAR(std::stod(lines[i]), holds[i].expectedWin, 0.5e-6);
    }
    // Four to the royal flush beats the straight dealt; holding nothing is listed with "-".
    EXPECT_EQ(lines[0].substr(lines[0].find('\t')), "\tJs Ks As Qs");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.substr(line.find('\t')) == "\t-"; }),
              1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "4.000000\tJs Td Ks As Qs"), lines.end());
}

// -h or --help anywhere: the usage on standard output and status 0, whatever else is given.
TEST(StrategyCommand, HelpWritesTheUsage)
{
    const std::vector<std::string> commandLines[] = {
        {"--help"},
        {"-h"},
        {"hold", "Ah", "--help"},
        {"return", "--pays", "x", "-h"},
    };
    for (const std::vector<std::string>& arguments : commandLines) {
        SCOPED_TRACE(arguments.back());
        const Outcome outcome = RunStrategy(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(outcome.out.rfind("usage: vantor-strategy hold C1 C2 C3 C4 C5 ", 0), 0u) << outcome.out;
        for (const char* named : {"vantor-strategy return", "vantor-strategy tables", "--table", "--pays", "--min-pair",
                                  "--help"}) {
            EXPECT_NE(outcome.out.find(named), std::string::npos) << named;
        }
    }
}

std::string ExactPercent(const MyGame::ExactTotal& total)
{
    return PercentText(DecimalOfWords(total.high, total.low), MyGame::returnDenominator);
}

// The multipliers as --pays takes them and the lowest paying pair as --min-pair takes it.
std::vector<std::string> PayTableOptions(const MyGame::PayTable& table)
{
    std::string pays;
    for (const std::int32_t pay : table.pays) {
        pays += (pays.empty() ? "" : ",") + std::to_string(pay);
    }
    const std::string pairRanks = "23456789TJQKA";
    return {"--pays", pays, "--min-pair", pairRanks.substr(static_cast<std::size_t>(table.lowestPairRank - 2), 1)};
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

// One line for each built-in table, in the game's order: its name, its multipliers and lowest
// pair as the options take them, and its two returns exactly as `return` prints them; the time
// on standard error.
TEST(StrategyCommand, TablesListsEveryBuiltInTableWithItsReturns)
{
    const Outcome outcome = RunStrategy({"tables"});
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_TRUE(std::regex_match(outcome.error, std::regex("time: \\d+\\.\\d{3} s\n"))) << outcome.error;
    const std::vector<std::string> lines = Lines(outcome.out);
    const auto& tables = MyGame::BuiltInPayTables();
    ASSERT_EQ(lines.size(), tables.size()) << outcome.out;
    const std::regex format(R"([A-Za-z0-9/ ]+\t\d+(,\d+){8}\t[2-9TJQKA]\t\d+\.\d{6}%\t\d+\.\d{6}%)");
    for (std::size_t index = 0; index < tables.size(); ++index) {
        SCOPED_TRACE(lines[index]);
        EXPECT_TRUE(std::regex_match(lines[index], format));
        const std::vector<std::string> fields = Fields(lines[index]);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0], tables[index].name);
        const std::vector<std::string> options = PayTableOptions(tables[index].table);
        EXPECT_EQ(fields[1], options[1]);
        EXPECT_EQ(fields[2], options[3]);
        const MyGame::PayTableReturn figures = MyGame::ComputeReturn(tables[index].table);
        EXPECT_EQ(fields[3], ExactPercent(figures.bestPlayTotal) + "%");
        EXPECT_EQ(fields[4], ExactPercent(figures.automaticHoldsTotal) + "%");
    }
}

// --table NAME, in any case and in either form, stands for the table's --pays and --min-pair.
TEST(StrategyCommand, TableOptionStandsForTheTablesPaysAndLowestPair)
{
    // A pair of tens with four to a flush: what to hold depends on the table.
    const std::vector<std::string> hold{"hold", "Th", "Tc", "9h", "8h", "2h"};
    const auto& tables = MyGame::BuiltInPayTables();
    std::vector<std::string> outputs;
    for (const MyGame::NamedPayTable& named : tables) {
        SCOPED_TRACE(named.name);
        std::vector<std::string> byOptions = hold;
        const std::vector<std::string> options = PayTableOptions(named.table);
        byOptions.insert(byOptions.end(), options.begin(), options.end());
        const Outcome expected = RunStrategy(byOptions);
        ASSERT_EQ(expected.status, 0) << expected.error;

        std::string upper = named.name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter; });
        for (const std::vector<std::string>& option :
             {std::vector<std::string>{"--table", named.name}, std::vector<std::string>{"--table=" + upper}}) {
            SCOPED_TRACE(option.back());
            std::vector<std::string> byName = hold;
            byName.insert(byName.end(), option.begin(), option.end());
            const Outcome outcome = RunStrategy(byName);
            EXPECT_EQ(outcome.status, 0) << outcome.error;
            EXPECT_EQ(outcome.error, "");
            EXPECT_EQ(outcome.out, expected.out);
        }
        outputs.push_back(expected.out);
    }
    // Each table values the hand its own way, so a --table that was not read would show.
    std::sort(outputs.begin(), outputs.end());
    EXPECT_EQ(std::unique(outputs.begin(), outputs.end()), outputs.end());

    const Outcome byName = RunStrategy({"return", "--table", "tens or better 6/5"});
    const Outcome byOptions = RunStrategy({"return", "--pays", "800,50,25,6,5,4,3,2,1", "--min-pair", "T"});
    ASSERT_EQ(byName.status, 0) << byName.error;
    EXPECT_EQ(byName.out, byOptions.out);
}

// Both returns on standard output, exact to the last of their six decimals however large, and
// the time on standard error, so that the output of two runs compares equal.
TEST(StrategyCommand, ReturnWritesBothReturnsExactlyAndTheTimeApart)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        MyGame::PayTable table;
        const char* published; // the output the README shows, or nullptr
    };
    constexpr std::int32_t largest = 2147483647;
    const Case cases[] = {
        {"the game's table", {}, MyGame::GamePayTable(), "return: 251.211919%\nauto-hold return: 218.120757%\n"},
        // A table small enough to reason about, still a full computation.
        {"only pairs of aces pay", {"--pays", "0,0,0,0,0,0,0,0,1", "--min-pair", "A"}, {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 14},
         nullptr},
        // More digits than a double holds.
        {"every pay the largest accepted",
         {"--pays=2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647"},
         {{largest, largest, largest, largest, largest, largest, largest, largest, largest}, 2}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"return"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunStrategy(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        EXPECT_TRUE(std::regex_match(outcome.error, std::regex("time: \\d+\\.\\d{3} s\n"))) << outcome.error;

        const MyGame::PayTableReturn figures = MyGame::ComputeReturn(c.table);
        EXPECT_EQ(outcome.out, "return: " + ExactPercent(figures.bestPlayTotal) + "%\nauto-hold return: "
                      + ExactPercent(figures.automaticHoldsTotal) + "%\n");
        if (c.published != nullptr) {
            EXPECT_EQ(outcome.out, c.published);
        }
    }
}

// The percentage of any 128-bit total: against long division in base ten, and at the places
// where the rounding turns.
TEST(StrategyCommand, ReturnPercentTextIsTheExactTotalRounded)
{
    using MyGame::returnDenominator;
    struct Case {
        MyGame::ExactTotal total;
        const char* percent; // nullptr: only against the long division
    };
    const Case cases[] = {
        {{0, 0}, "0.000000"},
        {{0, 1}, "0.000000"},
        {{0, returnDenominator}, "100.000000"},
        {{0, 2 * returnDenominator - 1}, "200.000000"},
        // No total falls on a half exactly (the denominator has too few factors of 2 and 5):
        // these two are the nearest to one, 1600/returnDenominator of a millionth below and above.
        {{0, 112947265415}, "0.023609"},
        {{0, 36551963464}, "0.007641"},
        {{1, 0}, nullptr},
        {{1, returnDenominator - 1}, nullptr},
        {{0x8000000000000000u, 0}, nullptr},
        {{UINT64_MAX, UINT64_MAX}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.total.high << " * 2^64 + " << c.total.low);
        EXPECT_EQ(VantorStrategy::ReturnPercentText(c.total), ExactPercent(c.total));
        if (c.percent != nullptr) {
            EXPECT_EQ(VantorStrategy::ReturnPercentText(c.total), c.percent);
        }
    }
    std::mt19937_64 generator(20260214);
    for (int draw = 0; draw < 2000; ++draw) {
        // High words of every size, so that every length of the result is met.
        const MyGame::ExactTotal total{generator() >> (draw % 64), generator()};
        ASSERT_EQ(VantorStrategy::ReturnPercentText(total), ExactPercent(total)) << total.high << ' ' << total.low;
    }
}

} // namespace
