// Whole hands through the real FormMain: the states of each step, the one-second pauses on the
// test's clock and on the real one, holds, marks, messages, the win sound and the settlement,
// and the two mends of the flow (a press right after a reveal, a clock set back).
#include "GameFixture.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "ResourceIds.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {


// Hold patterns used both as PlayHand's clicks and as expected Holds(): holdAll ends up with every
// card kept, holdNone with every card replaced.
const std::vector<bool> holdAll(5, true);
const std::vector<bool> holdNone(5, false);

// Asks the window itself rather than the element, so it reports what the user can actually click.
bool Enabled(const GUIElement& element)
{
    return ::IsWindowEnabled(element.windowHandle) != FALSE;
}

// Samples the painted pixel at (5,5) of the cell's client area, so it checks what was drawn rather
// than a stored colour. The tests expect red for held, yellow for offered and silver for idle.
COLORREF HoldColour(const MyGame::FormMain& game, int position)
{
    return ClientPixel(game.holdCells[position]->windowHandle, 5, 5);
}

// Counts the double-click messages the thread takes from its queue for one window.
class DoubleClickCounter {
public:
    // The hook procedure is static and gets no instance pointer, so target and count are static
    // too. Only one counter may be alive at a time, and building one resets the count.
    explicit DoubleClickCounter(HWND window)
    {
        target = window;
        count = 0;
        hook = ::SetWindowsHookExW(WH_GETMESSAGE, &DoubleClickCounter::Note, nullptr, ::GetCurrentThreadId());
    }
    ~DoubleClickCounter() { ::UnhookWindowsHookEx(hook); }
    DoubleClickCounter(const DoubleClickCounter&) = delete;
    DoubleClickCounter& operator=(const DoubleClickCounter&) = delete;

    int Count() const { return count; }

private:
    // Runs whenever a thread message is retrieved. Only removals (PM_REMOVE) are counted, so a
    // message that is peeked and then taken counts once.
    static LRESULT CALLBACK Note(int code, WPARAM removal, LPARAM message)
    {
        const MSG& taken = *reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removal == PM_REMOVE && taken.hwnd == target && taken.message == WM_LBUTTONDBLCLK)
            ++count;
        return ::CallNextHookEx(nullptr, code, removal, message);
    }

    static HWND target;
    static int count;
    HHOOK hook;
};

// Definitions of the static members shared by the hook procedure and the live counter.
HWND DoubleClickCounter::target = nullptr;
int DoubleClickCounter::count = 0;

} // namespace

// Walks one hand through deal, hold, draw and idle, checking the game's flags, the enabled windows
// and the painted colours at each step.
TEST_F(GameTest, EachStepLeavesTheTableInItsState)
{
    StartGame(seedPairOfTwos);
    // Dealing: the click disables the play button, the slider and the cells at once.
    Click(*game->playButton);
    EXPECT_TRUE(game->playPending);
    EXPECT_FALSE(game->awaitingDraw);
    EXPECT_FALSE(Enabled(*game->playButton));
    EXPECT_FALSE(Enabled(*game->betSlider));
    // The first tick after the press starts the phase: it shuffles a full deck of 52 and turns
    // every card face down (column 13, empty tag).
    Tick();
    EXPECT_TRUE(MyGame::phaseStarted);
    EXPECT_EQ(game->deck.size(), 52u) << "shuffled at the start of the deal";
    for (const auto& view : game->cardViews) {
        EXPECT_EQ(view->column, 13);
        EXPECT_EQ(view->tag, "");
    }
    // The pause must exceed 1000 ms. After exactly 1000 the tick still waits, and one more
    // millisecond reveals.
    AdvanceClock(1000);
    Tick();
    EXPECT_FALSE(game->awaitingDraw) << "not yet: the pause lasts more than 1000 ms";
    AdvanceClock(1);
    Tick();

    // Holding: the new cards, the cells offered, the pair of twos already held.
    EXPECT_TRUE(game->awaitingDraw);
    EXPECT_FALSE(game->playPending);
    EXPECT_EQ(TableCodes(), (std::vector<MyGame::CardCode>{27, 17, 15, 41, 31}));
    EXPECT_EQ(game->cardViews[0]->column, 0);
    EXPECT_EQ(game->cardViews[0]->row, 2) << "27 is the ace of spades";
    EXPECT_EQ(game->playButton->GetText(), "Rilancia");
    EXPECT_TRUE(Enabled(*game->playButton));
    EXPECT_FALSE(Enabled(*game->betSlider));
    // The preview holds the two twos at positions 2 and 3 before the player touches anything.
    EXPECT_EQ(Holds(), (std::vector<bool>{false, false, true, true, false}));
    for (int k = 0; k < MyGame::tableCards; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Enabled(*game->holdCells[k]));
        EXPECT_EQ(HoldColour(*game, k), Holds()[k] ? red : yellow);
    }

    // Drawing: everything is disabled, the cells keep their colours.
    Tick(); // the next tick finds nothing pending
    EXPECT_FALSE(MyGame::phaseStarted);
    Click(*game->playButton);
    EXPECT_TRUE(game->playPending);
    EXPECT_FALSE(Enabled(*game->playButton));
    for (int k = 0; k < MyGame::tableCards; ++k)
        EXPECT_FALSE(Enabled(*game->holdCells[k]));
    Tick();
    EXPECT_EQ(game->cardViews[0]->column, 13) << "not held: face down";
    EXPECT_EQ(game->cardViews[2]->tag, "15") << "held: stays";
    EXPECT_EQ(HoldColour(*game, 2), red);
    // 1001 ms passes the pause, so this tick reveals the drawn cards and settles the hand.
    AdvanceClock(1001);
    Tick();

    // Idle again: released holds, the result on show.
    EXPECT_FALSE(game->awaitingDraw);
    EXPECT_FALSE(game->playPending);
    EXPECT_EQ(game->playButton->GetText(), "GIOCA");
    EXPECT_TRUE(Enabled(*game->playButton));
    EXPECT_TRUE(Enabled(*game->betSlider));
    for (int k = 0; k < MyGame::tableCards; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(game->holdCells[k]->tag, "");
        EXPECT_FALSE(game->holdCells[k]->backColorApplied);
        EXPECT_FALSE(Enabled(*game->holdCells[k]));
        // Lets the cell repaint after its state was released before its pixel is read.
        PumpMessages();
        EXPECT_EQ(HoldColour(*game, k), silver);
        EXPECT_EQ(game->holdCells[k]->GetText(), "Blocca");
    }
    EXPECT_EQ(TableCodes()[2], 15);
    EXPECT_EQ(TableCodes()[3], 41);
    // Position 0 was not held and gets 32, the next card of the deck dealt from this seed. That
    // shows the draw takes from the same deck and does not shuffle again.
    EXPECT_EQ(TableCodes()[0], 32) << "the next card of the same deck, no shuffle at the draw";

    // The next click clears the marks and the message at once, before any card turns.
    ASSERT_NE(Message(), "");
    // The press itself clears the message and marks, before any tick runs.
    Click(*game->playButton);
    EXPECT_EQ(Message(), "");
    for (const std::string& mark : MarkTexts())
        EXPECT_EQ(mark, "");
}

TEST_F(GameTest, PreviewHoldsExactlyTheDealtCombination)
{
    struct Case {
        const char* hand;
        std::uint32_t seed;
        std::vector<bool> held;
    };
    // Each case expects the preview to hold exactly the cards of the dealt combination, and
    // nothing for a hand with none.
    const Case cases[] = {
        {"pair of twos", seedPairOfTwos, {false, false, true, true, false}},
        {"two pair", seedTwoPair, {true, false, true, true, true}},
        {"flush", seedFlush, holdAll},
        {"straight", seedStraight, holdAll},
        {"nothing", seedNothing, holdNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        StartGame(c.seed);
        PlayPhase();
        EXPECT_EQ(Holds(), c.held);
        // Called by hand so that the next StartGame builds a new game. Google Test still calls
        // TearDown once more after the body.
        TearDown();
    }
}

TEST_F(GameTest, ClickingAnOfferedCellTogglesItsHold)
{
    StartGame(seedPairOfTwos);
    PlayPhase();
    // Clicking a cell the preview held releases it: its tag empties and it paints yellow.
    ToggleHold(2); // held by the preview
    EXPECT_EQ(game->holdCells[2]->tag, "");
    EXPECT_EQ(HoldColour(*game, 2), yellow);
    ToggleHold(0);
    EXPECT_EQ(game->holdCells[0]->tag, "1");
    EXPECT_EQ(HoldColour(*game, 0), red);
    // Holding changes the cell's colour and tag ("1") but not its caption.
    EXPECT_EQ(game->holdCells[0]->GetText(), "Blocca");
    ToggleHold(0);
    EXPECT_EQ(HoldColour(*game, 0), yellow);
}

TEST_F(GameTest, EveryPressOfAQuickRunOfClicksTogglesTheHold)
{
    // Clicks on one spot in quick succession: every second press comes as a double click. The
    // clicks' time stamps lie 50 ms apart, so they do so on a slow machine too.
    struct Case {
        int clicks;
        bool held;
    };
    // Each press toggles, double clicks included, so an odd number of clicks leaves the card held
    // and an even number leaves it free.
    const Case cases[] = {{1, true}, {2, false}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clicks) + " clicks");
        StartGame(seedNothing); // nothing is held by the preview
        PlayPhase();
        const HWND cell = game->holdCells[1]->windowHandle;
        // Built after PlayPhase so that only this test's clicks are counted.
        const DoubleClickCounter doubleClicks(cell);
        // Time stamps go firstClick, +50, +100, +150 ms. Every second press pairs with the one
        // before it, so 4 clicks give 2 double clicks and 3 give 1.
        const DWORD firstClick = ::GetTickCount();
        for (int k = 0; k < c.clicks; ++k)
            ClickAt(cell, 45, 15, true, firstClick + 50 * static_cast<DWORD>(k));
        EXPECT_EQ(doubleClicks.Count(), c.clicks / 2) << "a double click's next press is a plain one again";
        EXPECT_EQ(game->holdCells[1]->tag == "1", c.held);
        EXPECT_EQ(HoldColour(*game, 1), c.held ? red : yellow);
        TearDown();
    }
}

TEST_F(GameTest, HoldingEveryCardReplacesNothingAndPaysTheDealtHand)
{
    StartGame(seedTwoPair);
    PlayPhase();
    const std::vector<MyGame::CardCode> dealt = TableCodes();
    // This seed deals 15 12 47 2 21, and the preview held every card but position 1. Toggling it
    // makes all five held.
    ToggleHold(1); // the king of clubs: now all five are held
    ASSERT_EQ(Holds(), holdAll);
    Click(*game->playButton);
    Tick();
    for (const auto& view : game->cardViews)
        EXPECT_NE(view->column, 13) << "nothing turns face down";
    AdvanceClock(1001);
    Tick();
    EXPECT_EQ(TableCodes(), dealt);
    EXPECT_EQ(Message(), "DOPPIA COPPIA! Hai vinto 2 punti!");
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"X 2", "", "X 2", "X 2", "X 2"}));
    // The score starts at 100; the stake of 1 is taken and two pair pays 2, so 100 - 1 + 2 = 101.
    EXPECT_EQ(Score(), 101);
}

TEST_F(GameTest, HoldingNoCardShowsTenDistinctCardsFromOneDeck)
{
    StartGame(seedNothing);
    PlayPhase();
    std::vector<MyGame::CardCode> seen = TableCodes();
    PlayPhase(); // draw with no hold
    const std::vector<MyGame::CardCode> drawn = TableCodes();
    // These are the five cards after the deal for this seed, as listed beside seedNothing.
    EXPECT_EQ(drawn, (std::vector<MyGame::CardCode>{23, 18, 34, 17, 4}));
    seen.insert(seen.end(), drawn.begin(), drawn.end());
    // Ten distinct codes prove that no card of the deal comes back in the draw.
    EXPECT_EQ(std::set<MyGame::CardCode>(seen.begin(), seen.end()).size(), 10u);
}

TEST_F(GameTest, MarksMessagesSoundAndScoreOfTheResult)
{
    struct Case {
        const char* hand;
        std::uint32_t seed;
        int bet;
        const char* message;
        std::vector<std::string> marks;
        std::int32_t score;
        bool sound;
    };
    // Marks show the payout multiplier on each card of the combination whatever the bet, and the
    // win is bet × multiplier. With the stake taken first, the royal flush at bet 10 pays 10 × 250
    // = 2500, so the score is 100 - 10 + 2500.
    const Case cases[] = {
        {"pair at bet 1: singular, stake back", seedPairOfTwos, 1, "COPPIA! Hai vinto 1 punto!",
         {"", "", "X 1", "X 1", ""}, 100, true},
        {"pair at bet 2: plural, still the stake back", seedPairOfTwos, 2, "COPPIA! Hai vinto 2 punti!",
         {"", "", "X 1", "X 1", ""}, 100, true},
        {"nothing: the stake is lost", seedNothing, 3, "Hai perso!", {"", "", "", "", ""}, 97, false},
        {"royal flush at bet 10", seedRoyalFlush, 10, "SCALA REALE! Hai vinto 2500 punti!",
         {"X 250", "X 250", "X 250", "X 250", "X 250"}, 100 + 2490, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        StartGame(c.seed);
        SetBetWithKeys(c.bet);
        ASSERT_EQ(game->GetBet(), c.bet);
        PlayHand(holdAll);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(MarkTexts(), c.marks);
        EXPECT_EQ(Score(), c.score);
        EXPECT_EQ(game->scoreLabel->GetText(), "Punteggio: " + std::to_string(c.score));
        // The win sound plays once on a win and never on a loss.
        ASSERT_EQ(playedSounds.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(playedSounds[0].sound, MAKEINTRESOURCEW(IDW_WIN_SOUND));
            EXPECT_EQ(playedSounds[0].module, ::GetModuleHandleW(nullptr));
            EXPECT_EQ(playedSounds[0].flags, 0x40007u);
        }
        TearDown();
    }
}

TEST_F(GameTest, ScoreMayGoNegativeAndTheGameGoesOn)
{
    StartGame(seedNothing);
    // The score is read back from the label's text, so setting the text sets the score. Losing bet
    // 10 from 3 leaves 3 - 10 = -7.
    game->scoreLabel->SetText("Punteggio: 3");
    SetBetWithKeys(10);
    PlayHand(holdAll);
    EXPECT_EQ(game->scoreLabel->GetText(), "Punteggio: -7");
    game->AddScore(5);
    // -7 + 5 = -2.
    EXPECT_EQ(Score(), -2);
    Click(*game->playButton);
    EXPECT_TRUE(game->playPending) << "a hand can be played with any score";

    // Whatever the label holds, the arithmetic stays defined.
    const struct {
        const char* text;
        std::int32_t delta;
        const char* result;
    } labels[] = {
        {"Punteggio: 2147483647", 10, "Punteggio: 2147483647"},
        {"Punteggio: -2147483648", -10, "Punteggio: -2147483648"},
        {"Punteggio: 1e300", -1, "Punteggio: 2147483646"},
        {"Punteggio: niente", 4, "Punteggio: 4"},
        {"Punteggio", 1, "Punteggio: 1"},
        {"", 2, "Punteggio: 2"},
    };
    for (const auto& label : labels) {
        game->scoreLabel->SetText(label.text);
        game->AddScore(label.delta);
        EXPECT_EQ(game->scoreLabel->GetText(), label.result) << label.text;
    }
}

TEST_F(GameTest, TheBetFollowsTheSliderBetweenHands)
{
    StartGame(seedNothing);
    SetBetWithKeys(10);
    EXPECT_EQ(game->betLabel->GetText(), "Puntata: 10");
    EXPECT_EQ(game->GetBet(), 10);
    SetBetWithKeys(4);
    EXPECT_EQ(game->betLabel->GetText(), "Puntata: 4");
    Click(*game->playButton);
    EXPECT_FALSE(Enabled(*game->betSlider)) << "no bet changes during a hand";
    // A step that did not come from this slider changes nothing.
    game->OnSliderChange(game->playButton.get(), 7);
    EXPECT_EQ(game->GetBet(), 4);
}

namespace {

// Written by NotedLocalTime each time the game reads the clock, and read by the test afterwards.
SYSTEMTIME lastRead{};

// The real clock, noting what the game read last.
void WINAPI NotedLocalTime(LPSYSTEMTIME now)
{
    ::GetLocalTime(now);
    lastRead = *now;
}

} // namespace

TEST_F(GameTest, OnTheRealClockTheRevealComesOnlyAfterMoreThanASecond)
{
    StartGame(seedNothing);
    // Puts the real clock behind the game's clock seam. The timer is restarted because StartGame
    // stops it.
    MyGame::currentLocalTime = NotedLocalTime;
    game->timer->Start();
    Click(*game->playButton);
    // A five-second limit makes a stuck pause fail the test instead of hanging it.
    const ULONGLONG giveUp = ::GetTickCount64() + 5000;
    while (!game->awaitingDraw && ::GetTickCount64() < giveUp)
        PumpMessages(5); // the game's own 30 ms timer ticks
    ASSERT_TRUE(game->awaitingDraw);
    // Measures from the phase start to the reading that the revealing tick made, so it checks what
    // the game saw rather than when the loop noticed.
    const std::int64_t waited = MyGame::FormMain::ElapsedMilliseconds(MyGame::phaseStart, lastRead);
    EXPECT_GT(waited, 1000) << "the tick that revealed read the clock " << waited << " ms after the start";
}

TEST_F(GameTest, APressRightAfterARevealStillBeginsWithThePauseAndADealWithItsShuffle)
{
    // Every press comes right after the reveal, before the tick that would find nothing
    // pending: each phase must still turn its cards face down, take its start, wait more than
    // a second, and each deal must shuffle a whole new deck.
    StartGame(seedNothing);
    // Stops at the reveal without the extra tick, so every press below follows a reveal directly.
    RevealPhase();
    for (int phase = 0; phase < 6; ++phase) {
        // Phases alternate, starting with a deal: when no draw is awaited, the press deals.
        const bool deal = !game->awaitingDraw;
        SCOPED_TRACE(testing::Message() << "phase " << phase << (deal ? ", a deal" : ", a draw"));
        AdvanceClock(50);
        Click(*game->playButton);
        // The clock does not move before the next tick, so the phase start the game records must
        // equal this copy byte for byte.
        const SYSTEMTIME pressed = testClock;
        Tick();
        ASSERT_TRUE(game->playPending) << "revealed on its first tick";
        EXPECT_EQ(std::memcmp(&MyGame::phaseStart, &pressed, sizeof(pressed)), 0) << "the start is taken anew";
        for (int k = 0; k < MyGame::tableCards; ++k) {
            // In a draw the held cards stay face up, so only deals and unheld cards are checked.
            if (deal || game->holdCells[k]->tag.empty()) {
                EXPECT_EQ(game->cardViews[k]->tag, "") << "card " << k << " is not face down";
            }
        }
        if (deal) {
            EXPECT_EQ(game->deck.size(), 52u) << "the deal did not shuffle";
        }
        AdvanceClock(1000);
        Tick();
        EXPECT_TRUE(game->playPending) << "a pause of only 1000 ms";
        AdvanceClock(1);
        Tick();
        ASSERT_FALSE(game->playPending);
        EXPECT_EQ(game->awaitingDraw, deal);
        // Every card shown must be a valid code from 1 to 52.
        for (const MyGame::CardCode code : TableCodes()) {
            EXPECT_GE(code, 1);
            EXPECT_LE(code, 52);
        }
    }
}

TEST_F(GameTest, AClockSetBackCostsAtMostOneMoreSecond)
{
    StartGame(seedNothing);
    Click(*game->playButton);
    Tick();
    AdvanceClock(500);
    // Moving the clock back an hour makes the elapsed time negative. The pause restarts from
    // there, so 1000 ms later it still waits and 1001 ms later it reveals: at most one second more
    // than the 500 ms already waited.
    AdvanceClock(-3600 * 1000); // the end of daylight saving time
    Tick();
    EXPECT_FALSE(game->awaitingDraw);
    AdvanceClock(1000);
    Tick();
    EXPECT_FALSE(game->awaitingDraw);
    AdvanceClock(1);
    Tick();
    EXPECT_TRUE(game->awaitingDraw) << "the pause started again when the clock went back";
}

TEST(ElapsedMilliseconds, DifferenceOfLocalTimesTruncatedTowardZero)
{
    // SYSTEMTIME fields in order: year, month, day of week, day, hour, minute, second,
    // millisecond.
    const SYSTEMTIME start{2026, 10, 0, 25, 2, 59, 59, 999};
    struct Case {
        SYSTEMTIME now;
        std::int64_t elapsed;
    };
    // From 2:59:59.999, 3:00:00.000 is 1 ms later, 3:00:01 is 1001 ms, 2:59:59.000 is -999 ms and
    // the same time the next day is 86400000 ms. A time that cannot be converted yields 0.
    const Case cases[] = {
        {{2026, 10, 0, 25, 3, 0, 0, 0}, 1},
        {{2026, 10, 0, 25, 3, 0, 1, 0}, 1001},
        {{2026, 10, 0, 25, 2, 59, 59, 0}, -999},
        {{2026, 10, 0, 26, 2, 59, 59, 999}, 86400000},
        {{2026, 13, 0, 25, 2, 59, 59, 999}, 0}, // a month 13 cannot be converted
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyGame::FormMain::ElapsedMilliseconds(start, c.now), c.elapsed);
}
