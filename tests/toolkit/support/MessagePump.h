// Helpers for tests that drive real windows.
#pragma once

#include <windows.h>

namespace VantorTest {

// Dispatches every message waiting for this thread, then keeps doing so for `milliseconds`.
// It stops at a quit message and leaves it in the queue.
void PumpMessages(DWORD milliseconds = 0);

} // namespace VantorTest
