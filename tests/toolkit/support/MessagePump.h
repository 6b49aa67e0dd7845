// Helpers for tests that drive real windows.
#pragma once

#include <windows.h>

#include <functional>

namespace VantorTest {

// Dispatches every message waiting for this thread, then keeps doing so for `milliseconds`.
// A quit message (left by a main window of an earlier test) is dropped and counted.
void PumpMessages(DWORD milliseconds = 0);

// Dispatches messages until the condition holds, looking after every batch; gives up after
// `deadline` milliseconds, which only a fault should ever reach. True when the condition holds.
bool PumpUntil(const std::function<bool()>& condition, DWORD deadline = 10000);

// How many quit messages PumpMessages has dropped so far.
extern int quitMessagesPumped;

} // namespace VantorTest
