// The timer: a periodic platform timer on its form's window, identified by an element id.
#pragma once

#include "Element.h"

namespace VantorUtility {

using TickCallback = void (*)(GUIElement* timer);

// Ticks into its form through WM_TIMER. A hidden "static" window gives it its id, which stays
// the timer id across Stop and Start.
class Timer : public Child {
public:
    bool running = false;
    // Period in milliseconds.
    int interval = 30;
    TickCallback onTick = nullptr;

    explicit Timer(GUIElement* form);
    ~Timer() override;

    void Create() override;
    // Creates the timer if needed and sets the platform timer; nothing while running.
    void Start();
    // Kills the platform timer; nothing while idle.
    void Stop();
    // One expiry: raises onTick. Missed expiries are not made up.
    void Tick();
};

} // namespace VantorUtility
