// Helpers for tests that drive real windows.
#pragma once

#include <windows.h>

namespace VantorTest {

// Dispatches every message waiting for this thread, then keeps doing so for `milliseconds`.
// A quit message (left by a main window of an earlier test) is dropped and counted.
void PumpMessages(DWORD milliseconds = 0);

// How many quit messages PumpMessages has dropped so far.
extern int quitMessagesPumped;

} // namespace VantorTest
