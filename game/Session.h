// The training mode's session figures: every scored hand is judged against the best hold of its
// deal under the pay table it was played by, and the session keeps what a trainer shows about
// the hands since its start or its last reset: the stakes and the wins, the returns expected of
// the player's holds and of the best ones, the right decisions and the cost of the errors, the
// player's luck, the final hands by category, the score of a perfect player on the same cards,
// a chart of both scores and the last errors. With the texts that show them, in Italian. No
// Win32 here: the game window hands each scored hand to a TrainingSession and shows its texts.
#pragma once

#include "Rules.h"
#include "Strategy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace MyGame {

// The holds of a hand: true for each dealt position kept at the draw, left to right.
using Hold = std::array<bool, handSize>;

// The cards the deck gives to the draw, in the order the game draws them: the first goes to
// the leftmost position not held, the second to the next one, and so on. All five are kept,
// whatever the player held, so that any other hold of the same deal can be filled from them.
using DrawCards = std::array<CardCode, handSize>;

// The five cards the draw takes from a deck after the deal, in the order it takes them: the
// deck is dealt from its end, so its last card comes first. Throws std::invalid_argument for a
// deck of fewer than five cards.
DrawCards NextDrawCards(const Deck& deck);

// The hand after the draw: the positions not held filled left to right with the draw cards, in
// their order (as many of them as there are positions to fill).
Hand FillDraw(const Hand& dealt, const Hold& held, const DrawCards& drawCards);

// What a hold is worth against the best hold of its deal. Values are the engine's exact totals
// turned into doubles, so two holds of exactly the same worth have equal values.
struct HoldJudgement {
    double value;     // the hold's expected win, a multiple of the bet (1.0 gives the stake back)
    double bestValue; // the best hold's
    Hold bestHold;    // the first of the best holds in the engine's order (several can be best)
    bool right;       // worth exactly as much as the best; any other hold is an error

    // What the hold loses on average at this bet, in points: 0 for a right hold.
    double CostInPoints(int bet) const;
};

// Judges a hold with an engine already built for the table: a few microseconds.
HoldJudgement JudgeHold(const Hand& dealt, const Hold& held, const StrategyEngine& engine);
// The same for one hand of any table. For a table other than the game's own the engine's tables
// are built on every call (about 0.3 ms); a TrainingSession keeps them for the tables it meets.
// Five codes that do not make a valid deal are all worth 0, so every hold of them is right.
HoldJudgement JudgeHold(const Hand& dealt, const Hold& held, const PayTable& table);

// One hand as the game scored it, handed to the session after the draw.
struct ScoredHand {
    Hand dealt;
    // The holds at the player's first press for the draw: the decision judged. A player warned
    // of an error who then changes the holds still made that error.
    Hold firstPressHold;
    // The holds the draw was made with.
    Hold drawnHold;
    DrawCards drawCards;
    Hand finalHand;
    int bet;
    PayTable table;
};

// What the session made of a recorded hand.
struct HandOutcome {
    HoldJudgement decision; // the first press's hold
    double drawnValue;      // the expected win of the hold drawn, a multiple of the bet
    std::int64_t win;       // the final hand's multiplier times the bet
    Hand perfectHand;       // the perfect player's final hand
    std::int64_t perfectWin;
};

// One wrong decision, for the list of the last errors.
struct ErrorRecord {
    Hand dealt;
    Hold held;
    double heldValue; // multiples of the bet
    Hold bestHold;
    double bestValue;
    double costInPoints;
};

// One point of the score chart: both scores after the last of the hands it stands for. Hands
// are numbered from 1, the first hand of the session or of its last reset.
struct ChartPoint {
    std::int64_t firstHand;
    std::int64_t lastHand;
    std::int64_t score;
    std::int64_t perfectScore;
};

// The chart never holds more points than this: when it is full, every other point is kept and
// each point stands for twice as many hands, so drawing it costs the same however long the
// session.
constexpr std::size_t chartPointLimit = 1024;
// How many of the latest errors the session keeps.
constexpr std::size_t lastErrorLimit = 10;

class TrainingSession {
public:
    // The game's score at the start: the player's and the perfect player's scores start from it.
    explicit TrainingSession(std::int64_t startScore);

    // "Azzera": every figure starts over, both scores from the game's score at that moment.
    void Reset(std::int64_t startScore);

    // JudgeHold with the engine the session keeps for the table: a few microseconds once the
    // table has been met (its first use builds it, about 0.3 ms).
    HoldJudgement JudgeHold(const Hand& dealt, const Hold& held, const PayTable& table);

    // Counts a scored hand in every figure. Throws std::invalid_argument, and counts nothing,
    // when the hand cannot have been played: a deal that is not five distinct cards, draw cards
    // that are not five cards distinct from them, a final hand other than the deal filled from
    // the draw cards, a bet below 1, or a pay table the strategy engine refuses.
    HandOutcome RecordHand(const ScoredHand& hand);

    std::int64_t HandsPlayed() const { return handsPlayed; }
    std::int64_t PointsBet() const { return pointsBet; }
    std::int64_t PointsWon() const { return pointsWon; }
    // Won / bet; none before the first hand.
    std::optional<double> Return() const;
    // Each hand's drawn hold value times its bet, summed, over the points bet.
    std::optional<double> ExpectedReturnOfHolds() const;
    // The same for the best hold of every deal.
    std::optional<double> BestReturn() const;
    std::int64_t RightDecisions() const { return rightDecisions; }
    std::int64_t Errors() const { return handsPlayed - rightDecisions; }
    // The errors' cost at their bets, in points.
    double ErrorCost() const { return errorCost; }
    // Points won minus the expected win of the holds drawn: above 0 when the draws gave more
    // than the holds were worth on average.
    double Luck() const { return static_cast<double>(pointsWon) - expectedWinOfDrawnHolds; }
    // Final hands of a category as each hand's table pays it: a pair below the table's lowest
    // paying pair is counted as Nothing.
    std::int64_t CategoryCount(HandCategory category) const;
    std::int64_t StartScore() const { return startScore; }
    std::int64_t Score() const { return score; }
    std::int64_t PerfectScore() const { return perfectScore; }
    // Oldest first; the last point always ends at the latest hand.
    const std::vector<ChartPoint>& Chart() const { return chart; }
    // How many hands each chart point stands for (the last point may stand for fewer so far).
    std::int64_t ChartHandsPerPoint() const { return chartHandsPerPoint; }
    // Newest first, at most lastErrorLimit.
    const std::deque<ErrorRecord>& LastErrors() const { return lastErrors; }

    // The figures one a line, "Name: value", Latin-1.
    std::vector<std::string> SummaryLines() const;
    // ErrorLine of each of the last errors, newest first.
    std::vector<std::wstring> LastErrorLines() const;

private:
    // A pay table with the engine built for it.
    struct TableEngine {
        PayTable table;
        StrategyEngine engine;
    };
    const StrategyEngine& EngineFor(const PayTable& table);
    void AddChartPoint();

    // The engines of the tables met lately, kept across resets: a player switches among the
    // built-in tables, so no more are kept than there are of those.
    std::deque<TableEngine> engines;

    std::int64_t startScore = 0;
    std::int64_t score = 0;
    std::int64_t perfectScore = 0;
    std::int64_t handsPlayed = 0;
    std::int64_t pointsBet = 0;
    std::int64_t pointsWon = 0;
    std::int64_t rightDecisions = 0;
    // In points: the sums of each hand's hold values times its bet.
    double expectedWinOfDrawnHolds = 0;
    double expectedWinOfBestHolds = 0;
    double errorCost = 0;
    std::array<std::int64_t, handCategoryCount> categoryCounts{};
    std::vector<ChartPoint> chart;
    std::int64_t chartHandsPerPoint = 1;
    std::deque<ErrorRecord> lastErrors;
};

// Texts. Numbers have a decimal comma; narrow texts are Latin-1, wide ones UTF-16 on Windows.

// The value rounded to this many decimals (half away from zero), with a decimal comma:
// "0,50", "-2,10", "250,0000". For values whose scaled magnitude stays below 2^53.
std::string DecimalCommaText(double value, int decimals);

// A card as a player reads it, rank then suit sign: L"10♦", L"K♣", L"A♠" (U+2663 clubs,
// U+2666 diamonds, U+2660 spades, U+2665 hearts).
std::wstring CardText(CardCode code);
// The five cards one space apart: L"8♥ 5♠ 3♣ 4♥ K♣".
std::wstring CardsText(const Hand& cards);
// The held cards in dealt order, L"nessuna" when none.
std::wstring HeldCardsText(const Hand& dealt, const Hold& held);

// The trainer's warning at an error: "Errore: la tua scelta vale 0,50, la migliore 1,17".
std::string HoldWarningText(const HoldJudgement& judgement);

// L"8♥ 5♠ 3♣ 4♥ K♣: tenute 8♥ 3♣ 4♥ (0,50), migliore 5♠ 3♣ 4♥ (1,17), costo 1,33 punti".
std::wstring ErrorLine(const ErrorRecord& error);

// The 32 holds of the deal under the table, best first in the engine's order, one a line: the
// value with four decimals (padded on the left to the widest), two spaces, the held cards; the
// marked hold's line ends in " (la tua scelta)". After the draw, with the hand's bet, a last line gives what the marked
// hold cost: "Costo della scelta: 1,33 punti". Builds the table's engine unless it is the
// game's own (about 0.3 ms).
std::vector<std::wstring> AnalysisLines(const Hand& dealt, const PayTable& table, const Hold& marked,
                                        std::optional<int> betOfDraw = std::nullopt);

} // namespace MyGame
