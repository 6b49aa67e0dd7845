/*
 * Drains this thread's message queue for tests, either for a fixed time or until a condition
 * holds. Every WM_QUIT is discarded rather than dispatched and counted in quitMessagesPumped.
 */
#include "MessagePump.h"

namespace VantorTest {

int quitMessagesPumped = 0;

namespace {

void DispatchWaiting()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ++quitMessagesPumped;
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace

void PumpMessages(DWORD milliseconds)
{
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    // With milliseconds 0 the end equals the start tick, so the body runs once: one drain and no
    // wait.
    do {
        DispatchWaiting();
        if (milliseconds)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount64() < end);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD deadline)
{
    const ULONGLONG end = ::GetTickCount64() + deadline;
    for (;;) {
        DispatchWaiting();
        if (condition())
            return true;
        // The condition is tested before the deadline, so a condition that becomes true in the
        // last batch still returns true.
        if (::GetTickCount64() >= end)
            return false;
        // Timer messages are made only when the queue is looked at, so wake up now and then.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

} // namespace VantorTest
