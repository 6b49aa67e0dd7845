/*
 * Judges each scored hand against the strategy engine's analysis of its deal, folds it into a
 * TrainingSession's running figures, and turns those figures into Italian texts with a decimal
 * comma. RecordHand checks the hand first and gets a cached engine through EngineFor. It then
 * judges the first-press hold and replays the best hold on the same draw cards for the perfect
 * player's score. Only after that does it update the counters, the error list and the chart. Both
 * the chart and the error list stay bounded. The text functions build on DecimalCommaText and
 * CardText.
 */
#include "Session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace MyGame {

namespace {

using Analysis = std::array<HoldValue, holdCount>;

double ValueOf(const Analysis& analysis, const Hold& held)
{
    // Every one of the 32 holds is in the analysis.
    const auto entry = std::find_if(analysis.begin(), analysis.end(),
                                    [&held](const HoldValue& hold) { return hold.held == held; });
    // The result is dereferenced with no end check, so the analysis must list every possible hold.
    return entry->expectedWin;
}

HoldJudgement Judge(const Analysis& analysis, const Hold& held)
{
    const double value = ValueOf(analysis, held);
    // The front entry is taken as the best hold, so the analysis must come ordered best first.
    const HoldValue& best = analysis.front();
    // Right means exact equality of the doubles, so a hold tied with the best counts as right even
    // when it is not the one in bestHold.
    return {value, best.expectedWin, best.held, value == best.expectedWin};
}

bool SamePayTable(const PayTable& left, const PayTable& right)
{
    return left.pays == right.pays && left.lowestPairRank == right.lowestPairRank;
}

// The five draw cards are valid codes, distinct from each other and from the deal.
bool IsValidDraw(const Hand& dealt, const DrawCards& drawCards)
{
    // One bit per card code, so a repeat anywhere is a single mask test. The dealt codes are
    // marked without a range check because RecordHand has already validated the deal.
    std::uint64_t seen = 0;
    for (const CardCode code : dealt) {
        seen |= std::uint64_t{1} << code;
    }
    for (const CardCode code : drawCards) {
        if (code < 1 || code > cardCount || (seen & (std::uint64_t{1} << code)) != 0) {
            return false;
        }
        // Each draw card is marked only after its own test, so a draw card repeating an earlier
        // draw card fails just like one repeating a dealt card.
        seen |= std::uint64_t{1} << code;
    }
    return true;
}

// The pay lines from royal flush down, then nothing: the order of the category lines.
constexpr std::array<HandCategory, handCategoryCount> categoriesByPay{
    HandCategory::RoyalFlush, HandCategory::StraightFlush, HandCategory::FourOfAKind,
    HandCategory::FullHouse,  HandCategory::Flush,         HandCategory::Straight,
    HandCategory::ThreeOfAKind, HandCategory::TwoPair,     HandCategory::Pair,
    HandCategory::Nothing,
};

std::string CategoryName(HandCategory category)
{
    return category == HandCategory::Nothing ? "Nessuna combinazione" : CategoryLabel(category);
}

std::string PercentText(std::optional<double> fraction)
{
    return fraction ? DecimalCommaText(*fraction * 100, 2) + "%" : "-";
}

// Luck with its sign, as it rounds: "+3,45", "-2,10", "0,00".
std::string SignedHundredthsText(double value)
{
    const std::string text = DecimalCommaText(value, 2);
    // The sign is read from the rounded text. For -0,004 the hundredths round to 0 and the text is
    // "0,00", which gets no plus and no minus.
    return text.front() == '-' || text == "0,00" ? text : "+" + text;
}

// The narrow texts are digits, commas and ASCII letters: widened code by code.
std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

DrawCards NextDrawCards(const Deck& deck)
{
    if (deck.size() < handSize) {
        throw std::invalid_argument("the deck holds " + std::to_string(deck.size())
                                    + " cards, fewer than the draw's five");
    }
    DrawCards drawCards{};
    for (std::size_t place = 0; place < drawCards.size(); ++place) {
        // The draw takes from the deck's end. With n cards, drawCards[0] is deck[n-1] and
        // drawCards[4] is deck[n-5].
        drawCards[place] = deck[deck.size() - 1 - place];
    }
    return drawCards;
}

Hand FillDraw(const Hand& dealt, const Hold& held, const DrawCards& drawCards)
{
    Hand hand = dealt;
    std::size_t nextDrawCard = 0;
    for (std::size_t position = 0; position < hand.size(); ++position) {
        if (!held[position]) {
            // nextDrawCard advances only at unheld positions, so it never passes five. Holding
            // positions 0 and 2 fills positions 1, 3 and 4 with draw cards 0, 1 and 2, and draw
            // cards 3 and 4 stay unused.
            hand[position] = drawCards[nextDrawCard++];
        }
    }
    return hand;
}

double HoldJudgement::CostInPoints(int bet) const
{
    // For example, a best hold of 1,17 against 0,50 at bet 2 costs (1,17 - 0,50) × 2 = 1,34
    // points.
    return (bestValue - value) * bet;
}

HoldJudgement JudgeHold(const Hand& dealt, const Hold& held, const StrategyEngine& engine)
{
    return Judge(engine.AnalyseHolds(dealt), held);
}

HoldJudgement JudgeHold(const Hand& dealt, const Hold& held, const PayTable& table)
{
    return Judge(AnalyseHolds(dealt, table), held);
}

TrainingSession::TrainingSession(std::int64_t startScore)
{
    // AddChartPoint never lets the chart grow past chartPointLimit points, so this one reservation
    // covers the session, and Reset's clear keeps the capacity.
    chart.reserve(chartPointLimit);
    Reset(startScore);
}

void TrainingSession::Reset(std::int64_t newStartScore)
{
    startScore = newStartScore;
    score = newStartScore;
    perfectScore = newStartScore;
    handsPlayed = 0;
    pointsBet = 0;
    pointsWon = 0;
    rightDecisions = 0;
    expectedWinOfDrawnHolds = 0;
    expectedWinOfBestHolds = 0;
    errorCost = 0;
    categoryCounts.fill(0);
    chart.clear();
    chartHandsPerPoint = 1;
    lastErrors.clear();
}

const StrategyEngine& TrainingSession::EngineFor(const PayTable& table)
{
    // A linear search, since the cache is small. Tables match when their pays and lowestPairRank
    // are equal. A hit does not move the entry, so eviction is oldest-built first.
    const auto known = std::find_if(engines.begin(), engines.end(),
                                    [&table](const TableEngine& entry) { return SamePayTable(entry.table, table); });
    if (known != engines.end()) {
        return known->engine;
    }
    // Built before anything is dropped, so that a refused table leaves the cache as it was.
    TableEngine entry{table, StrategyEngine(table)};
    if (engines.size() == static_cast<std::size_t>(builtInPayTableCount)) {
        // At the cap, a new table evicts the engine built longest ago.
        engines.pop_front();
    }
    engines.push_back(std::move(entry));
    // A deque keeps references valid across push_back, so this reference stays usable until a
    // later miss evicts this entry from the front.
    return engines.back().engine;
}

HoldJudgement TrainingSession::JudgeHold(const Hand& dealt, const Hold& held, const PayTable& table)
{
    return MyGame::JudgeHold(dealt, held, EngineFor(table));
}

HandOutcome TrainingSession::RecordHand(const ScoredHand& hand)
{
    // Every check, including the engine fetch below, runs before any counter changes, so a throw
    // leaves the session untouched.
    if (!IsValidDeal(hand.dealt)) {
        throw std::invalid_argument("the dealt cards are not five distinct cards");
    }
    if (!IsValidDraw(hand.dealt, hand.drawCards)) {
        throw std::invalid_argument("the draw cards are not five cards distinct from each other and from the deal");
    }
    if (hand.finalHand != FillDraw(hand.dealt, hand.drawnHold, hand.drawCards)) {
        throw std::invalid_argument("the final hand is not the deal filled from the draw cards");
    }
    if (hand.bet < 1) {
        throw std::invalid_argument("the bet is " + std::to_string(hand.bet) + ", below 1");
    }

    const Analysis analysis = EngineFor(hand.table).AnalyseHolds(hand.dealt);
    HandOutcome outcome{};
    // The decision judged is the first press's hold, but the expected-return figure uses the hold
    // actually drawn.
    outcome.decision = Judge(analysis, hand.firstPressHold);
    outcome.drawnValue = ValueOf(analysis, hand.drawnHold);
    const HandResult result = EvaluateUnderTable(hand.finalHand, hand.table);
    outcome.win = std::int64_t{result.multiplier} * hand.bet;
    // The perfect player draws the same cards, so only the hold differs between the two final
    // hands.
    outcome.perfectHand = FillDraw(hand.dealt, outcome.decision.bestHold, hand.drawCards);
    outcome.perfectWin = std::int64_t{EvaluateUnderTable(outcome.perfectHand, hand.table).multiplier} * hand.bet;

    ++handsPlayed;
    pointsBet += hand.bet;
    pointsWon += outcome.win;
    // The net change is the win minus the stake. At bet 5, a multiplier of 2 adds 5 to the score
    // and a multiplier of 0 takes 5 off it.
    score += outcome.win - hand.bet;
    perfectScore += outcome.perfectWin - hand.bet;
    expectedWinOfDrawnHolds += outcome.drawnValue * hand.bet;
    expectedWinOfBestHolds += outcome.decision.bestValue * hand.bet;
    ++categoryCounts[static_cast<std::size_t>(result.category)];
    if (outcome.decision.right) {
        ++rightDecisions;
    } else {
        const double cost = outcome.decision.CostInPoints(hand.bet);
        errorCost += cost;
        // The newest error goes to the front. The eleventh one pushes the oldest off the back.
        lastErrors.push_front({hand.dealt, hand.firstPressHold, outcome.decision.value, outcome.decision.bestHold,
                               outcome.decision.bestValue, cost});
        if (lastErrors.size() > lastErrorLimit) {
            lastErrors.pop_back();
        }
    }
    AddChartPoint();
    return outcome;
}

void TrainingSession::AddChartPoint()
{
    // Trace with chartHandsPerPoint 1: hands 1 to 1024 each push a point. At hand 1025 the chart
    // is full, so pairs merge into 512 two-hand points and the per-point count becomes 2;
    // {1025,1025} is then pushed. Hand 1026 extends that point, and hand 1027 starts a new one.
    if (!chart.empty() && chart.back().lastHand - chart.back().firstHand + 1 < chartHandsPerPoint) {
        // The last point does not yet stand for all its hands: it moves on to this one.
        chart.back().lastHand = handsPlayed;
        chart.back().score = score;
        chart.back().perfectScore = perfectScore;
        return;
    }
    if (chart.size() == chartPointLimit) {
        // Each pair of points becomes one, ending where the pair's second point ended.
        for (std::size_t merged = 0; merged < chartPointLimit / 2; ++merged) {
            const ChartPoint& first = chart[2 * merged];
            const ChartPoint& second = chart[2 * merged + 1];
            // Each write goes to index merged, which is never beyond the pair at 2·merged still to
            // be read, so the merge can happen in place.
            chart[merged] = {first.firstHand, second.lastHand, second.score, second.perfectScore};
        }
        chart.resize(chartPointLimit / 2);
        chartHandsPerPoint *= 2;
    }
    chart.push_back({handsPlayed, handsPlayed, score, perfectScore});
}

std::optional<double> TrainingSession::Return() const
{
    // The bet is at least 1 for every recorded hand, so a zero total means no hand has been played
    // yet.
    if (pointsBet == 0) {
        return std::nullopt;
    }
    return static_cast<double>(pointsWon) / static_cast<double>(pointsBet);
}

std::optional<double> TrainingSession::ExpectedReturnOfHolds() const
{
    if (pointsBet == 0) {
        return std::nullopt;
    }
    return expectedWinOfDrawnHolds / static_cast<double>(pointsBet);
}

std::optional<double> TrainingSession::BestReturn() const
{
    if (pointsBet == 0) {
        return std::nullopt;
    }
    return expectedWinOfBestHolds / static_cast<double>(pointsBet);
}

std::int64_t TrainingSession::CategoryCount(HandCategory category) const
{
    return categoryCounts[static_cast<std::size_t>(category)];
}

std::vector<std::string> TrainingSession::SummaryLines() const
{
    std::string decisions = "Decisioni giuste: " + FormatInt64(rightDecisions) + " su " + FormatInt64(handsPlayed);
    // The percentage is added only when there are hands, which avoids dividing by zero.
    if (handsPlayed > 0) {
        decisions += " (" + PercentText(static_cast<double>(rightDecisions) / static_cast<double>(handsPlayed)) + ")";
    }
    std::vector<std::string> lines{
        "Mani giocate: " + FormatInt64(handsPlayed),
        "Puntate: " + FormatInt64(pointsBet),
        "Vinte: " + FormatInt64(pointsWon),
        "Resa: " + PercentText(Return()),
        "Resa attesa delle tue scelte: " + PercentText(ExpectedReturnOfHolds()),
        "Resa della strategia migliore: " + PercentText(BestReturn()),
        decisions,
        "Errori: " + FormatInt64(Errors()),
        "Costo degli errori: " + DecimalCommaText(errorCost, 2),
        "Fortuna: " + SignedHundredthsText(Luck()),
        "Punteggio: " + FormatInt64(score),
        "Punteggio del giocatore perfetto: " + FormatInt64(perfectScore),
    };
    // The category counts follow the pay order, from royal flush down to no combination.
    for (const HandCategory category : categoriesByPay) {
        lines.push_back(CategoryName(category) + ": " + FormatInt64(CategoryCount(category)));
    }
    return lines;
}

std::vector<std::wstring> TrainingSession::LastErrorLines() const
{
    std::vector<std::wstring> lines;
    for (const ErrorRecord& error : lastErrors) {
        lines.push_back(ErrorLine(error));
    }
    return lines;
}

std::string DecimalCommaText(double value, int decimals)
{
    double scale = 1;
    for (int place = 0; place < decimals; ++place) {
        scale *= 10;
    }
    // Rounded once, in whole units of the last decimal: the same digits on every compiler and C
    // runtime, which printf's rounding of halves is not.
    const std::int64_t units = std::llround(value * scale);
    std::string digits = FormatInt64(units < 0 ? -units : units);
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        // The digits are padded to one more than the number of decimals so that a digit stays
        // before the comma. For 0,05 at two decimals, the units are 5, the padding gives "005",
        // and the comma then gives "0,05".
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    if (decimals > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ",");
    }
    return units < 0 ? "-" + digits : digits;
}

std::wstring CardText(CardCode code)
{
    static const wchar_t* const rankTexts[] = {L"A", L"2", L"3", L"4", L"5", L"6", L"7",
                                               L"8", L"9", L"10", L"J", L"Q", L"K"};
    // Clubs, diamonds, spades, hearts: the order of the suits in a card code.
    static const wchar_t suitSigns[] = {L'\u2663', L'\u2666', L'\u2660', L'\u2665'};
    if (code < 1 || code > cardCount) {
        return L"?";
    }
    // Ranks 1 to 13 index the rank texts from 0, and SuitOf indexes the four signs. Codes outside
    // the range have already returned "?".
    return std::wstring(rankTexts[RankOf(code) - 1]) + suitSigns[SuitOf(code)];
}

std::wstring CardsText(const Hand& cards)
{
    return HeldCardsText(cards, {true, true, true, true, true});
}

std::wstring HeldCardsText(const Hand& dealt, const Hold& held)
{
    std::wstring text;
    for (std::size_t position = 0; position < dealt.size(); ++position) {
        if (held[position]) {
            // The space goes only between cards, so a single held card has none.
            text += (text.empty() ? L"" : L" ") + CardText(dealt[position]);
        }
    }
    return text.empty() ? L"nessuna" : text;
}

std::string HoldWarningText(const HoldJudgement& judgement)
{
    return "Errore: la tua scelta vale " + DecimalCommaText(judgement.value, 2) + ", la migliore "
        + DecimalCommaText(judgement.bestValue, 2);
}

std::wstring ErrorLine(const ErrorRecord& error)
{
    return CardsText(error.dealt) + L": tenute " + HeldCardsText(error.dealt, error.held) + L" ("
        + Widen(DecimalCommaText(error.heldValue, 2)) + L"), migliore " + HeldCardsText(error.dealt, error.bestHold)
        + L" (" + Widen(DecimalCommaText(error.bestValue, 2)) + L"), costo "
        + Widen(DecimalCommaText(error.costInPoints, 2)) + L" punti";
}

std::vector<std::wstring> AnalysisLines(const Hand& dealt, const PayTable& table, const Hold& marked,
                                        std::optional<int> betOfDraw)
{
    const Analysis analysis = AnalyseHolds(dealt, table);
    // Values of 10 or more take one more digit: every value is padded on the left to the
    // widest, so that the cards stand in one column in the window's fixed-pitch font.
    std::vector<std::wstring> values;
    std::size_t widestValue = 0;
    for (const HoldValue& hold : analysis) {
        // Four decimals for each hold. With one value of "12,5000" and another of "0,5000", the
        // second is padded with one leading space.
        values.push_back(Widen(DecimalCommaText(hold.expectedWin, 4)));
        widestValue = std::max(widestValue, values.back().size());
    }
    std::vector<std::wstring> lines;
    for (std::size_t i = 0; i < analysis.size(); ++i) {
        const HoldValue& hold = analysis[i];
        std::wstring line = std::wstring(widestValue - values[i].size(), L' ') + values[i] + L"  "
            + HeldCardsText(dealt, hold.held);
        // The whole hold array must match for the line to be marked as the player's choice.
        if (hold.held == marked) {
            line += L" (la tua scelta)";
        }
        lines.push_back(line);
    }
    if (betOfDraw) {
        // The cost is judged on the analysis already built, so no second analysis is needed.
        lines.push_back(L"Costo della scelta: " + Widen(DecimalCommaText(Judge(analysis, marked).CostInPoints(*betOfDraw), 2))
                        + L" punti");
    }
    return lines;
}

} // namespace MyGame
