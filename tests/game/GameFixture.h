// A live FormMain for in-process tests: its own clock and sound recorder behind the game's
// two seams, real mouse input at screen positions, and helpers that play through a hand.
#pragma once

#include "FormMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VantorTest {

// Seeds that deal a known first hand (cards listed left to right, then the next five of the deck).
constexpr std::uint32_t seedNothing = 1;    // 33 21 14 29 13, then 23 18 34 17 4
constexpr std::uint32_t seedStraight = 3;   // 19 4 44 3 46
constexpr std::uint32_t seedPairOfTwos = 24; // 27 17 15 41 31: the twos at positions 2 and 3
constexpr std::uint32_t seedTwoPair = 47;   // 15 12 47 2 21
constexpr std::uint32_t seedFlush = 843;    // 36 35 32 28 30
constexpr std::uint32_t seedRoyalFlush = 1001456; // 23 24 26 14 25

struct SoundCall {
    LPCWSTR sound;
    HMODULE module;
    DWORD flags;
};

// The clock the game reads while a GameTest runs, and the sounds it started.
extern SYSTEMTIME testClock;
extern std::vector<SoundCall> playedSounds;
void AdvanceClock(std::int64_t milliseconds);

// The text of a control read back from its window, split at its line ends.
std::vector<std::wstring> ControlLines(HWND control);
bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& wanted);

class GameTest : public testing::Test {
protected:
    std::unique_ptr<MyGame::FormMain> game;
    // The game's timer was running when the constructor returned (StartGame stops it).
    bool timerRanAtStart = false;

    // Builds the game with the generator seeded, the test's clock and the sound recorder.
    void StartGame(std::uint32_t seed);
    void TearDown() override;

    // A left click (or only the press) at client coordinates of a window, as real mouse input:
    // what is disabled or covered does not get it. The input carries the given time stamp in
    // milliseconds (0: the time it is sent), which decides whether it makes a double click.
    void ClickAt(HWND window, int x, int y, bool release = true, DWORD inputTime = 0);
    void Click(const VantorUtility::GUIElement& element, bool release = true);
    // Dispatches messages until the thread has taken the left button's press (or release).
    void AwaitLeftButton(bool down);
    // The press and release messages themselves, sent straight to the element's window: much
    // faster than input, for the long runs. Only for enabled elements.
    void Press(const VantorUtility::GUIElement& element);
    // One tick of the game's timer.
    void Tick();
    // The play click and the ticks of one phase, through the reveal.
    void RevealPhase();
    // The same and one tick more, which finds nothing pending, as the 30 ms timer would.
    void PlayPhase();
    // A whole hand: deal, the given holds (clicks on the cells that differ), draw.
    void PlayHand(const std::vector<bool>& holds);
    void ToggleHold(int position) { Click(*game->holdCells[position]); }
    // The holds on the table, true for held.
    std::vector<bool> Holds() const;
    // A menu entry chosen: the command its menu sends for it.
    void Choose(const VantorUtility::SubMenu& item);
    // Deals these five cards, left to right, and then draws from `draws` in order (five cards,
    // as many as a draw can take): the deck is stacked after the deal's shuffle and before its
    // reveal, on the test's clock. The press goes straight to the play button, which a window
    // of the trainer may cover.
    void DealStacked(const std::vector<MyGame::CardCode>& dealt, const std::vector<MyGame::CardCode>& draws);

    std::vector<MyGame::CardCode> TableCodes() const;
    std::vector<std::string> MarkTexts() const;
    std::string Message() const { return game->messageCell->GetText(); }
    std::int32_t Score() const;
    // Moves the bet slider to a position with key steps, as a player would.
    void SetBetWithKeys(int position);
};

} // namespace VantorTest
