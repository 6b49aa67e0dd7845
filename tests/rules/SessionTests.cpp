// The training session against a table of scripted hands whose every figure is worked out here:
// the hold values are exact fractions (the wins over all draws over the number of draws, C(47, k)
// for k cards drawn), counted by hand where the count is short and otherwise read from
// `vantor-strategy hold ...` with six decimals, which pin the whole-number count; the wins, the
// perfect player's cards, the scores and every total are worked out from the table itself. Then
// the chart's bound over a long session, "Azzera", the hands the session refuses, and the texts.
#include "Rules.h"
#include "Session.h"
#include "Strategy.h"
#include "TestCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace MyGame;
using namespace VantorTest;

// The tables written out as a player reads them.
constexpr PayTable vantor{{250, 100, 50, 30, 20, 15, 10, 2, 1}, 2};
constexpr PayTable jacksOrBetter{{800, 50, 25, 9, 6, 4, 3, 2, 1}, jack};

constexpr int ten = 10;

// "H.HH." holds the first, third and fourth cards.
Hold Held(const char* pattern)
{
    Hold held{};
    for (std::size_t position = 0; position < held.size(); ++position) {
        held[position] = pattern[position] == 'H';
    }
    return held;
}

// Values are compared to the exact fraction within rounding of doubles.
constexpr double closeEnough = 1e-9;

// A pair held alone under the game's table, of any rank, the three cards discarded of three
// other ranks: vantor-strategy gives 2.619981 for the threes, the queens and the kings of the
// deals below, 42483 / C(47, 3).
constexpr double pairHeldAlone = 42483.0 / 16215;

// A deal of nothing held whole loses the bet for sure; its best hold is the seven alone
// (vantor-strategy hold 2c 7d 9s Jh Kc: 0.965576 = 172225 / C(47, 4)).
constexpr double sevenHeldAlone = 172225.0 / 178365;

struct ScriptedHand {
    const char* name;
    ScoredHand played;
    // Worked out by hand.
    double firstPressValue;
    double drawnValue;
    double bestValue;
    Hold bestHold;
    bool right;
    std::int64_t win;
    HandCategory category;
    Hand perfectHand;
    std::int64_t perfectWin;
};

std::vector<ScriptedHand> ScriptedHands()
{
    return {
        {"pat royal flush held whole",
         {{Card(ace, spades), Card(king, spades), Card(queen, spades), Card(jack, spades), Card(ten, spades)},
          Held("HHHHH"), Held("HHHHH"),
          {Card(2, clubs), Card(3, clubs), Card(4, clubs), Card(5, clubs), Card(6, clubs)},
          {Card(ace, spades), Card(king, spades), Card(queen, spades), Card(jack, spades), Card(ten, spades)},
          1, vantor},
         // Every draw of nothing is the royal flush: 250.
         250, 250, 250, Held("HHHHH"), true, 250, HandCategory::RoyalFlush,
         {Card(ace, spades), Card(king, spades), Card(queen, spades), Card(jack, spades), Card(ten, spades)}, 250},
        {"error; the perfect player discards as many other cards and fills a straight",
         {{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)},
          Held("H.HH."), Held("H.HH."),
          {Card(6, diamonds), Card(2, spades), Card(9, clubs), Card(ten, clubs), Card(jack, diamonds)},
          {Card(8, hearts), Card(6, diamonds), Card(3, clubs), Card(4, hearts), Card(2, spades)},
          2, vantor},
         // vantor-strategy hold 8h 5s 3c 4h Kc: 8h 3c 4h 0.499537, 5s 3c 4h 1.165587 (the best).
         540.0 / 1081, 540.0 / 1081, 1260.0 / 1081, Held(".HHH."), false, 0, HandCategory::Nothing,
         // The 6 and the 2 go to the eight's and the king's places: a straight, 15 times 2.
         {Card(6, diamonds), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(2, spades)}, 30},
        {"tie: the second of two best holds is right",
         {{Card(3, clubs), Card(4, spades), Card(3, diamonds), Card(5, hearts), Card(6, clubs)},
          Held(".HHHH"), Held(".HHHH"),
          {Card(2, hearts), Card(9, diamonds), Card(ten, diamonds), Card(jack, diamonds), Card(queen, diamonds)},
          {Card(2, hearts), Card(4, spades), Card(3, diamonds), Card(5, hearts), Card(6, clubs)},
          1, vantor},
         // Either three with 4 5 6: the 8 twos and sevens make a straight (15), the 2 threes left
         // and 3 each of fours, fives and sixes a pair (1): (8 * 15 + 11) / 47 for both holds.
         131.0 / 47, 131.0 / 47, 131.0 / 47, Held("HH.HH"), true, 15, HandCategory::Straight,
         {Card(3, clubs), Card(4, spades), Card(2, hearts), Card(5, hearts), Card(6, clubs)}, 15},
        {"a pair of fours is no combination under jacks or better",
         {{Card(4, clubs), Card(king, spades), Card(4, diamonds), Card(queen, hearts), Card(9, clubs)},
          Held("H.H.."), Held("H.H.."),
          {Card(2, spades), Card(7, hearts), Card(jack, diamonds), Card(8, clubs), Card(ten, hearts)},
          {Card(4, clubs), Card(2, spades), Card(4, diamonds), Card(7, hearts), Card(jack, diamonds)},
          5, jacksOrBetter},
         // vantor-strategy hold 4c Ks 4d Qh 9c --table "jacks or better 9/6": 4c 4d 0.823682.
         13356.0 / 16215, 13356.0 / 16215, 13356.0 / 16215, Held("H.H.."), true, 0, HandCategory::Nothing,
         {Card(4, clubs), Card(2, spades), Card(4, diamonds), Card(7, hearts), Card(jack, diamonds)}, 0},
        {"warned error: the first press held one king, the draw both",
         {{Card(king, hearts), Card(king, clubs), Card(7, spades), Card(2, diamonds), Card(9, clubs)},
          Held("H...."), Held("HH..."),
          {Card(king, diamonds), Card(7, hearts), Card(7, clubs), Card(3, hearts), Card(4, hearts)},
          {Card(king, hearts), Card(king, clubs), Card(king, diamonds), Card(7, hearts), Card(7, clubs)},
          3, vantor},
         // vantor-strategy hold Kh Kc 7s 2d 9c: Kh 0.742214 = 132385 / C(47, 4).
         132385.0 / 178365, pairHeldAlone, pairHeldAlone, Held("HH..."), false, 90,
         HandCategory::FullHouse,
         {Card(king, hearts), Card(king, clubs), Card(king, diamonds), Card(7, hearts), Card(7, clubs)}, 90},
        {"error; the player discards more cards than the perfect player",
         {{Card(queen, diamonds), Card(queen, spades), Card(5, clubs), Card(8, hearts), Card(jack, clubs)},
          Held("....H"), Held("....H"),
          {Card(queen, clubs), Card(2, diamonds), Card(2, hearts), Card(9, spades), Card(ten, hearts)},
          {Card(queen, clubs), Card(2, diamonds), Card(2, hearts), Card(9, spades), Card(jack, clubs)},
          1, vantor},
         // vantor-strategy hold Qd Qs 5c 8h Jc: Jc 0.915892 = 163363 / C(47, 4).
         163363.0 / 178365, 163363.0 / 178365, pairHeldAlone, Held("HH..."), false, 1, HandCategory::Pair,
         // The first three draw cards only: the third queen and the twos, a full house.
         {Card(queen, diamonds), Card(queen, spades), Card(queen, clubs), Card(2, diamonds), Card(2, hearts)}, 30},
        {"error; the player discards fewer cards than the perfect player",
         {{Card(2, clubs), Card(7, diamonds), Card(9, spades), Card(jack, hearts), Card(king, clubs)},
          Held("HHHHH"), Held("HHHHH"),
          {Card(7, clubs), Card(7, hearts), Card(ten, diamonds), Card(3, spades), Card(8, clubs)},
          {Card(2, clubs), Card(7, diamonds), Card(9, spades), Card(jack, hearts), Card(king, clubs)},
          4, vantor},
         0, 0, sevenHeldAlone, Held(".H..."), false, 0, HandCategory::Nothing,
         // Around the seven held: two more sevens, the ten and the three; three of a kind, 10 times 4.
         {Card(7, clubs), Card(7, diamonds), Card(7, hearts), Card(ten, diamonds), Card(3, spades)}, 40},
        {"a pair of jacks pays under jacks or better",
         {{Card(jack, spades), Card(jack, hearts), Card(4, diamonds), Card(7, clubs), Card(9, hearts)},
          Held("HH..."), Held("HH..."),
          {Card(2, clubs), Card(5, diamonds), Card(8, spades), Card(3, diamonds), Card(6, hearts)},
          {Card(jack, spades), Card(jack, hearts), Card(2, clubs), Card(5, diamonds), Card(8, spades)},
          2, jacksOrBetter},
         // vantor-strategy hold Js Jh 4d 7c 9h --table "jacks or better 9/6": Js Jh 1.536540.
         24915.0 / 16215, 24915.0 / 16215, 24915.0 / 16215, Held("HH..."), true, 2, HandCategory::Pair,
         {Card(jack, spades), Card(jack, hearts), Card(2, clubs), Card(5, diamonds), Card(8, spades)}, 2},
    };
}

constexpr std::int64_t startScore = 100;

TEST(JudgeHold, ValuesAHoldAgainstTheBestOfItsDeal)
{
    struct Case {
        const char* name;
        Hand dealt;
        Hold held;
        PayTable table;
        double value;
        double bestValue;
        Hold bestHold;
        bool right;
    };
    const Hand royal{Card(ace, spades), Card(king, spades), Card(queen, spades), Card(jack, spades), Card(ten, spades)};
    const Hand lowStraightDraw{Card(3, clubs), Card(4, spades), Card(3, diamonds), Card(5, hearts), Card(6, clubs)};
    const Hand example{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};
    const Case cases[] = {
        {"pat royal flush, game's table", royal, Held("HHHHH"), vantor, 250, 250, Held("HHHHH"), true},
        {"pat royal flush, jacks or better", royal, Held("HHHHH"), jacksOrBetter, 800, 800, Held("HHHHH"), true},
        // The ace discarded cannot come back: the nine of spades makes a straight flush (100),
        // the 7 spades from two to eight a flush (20), the 3 other aces and 3 other nines a
        // straight (15), the 12 other kings, queens, jacks and tens a pair (1):
        // (100 + 7 * 20 + 6 * 15 + 12) / 47 = 342 / 47, against 250 held whole.
        {"royal flush broken", royal, Held(".HHHH"), vantor, 342.0 / 47, 250, Held("HHHHH"), false},
        {"the first of two best holds", lowStraightDraw, Held("HH.HH"), vantor, 131.0 / 47, 131.0 / 47,
         Held("HH.HH"), true},
        {"the second of two best holds", lowStraightDraw, Held(".HHHH"), vantor, 131.0 / 47, 131.0 / 47,
         Held("HH.HH"), true},
        {"the low pair instead", lowStraightDraw, Held("H.H.."), vantor, pairHeldAlone, 131.0 / 47,
         Held("HH.HH"), false},
        {"three cards of the example", example, Held("H.HH."), vantor, 540.0 / 1081, 1260.0 / 1081, Held(".HHH."),
         false},
    };
    TrainingSession session(startScore);
    const StrategyEngine gameEngine(vantor);
    const StrategyEngine jacksEngine(jacksOrBetter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StrategyEngine& engine = c.table.lowestPairRank == jack ? jacksEngine : gameEngine;
        const HoldJudgement judgements[] = {
            JudgeHold(c.dealt, c.held, c.table),
            JudgeHold(c.dealt, c.held, engine),
            session.JudgeHold(c.dealt, c.held, c.table),
        };
        for (const HoldJudgement& judgement : judgements) {
            EXPECT_NEAR(judgement.value, c.value, closeEnough);
            EXPECT_NEAR(judgement.bestValue, c.bestValue, closeEnough);
            EXPECT_EQ(judgement.bestHold, c.bestHold);
            EXPECT_EQ(judgement.right, c.right);
            EXPECT_NEAR(judgement.CostInPoints(3), 3 * (c.bestValue - c.value), closeEnough);
        }
    }
}

TEST(JudgeHold, SessionKeepsTheRightEngineForEveryTable)
{
    // Held whole, a pat royal flush is worth the table's royal flush and a pat pair of tens the
    // table's pair when tens pay, else nothing. More tables than the session keeps engines for,
    // then the first ones again, and two tables apart only by their lowest pair: an engine of
    // another table would give its pays.
    struct Case {
        PayTable table;
        double royalFlush;
        double pairOfTens;
    };
    const PayTable jacksPaysFromTens{{800, 50, 25, 9, 6, 4, 3, 2, 1}, ten};
    const Case cases[] = {
        {vantor, 250, 1},
        {jacksOrBetter, 800, 0},
        {{{800, 50, 25, 8, 5, 4, 3, 2, 1}, jack}, 800, 0},
        {{{800, 50, 25, 6, 5, 4, 3, 2, 1}, ten}, 800, 1},
        {{{800, 50, 80, 9, 6, 4, 3, 1, 1}, jack}, 800, 0},
        {{{800, 200, 40, 8, 8, 8, 3, 1, 1}, jack}, 800, 0},
        {{{1000, 50, 25, 9, 6, 4, 3, 2, 3}, 2}, 1000, 3},
        {jacksPaysFromTens, 800, 1},
        {vantor, 250, 1},
        {jacksOrBetter, 800, 0},
        {jacksPaysFromTens, 800, 1},
    };
    const Hand royal{Card(ten, hearts), Card(jack, hearts), Card(queen, hearts), Card(king, hearts), Card(ace, hearts)};
    const Hand pairOfTens{Card(ten, clubs), Card(2, spades), Card(ten, diamonds), Card(5, hearts), Card(8, clubs)};
    TrainingSession session(startScore);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        const Case& c = cases[index];
        EXPECT_EQ(session.JudgeHold(royal, Held("HHHHH"), c.table).value, c.royalFlush);
        EXPECT_EQ(session.JudgeHold(pairOfTens, Held("HHHHH"), c.table).value, c.pairOfTens);
    }
}

TEST(TrainingSession, ScriptedHandsOneByOne)
{
    TrainingSession session(startScore);
    std::int64_t score = startScore;
    std::int64_t perfectScore = startScore;
    for (const ScriptedHand& hand : ScriptedHands()) {
        SCOPED_TRACE(hand.name);
        const HandOutcome outcome = session.RecordHand(hand.played);
        EXPECT_NEAR(outcome.decision.value, hand.firstPressValue, closeEnough);
        EXPECT_NEAR(outcome.drawnValue, hand.drawnValue, closeEnough);
        EXPECT_NEAR(outcome.decision.bestValue, hand.bestValue, closeEnough);
        EXPECT_EQ(outcome.decision.bestHold, hand.bestHold);
        EXPECT_EQ(outcome.decision.right, hand.right);
        EXPECT_EQ(outcome.win, hand.win);
        EXPECT_EQ(outcome.perfectHand, hand.perfectHand);
        EXPECT_EQ(outcome.perfectWin, hand.perfectWin);
        score += hand.win - hand.played.bet;
        perfectScore += hand.perfectWin - hand.played.bet;
        EXPECT_EQ(session.Score(), score);
        EXPECT_EQ(session.PerfectScore(), perfectScore);
    }
}

TEST(TrainingSession, ScriptedHandsTotals)
{
    const std::vector<ScriptedHand> hands = ScriptedHands();
    TrainingSession session(startScore);
    for (const ScriptedHand& hand : hands) {
        session.RecordHand(hand.played);
    }

    std::int64_t bet = 0;
    std::int64_t won = 0;
    std::int64_t perfectWon = 0;
    double drawnExpected = 0;
    double bestExpected = 0;
    double errorCost = 0;
    std::int64_t right = 0;
    std::array<std::int64_t, handCategoryCount> categories{};
    for (const ScriptedHand& hand : hands) {
        bet += hand.played.bet;
        won += hand.win;
        perfectWon += hand.perfectWin;
        drawnExpected += hand.drawnValue * hand.played.bet;
        bestExpected += hand.bestValue * hand.played.bet;
        errorCost += (hand.bestValue - hand.firstPressValue) * hand.played.bet;
        right += hand.right ? 1 : 0;
        ++categories[static_cast<std::size_t>(hand.category)];
    }
    // The same totals counted from the table by hand, so that the loop above is checked too.
    EXPECT_EQ(bet, 19);
    EXPECT_EQ(won, 358);
    EXPECT_EQ(right, 4);

    EXPECT_EQ(session.HandsPlayed(), 8);
    EXPECT_EQ(session.PointsBet(), bet);
    EXPECT_EQ(session.PointsWon(), won);
    ASSERT_TRUE(session.Return().has_value());
    EXPECT_NEAR(*session.Return(), 358.0 / 19, closeEnough);
    ASSERT_TRUE(session.ExpectedReturnOfHolds().has_value());
    EXPECT_NEAR(*session.ExpectedReturnOfHolds(), drawnExpected / bet, closeEnough);
    ASSERT_TRUE(session.BestReturn().has_value());
    EXPECT_NEAR(*session.BestReturn(), bestExpected / bet, closeEnough);
    EXPECT_EQ(session.RightDecisions(), right);
    EXPECT_EQ(session.Errors(), 4);
    EXPECT_NEAR(session.ErrorCost(), errorCost, closeEnough);
    EXPECT_NEAR(session.Luck(), won - drawnExpected, closeEnough);
    EXPECT_GT(session.Luck(), 0);
    for (int category = 0; category < handCategoryCount; ++category) {
        EXPECT_EQ(session.CategoryCount(static_cast<HandCategory>(category)),
                  categories[static_cast<std::size_t>(category)])
            << "category " << category;
    }
    EXPECT_EQ(session.CategoryCount(HandCategory::Nothing), 3);
    EXPECT_EQ(session.CategoryCount(HandCategory::Pair), 2);
    EXPECT_EQ(session.StartScore(), startScore);
    EXPECT_EQ(session.Score(), startScore + won - bet);
    EXPECT_EQ(session.Score(), 439);
    EXPECT_EQ(session.PerfectScore(), startScore + perfectWon - bet);
    EXPECT_EQ(session.PerfectScore(), 538);

    // Fewer hands than the chart's points: one point a hand.
    const std::int64_t scores[] = {349, 347, 361, 356, 443, 443, 439, 439};
    const std::int64_t perfectScores[] = {349, 377, 391, 386, 473, 502, 538, 538};
    ASSERT_EQ(session.Chart().size(), hands.size());
    EXPECT_EQ(session.ChartHandsPerPoint(), 1);
    for (std::size_t point = 0; point < hands.size(); ++point) {
        const ChartPoint& chartPoint = session.Chart()[point];
        EXPECT_EQ(chartPoint.firstHand, static_cast<std::int64_t>(point) + 1);
        EXPECT_EQ(chartPoint.lastHand, static_cast<std::int64_t>(point) + 1);
        EXPECT_EQ(chartPoint.score, scores[point]);
        EXPECT_EQ(chartPoint.perfectScore, perfectScores[point]);
    }
}

TEST(TrainingSession, SummaryLinesOfTheScriptedHands)
{
    TrainingSession session(startScore);
    for (const ScriptedHand& hand : ScriptedHands()) {
        session.RecordHand(hand.played);
    }
    // Returns over 19 points bet: won 358 / 19 = 18.842105; the holds drawn (250 + 2 * 540/1081
    // + 131/47 + 5 * 13356/16215 + 3 * 42483/16215 + 163363/178365 + 0 + 2 * 24915/16215) / 19
    // = 269.753634 / 19 = 14.197560; the best holds (250 + 2 * 1260/1081 + 131/47 + 5 *
    // 13356/16215 + 4 * 42483/16215 + 4 * 172225/178365 + 2 * 24915/16215) / 19 = 276.652129 / 19
    // = 14.560638. Errors: 2 * 720/1081 + 3 * (42483/16215 - 132385/178365) + (42483/16215 -
    // 163363/178365) + 4 * 172225/178365 = 1.332100 + 5.633302 + 1.704090 + 3.862305 = 12.531797.
    // Luck: 358 - 269.753634 = +88.246366.
    const std::vector<std::string> expected{
        "Mani giocate: 8",
        "Puntate: 19",
        "Vinte: 358",
        "Resa: 1884,21%",
        "Resa attesa delle tue scelte: 1419,76%",
        "Resa della strategia migliore: 1456,06%",
        "Decisioni giuste: 4 su 8 (50,00%)",
        "Errori: 4",
        "Costo degli errori: 12,53",
        "Fortuna: +88,25",
        "Punteggio: 439",
        "Punteggio del giocatore perfetto: 538",
        "SCALA REALE: 1",
        "SCALA COLORE: 0",
        "POKER: 0",
        "FULL: 1",
        "COLORE: 0",
        "SCALA: 1",
        "TRIS: 0",
        "DOPPIA COPPIA: 0",
        "COPPIA: 2",
        "Nessuna combinazione: 3",
    };
    EXPECT_EQ(session.SummaryLines(), expected);
}

TEST(TrainingSession, LuckWithItsSign)
{
    const std::vector<ScriptedHand> hands = ScriptedHands();
    struct Case {
        std::size_t hand;
        double luck;
        const char* line;
        const char* decisions;
    };
    const Case cases[] = {
        // The straight came: 15 - 131/47 = 12.212766.
        {2, 15 - 131.0 / 47, "Fortuna: +12,21", "Decisioni giuste: 1 su 1 (100,00%)"},
        // Nothing came to a hold worth 2 * 540/1081 = 0.999075.
        {1, -1080.0 / 1081, "Fortuna: -1,00", "Decisioni giuste: 0 su 1 (0,00%)"},
        // Held whole, the royal flush wins exactly what it is worth.
        {0, 0, "Fortuna: 0,00", "Decisioni giuste: 1 su 1 (100,00%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hands[c.hand].name);
        TrainingSession session(startScore);
        session.RecordHand(hands[c.hand].played);
        EXPECT_NEAR(session.Luck(), c.luck, closeEnough);
        const std::vector<std::string> lines = session.SummaryLines();
        EXPECT_EQ(lines[9], c.line);
        EXPECT_EQ(lines[6], c.decisions);
    }
}

// The hand that loses its bet while the perfect player makes three sevens, at this bet.
ScoredHand NothingHeldWhole(int bet)
{
    return {{Card(2, clubs), Card(7, diamonds), Card(9, spades), Card(jack, hearts), Card(king, clubs)},
            Held("HHHHH"),
            Held("HHHHH"),
            {Card(7, clubs), Card(7, hearts), Card(ten, diamonds), Card(3, spades), Card(8, clubs)},
            {Card(2, clubs), Card(7, diamonds), Card(9, spades), Card(jack, hearts), Card(king, clubs)},
            bet,
            vantor};
}

TEST(TrainingSession, LastErrorsNewestFirst)
{
    TrainingSession session(startScore);
    for (const ScriptedHand& hand : ScriptedHands()) {
        session.RecordHand(hand.played);
    }
    const std::vector<std::wstring> scriptedErrors{
        L"2\u2663 7\u2666 9\u2660 J\u2665 K\u2663: tenute 2\u2663 7\u2666 9\u2660 J\u2665 K\u2663 (0,00), "
        L"migliore 7\u2666 (0,97), costo 3,86 punti",
        L"Q\u2666 Q\u2660 5\u2663 8\u2665 J\u2663: tenute J\u2663 (0,92), migliore Q\u2666 Q\u2660 (2,62), "
        L"costo 1,70 punti",
        L"K\u2665 K\u2663 7\u2660 2\u2666 9\u2663: tenute K\u2665 (0,74), migliore K\u2665 K\u2663 (2,62), "
        L"costo 5,63 punti",
        L"8\u2665 5\u2660 3\u2663 4\u2665 K\u2663: tenute 8\u2665 3\u2663 4\u2665 (0,50), "
        L"migliore 5\u2660 3\u2663 4\u2665 (1,17), costo 1,33 punti",
    };
    EXPECT_EQ(session.LastErrorLines(), scriptedErrors);
    // The pressed hold of the king, not the pair drawn after the warning.
    const ErrorRecord& warned = session.LastErrors()[2];
    EXPECT_EQ(warned.held, Held("H...."));
    EXPECT_NEAR(warned.heldValue, 132385.0 / 178365, closeEnough);
    EXPECT_EQ(warned.bestHold, Held("HH..."));
    EXPECT_NEAR(warned.bestValue, pairHeldAlone, closeEnough);
    EXPECT_NEAR(warned.costInPoints, 3 * (pairHeldAlone - 132385.0 / 178365), closeEnough);

    // Twelve more errors at bets 1 to 12: only the last ten are kept, the bet of 12 first; every
    // error still counts in the totals.
    session.Reset(startScore);
    for (int bet = 1; bet <= 12; ++bet) {
        session.RecordHand(NothingHeldWhole(bet));
    }
    ASSERT_EQ(session.LastErrors().size(), lastErrorLimit);
    for (std::size_t place = 0; place < lastErrorLimit; ++place) {
        EXPECT_NEAR(session.LastErrors()[place].costInPoints, static_cast<double>(12 - place) * sevenHeldAlone,
                    closeEnough);
    }
    // 12 * 0.965576 = 11.586915.
    EXPECT_EQ(session.LastErrorLines().front(),
              L"2\u2663 7\u2666 9\u2660 J\u2665 K\u2663: tenute 2\u2663 7\u2666 9\u2660 J\u2665 K\u2663 (0,00), "
              L"migliore 7\u2666 (0,97), costo 11,59 punti");
    EXPECT_EQ(session.Errors(), 12);
    // 1 + 2 + ... + 12 = 78 bets.
    EXPECT_NEAR(session.ErrorCost(), 78 * sevenHeldAlone, closeEnough);
}

TEST(TrainingSession, ResetStartsEveryFigureOver)
{
    const std::vector<ScriptedHand> hands = ScriptedHands();
    TrainingSession session(startScore);
    for (const ScriptedHand& hand : hands) {
        session.RecordHand(hand.played);
    }
    session.Reset(250);

    EXPECT_EQ(session.HandsPlayed(), 0);
    EXPECT_EQ(session.PointsBet(), 0);
    EXPECT_EQ(session.PointsWon(), 0);
    EXPECT_FALSE(session.Return().has_value());
    EXPECT_FALSE(session.ExpectedReturnOfHolds().has_value());
    EXPECT_FALSE(session.BestReturn().has_value());
    EXPECT_EQ(session.RightDecisions(), 0);
    EXPECT_EQ(session.Errors(), 0);
    EXPECT_EQ(session.ErrorCost(), 0);
    EXPECT_EQ(session.Luck(), 0);
    for (int category = 0; category < handCategoryCount; ++category) {
        EXPECT_EQ(session.CategoryCount(static_cast<HandCategory>(category)), 0);
    }
    EXPECT_EQ(session.StartScore(), 250);
    EXPECT_EQ(session.Score(), 250);
    EXPECT_EQ(session.PerfectScore(), 250);
    EXPECT_TRUE(session.Chart().empty());
    EXPECT_EQ(session.ChartHandsPerPoint(), 1);
    EXPECT_TRUE(session.LastErrors().empty());
    const std::vector<std::string> emptySession{
        "Mani giocate: 0",
        "Puntate: 0",
        "Vinte: 0",
        "Resa: -",
        "Resa attesa delle tue scelte: -",
        "Resa della strategia migliore: -",
        "Decisioni giuste: 0 su 0",
        "Errori: 0",
        "Costo degli errori: 0,00",
        "Fortuna: 0,00",
        "Punteggio: 250",
        "Punteggio del giocatore perfetto: 250",
        "SCALA REALE: 0",
        "SCALA COLORE: 0",
        "POKER: 0",
        "FULL: 0",
        "COLORE: 0",
        "SCALA: 0",
        "TRIS: 0",
        "DOPPIA COPPIA: 0",
        "COPPIA: 0",
        "Nessuna combinazione: 0",
    };
    EXPECT_EQ(session.SummaryLines(), emptySession);

    // The next hand counts alone, from the score of the reset: the error of the example hand,
    // 0 won for 2 bet.
    session.RecordHand(hands[1].played);
    EXPECT_EQ(session.HandsPlayed(), 1);
    EXPECT_EQ(session.PointsBet(), 2);
    EXPECT_EQ(session.PointsWon(), 0);
    EXPECT_EQ(session.Errors(), 1);
    EXPECT_NEAR(session.ErrorCost(), 1440.0 / 1081, closeEnough);
    EXPECT_EQ(session.CategoryCount(HandCategory::Nothing), 1);
    EXPECT_EQ(session.Score(), 248);
    EXPECT_EQ(session.PerfectScore(), 278);
    ASSERT_EQ(session.Chart().size(), 1u);
    EXPECT_EQ(session.Chart()[0].score, 248);
    EXPECT_EQ(session.Chart()[0].perfectScore, 278);
    EXPECT_EQ(session.LastErrors().size(), 1u);
}

// Every point follows on from the one before, all but the last stand for the same number of
// hands, and each carries both scores after its last hand: the player loses 1 a hand, the
// perfect player wins 9.
void ExpectChartOfLosingHands(const TrainingSession& session, std::int64_t hands, std::size_t points,
                              std::int64_t handsPerPoint)
{
    const std::vector<ChartPoint>& chart = session.Chart();
    ASSERT_EQ(chart.size(), points);
    ASSERT_EQ(session.ChartHandsPerPoint(), handsPerPoint);
    std::int64_t nextHand = 1;
    for (std::size_t point = 0; point < chart.size(); ++point) {
        SCOPED_TRACE(point);
        EXPECT_EQ(chart[point].firstHand, nextHand);
        const std::int64_t covered = chart[point].lastHand - chart[point].firstHand + 1;
        if (point + 1 < chart.size()) {
            EXPECT_EQ(covered, handsPerPoint);
        } else {
            EXPECT_GE(covered, 1);
            EXPECT_LE(covered, handsPerPoint);
        }
        EXPECT_EQ(chart[point].score, startScore - chart[point].lastHand);
        EXPECT_EQ(chart[point].perfectScore, startScore + 9 * chart[point].lastHand);
        nextHand = chart[point].lastHand + 1;
    }
    EXPECT_EQ(chart.back().lastHand, hands);
    EXPECT_EQ(chart.back().score, session.Score());
    EXPECT_EQ(chart.back().perfectScore, session.PerfectScore());
}

TEST(TrainingSession, ChartMemoryIsBounded)
{
    TrainingSession session(startScore);
    const ScoredHand hand = NothingHeldWhole(1);
    std::size_t mostPoints = 0;
    for (std::int64_t played = 1; played <= 100000; ++played) {
        session.RecordHand(hand);
        mostPoints = std::max(mostPoints, session.Chart().size());
        if (played == 1024) {
            // Full, one point a hand.
            ExpectChartOfLosingHands(session, played, 1024, 1);
        } else if (played == 1025) {
            // Every other point kept: 512 points of two hands, and one for the new hand.
            ExpectChartOfLosingHands(session, played, 513, 2);
        } else if (played == 1026) {
            ExpectChartOfLosingHands(session, played, 513, 2);
        }
    }
    EXPECT_EQ(mostPoints, chartPointLimit);
    // 1024 * 64 < 100000 <= 1024 * 128: 128 hands a point, 781 full points and 32 hands in the
    // last one.
    ExpectChartOfLosingHands(session, 100000, 782, 128);
    EXPECT_EQ(session.Chart().back().firstHand, 99969);
    EXPECT_EQ(session.Score(), startScore - 100000);
    EXPECT_EQ(session.PerfectScore(), startScore + 900000);

    // After "Azzera" the chart starts again at one point a hand.
    session.Reset(startScore);
    for (int played = 0; played < 3; ++played) {
        session.RecordHand(hand);
    }
    ExpectChartOfLosingHands(session, 3, 3, 1);
}

TEST(TrainingSession, RefusesHandsThatCannotHaveBeenPlayed)
{
    const ScoredHand valid = ScriptedHands()[1].played;
    std::vector<std::pair<const char*, ScoredHand>> cases;
    const auto add = [&](const char* name) -> ScoredHand& {
        cases.emplace_back(name, valid);
        return cases.back().second;
    };
    add("a card dealt twice").dealt[4] = valid.dealt[0];
    add("no card").dealt[2] = 0;
    add("a code past the pack").dealt[2] = cardCount + 1;
    add("a draw card that was dealt").drawCards[3] = valid.dealt[1];
    add("a draw card given twice").drawCards[4] = valid.drawCards[0];
    add("a draw card missing").drawCards[4] = 0;
    {
        // The draw cards put in right to left.
        ScoredHand& filledFromTheRight = add("the final hand filled right to left");
        filledFromTheRight.finalHand = {Card(8, hearts), Card(2, spades), Card(3, clubs), Card(4, hearts),
                                        Card(6, diamonds)};
    }
    add("a final hand other than the drawn hold's").drawnHold = Held("HHHH.");
    add("no bet").bet = 0;
    add("a negative multiplier").table.pays[payFlush] = -1;
    add("a lowest pair of the rules' ace").table.lowestPairRank = aceRank;

    TrainingSession session(startScore);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_THROW(session.RecordHand(c.second), std::invalid_argument);
    }
    EXPECT_EQ(session.HandsPlayed(), 0);
    EXPECT_EQ(session.PointsBet(), 0);
    EXPECT_EQ(session.Score(), startScore);
    EXPECT_EQ(session.PerfectScore(), startScore);
    EXPECT_TRUE(session.Chart().empty());
    EXPECT_TRUE(session.LastErrors().empty());
    // The hand itself is taken.
    EXPECT_NO_THROW(session.RecordHand(valid));
    EXPECT_EQ(session.HandsPlayed(), 1);
}

TEST(DrawCards, TheNextFiveOfTheDeckFillLeftToRight)
{
    // A deck in order, dealt from its end as the game deals: the deal takes 52 down to 48, and
    // the draw's cards are the next five the game would deal.
    Deck deck;
    for (CardCode code = 1; code <= cardCount; ++code) {
        deck.push_back(code);
    }
    Hand dealt{};
    for (CardCode& card : dealt) {
        card = DealCard(deck);
    }
    const DrawCards drawCards = NextDrawCards(deck);
    EXPECT_EQ(drawCards, (DrawCards{47, 46, 45, 44, 43}));
    EXPECT_EQ(deck.size(), 47u);
    for (const CardCode card : drawCards) {
        EXPECT_EQ(card, DealCard(deck));
    }
    EXPECT_THROW(NextDrawCards(Deck{1, 2, 3, 4}), std::invalid_argument);

    // 52 51 50 49 48 dealt.
    EXPECT_EQ(FillDraw(dealt, Held(".H.H."), drawCards), (Hand{47, 51, 46, 49, 45}));
    EXPECT_EQ(FillDraw(dealt, Held("....."), drawCards), (Hand{47, 46, 45, 44, 43}));
    EXPECT_EQ(FillDraw(dealt, Held("HHHHH"), drawCards), dealt);
    EXPECT_EQ(FillDraw(dealt, Held("HHHH."), drawCards), (Hand{52, 51, 50, 49, 47}));
}

TEST(SessionTexts, DecimalComma)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 2, "0,50"},
        {1260.0 / 1081, 2, "1,17"},
        {-2.1, 2, "-2,10"},
        {-0.004, 2, "0,00"},
        {0.004, 2, "0,00"},
        {250, 4, "250,0000"},
        {1338945.0 / 1533939, 4, "0,8729"},
        {0.07, 2, "0,07"},
        {12345.678, 2, "12345,68"},
        // Exact halves in binary round away from zero, on every C runtime.
        {0.125, 2, "0,13"},
        {-0.125, 2, "-0,13"},
        {2.5, 0, "3"},
        {0, 2, "0,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalCommaText(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(SessionTexts, CardsAsAPlayerReadsThem)
{
    EXPECT_EQ(CardText(Card(ace, clubs)), L"A\u2663");
    EXPECT_EQ(CardText(Card(ten, diamonds)), L"10\u2666");
    EXPECT_EQ(CardText(Card(2, spades)), L"2\u2660");
    EXPECT_EQ(CardText(Card(king, hearts)), L"K\u2665");
    EXPECT_EQ(CardText(Card(jack, clubs)), L"J\u2663");
    EXPECT_EQ(CardText(Card(queen, diamonds)), L"Q\u2666");
    EXPECT_EQ(CardText(1), L"A\u2663");
    EXPECT_EQ(CardText(52), L"K\u2665");
    EXPECT_EQ(CardText(0), L"?");
    EXPECT_EQ(CardText(53), L"?");

    const Hand example{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};
    EXPECT_EQ(CardsText(example), L"8\u2665 5\u2660 3\u2663 4\u2665 K\u2663");
    EXPECT_EQ(HeldCardsText(example, Held("H.HH.")), L"8\u2665 3\u2663 4\u2665");
    EXPECT_EQ(HeldCardsText(example, Held("....H")), L"K\u2663");
    EXPECT_EQ(HeldCardsText(example, Held(".....")), L"nessuna");
}

TEST(SessionTexts, Warning)
{
    const Hand example{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};
    EXPECT_EQ(HoldWarningText(JudgeHold(example, Held("H.HH."), vantor)),
              "Errore: la tua scelta vale 0,50, la migliore 1,17");
    const Hand royal{Card(ace, spades), Card(king, spades), Card(queen, spades), Card(jack, spades), Card(ten, spades)};
    // 342/47 = 7.276596.
    EXPECT_EQ(HoldWarningText(JudgeHold(royal, Held(".HHHH"), vantor)),
              "Errore: la tua scelta vale 7,28, la migliore 250,00");
}

TEST(SessionTexts, AnalysisListing)
{
    // vantor-strategy hold 8h 5s 3c 4h Kc, each value the exact count over C(47, k) rounded to
    // four decimals.
    const Hand example{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};
    std::vector<std::wstring> expected{
        L"1,1656  5\u2660 3\u2663 4\u2665",                    // 1260/1081
        L"0,9653  8\u2665 4\u2665",                            // 15653/16215
        L"0,9521  8\u2665",                                    // 169820/178365
        L"0,9427  5\u2660",                                    // 168145/178365
        L"0,9169  3\u2663 K\u2663",                            // 14868/16215
        L"0,9073  4\u2665",                                    // 161835/178365
        L"0,9024  K\u2663",                                    // 160960/178365
        L"0,8952  3\u2663",                                    // 159675/178365
        L"0,8910  5\u2660 4\u2665",                            // 14448/16215
        L"0,8729  nessuna",                                    // 1338945/1533939
        L"0,8466  5\u2660 3\u2663",                            // 13728/16215
        L"0,8466  3\u2663 4\u2665",                            // 13728/16215
        L"0,8170  8\u2665 5\u2660",                            // 13248/16215
        L"0,7216  8\u2665 5\u2660 4\u2665",                    // 780/1081
        L"0,7134  8\u2665 3\u2663",                            // 11568/16215
        L"0,7134  8\u2665 K\u2663",                            // 11568/16215
        L"0,7134  5\u2660 K\u2663",                            // 11568/16215
        L"0,7134  4\u2665 K\u2663",                            // 11568/16215
        L"0,4995  8\u2665 5\u2660 3\u2663",                    // 540/1081
        L"0,4995  8\u2665 5\u2660 K\u2663",                    // 540/1081
        L"0,4995  8\u2665 3\u2663 4\u2665 (la tua scelta)",    // 540/1081
        L"0,4995  8\u2665 3\u2663 K\u2663",                    // 540/1081
        L"0,4995  8\u2665 4\u2665 K\u2663",                    // 540/1081
        L"0,4995  5\u2660 3\u2663 K\u2663",                    // 540/1081
        L"0,4995  5\u2660 4\u2665 K\u2663",                    // 540/1081
        L"0,4995  3\u2663 4\u2665 K\u2663",                    // 540/1081
        // Four cards: a pair of any of their 4 ranks, 3 cards each, pays 1: 12/47.
        L"0,2553  8\u2665 5\u2660 3\u2663 4\u2665",
        L"0,2553  8\u2665 5\u2660 3\u2663 K\u2663",
        L"0,2553  8\u2665 5\u2660 4\u2665 K\u2663",
        L"0,2553  8\u2665 3\u2663 4\u2665 K\u2663",
        L"0,2553  5\u2660 3\u2663 4\u2665 K\u2663",
        L"0,0000  8\u2665 5\u2660 3\u2663 4\u2665 K\u2663",
    };
    // Before the draw: the holds alone.
    EXPECT_EQ(AnalysisLines(example, vantor, Held("H.HH.")), expected);
    // After the draw at a bet of 2: 2 * 720/1081 = 1.332100.
    expected.push_back(L"Costo della scelta: 1,33 punti");
    EXPECT_EQ(AnalysisLines(example, vantor, Held("H.HH."), 2), expected);

    // The best hold marked costs nothing; under jacks or better the listing is that table's
    // (vantor-strategy hold 8h 5s 3c 4h Kc --table "jacks or better 9/6": Kc 0.472402 first).
    const std::vector<std::wstring> jacks = AnalysisLines(example, jacksOrBetter, Held("....H"), 5);
    ASSERT_EQ(jacks.size(), 33u);
    EXPECT_EQ(jacks.front(), L"0,4724  K\u2663 (la tua scelta)");
    EXPECT_EQ(jacks.back(), L"Costo della scelta: 0,00 punti");

    // Holds worth 10 or more take one digit more: the values are padded to the widest, so the
    // cards start in one column. Three sevens kept: (46 * 50 + 66 * 30 + 969 * 10) / 1081 = 12.9232...
    const Hand trips{Card(7, hearts), Card(7, spades), Card(7, clubs), Card(2, diamonds), Card(9, hearts)};
    const std::vector<std::wstring> tripsLines = AnalysisLines(trips, vantor, Held("HHH.."));
    ASSERT_EQ(tripsLines.size(), 32u);
    EXPECT_EQ(tripsLines.front(), L"12,9232  7\u2665 7\u2660 7\u2663 (la tua scelta)");
    EXPECT_EQ(tripsLines.back().substr(0, 3), L" 0,");
    for (const std::wstring& line : tripsLines) {
        ASSERT_EQ(line.find(L"  "), 7u) << line;
    }
}

} // namespace
