/*
 * Builds a trackbar with two end labels that are created as siblings of it in the same container,
 * captioned "1" and "10". Create makes the trackbar window and sends it the range, a page size and
 * tick spacing of a tenth of the span, and the stored position. It then creates both labels and
 * attaches them as the trackbar's left/top and right/bottom buddies. SetSize and Create lay the
 * labels out beside the ends: left and right when horizontal, above and below when vertical.
 * HandleEndTrack reads the final position back, then raises onPositionChange and onValueChanged,
 * stopping if the first callback destroyed the slider.
 */
#include "Slider.h"

#include <commctrl.h>

#include <cstdlib>

namespace VantorUtility {

namespace {

constexpr int labelGap = 5;
constexpr int labelCharacterWidth = 10;
constexpr int labelHeight = 30;

std::unique_ptr<Label> MakeEndLabel(GUIElement* container, const std::string& caption)
{
    auto label = std::make_unique<Label>(container, caption);
    // Width is estimated at 10 pixels per character, so "10" gets 20 by 30 and "1" gets 10 by 30.
    label->SetSize(labelCharacterWidth * static_cast<int>(caption.size()), labelHeight);
    return label;
}

} // namespace

Slider::Slider(GUIElement* container) : Child(container)
{
    kind = "slider";
    // Made with the container, not the slider, so the labels are windows of the parent beside the
    // trackbar.
    maxLabel = MakeEndLabel(container, "10");
    minLabel = MakeEndLabel(container, "1");
}

void Slider::SetSize(int newWidth, int newHeight)
{
    GUIElement::SetSize(newWidth, newHeight);
    LayOutLabels();
}

void Slider::Create()
{
    if (created)
        return;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS;
    if (!enabled)
        style |= WS_DISABLED;
    if (vertical)
        style |= TBS_VERT;
    // The trackbar window class is only available once the bar classes of the common controls have
    // been initialised.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    CreateControlWindow(TRACKBAR_CLASSW, style, 0);
    created = true;

    if (HasWindow()) {
        ::SendMessageW(windowHandle, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
        // The span is computed in long long so that maximum minus minimum cannot overflow int. For
        // the default range 1 to 10, 9 / 10 is 0, so nothing is sent and the control keeps its own
        // page size and tick spacing; 0 to 100 gives 10.
        const long long step = std::llabs(static_cast<long long>(maximum) - minimum) / 10;
        if (step > 0) {
            ::SendMessageW(windowHandle, TBM_SETPAGESIZE, 0, static_cast<LPARAM>(step));
            ::SendMessageW(windowHandle, TBM_SETTICFREQ, static_cast<WPARAM>(step), 0);
        }
    }
    // Runs after the window exists, so the clamped position reaches the control.
    SetSliderPosition(position);
    LayOutLabels();
    minLabel->Create();
    maxLabel->Create();
    if (HasWindow()) {
        // From here on the trackbar keeps its buddies next to its ends.
        ::SendMessageW(windowHandle, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(minLabel->windowHandle));
        ::SendMessageW(windowHandle, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(maxLabel->windowHandle));
    }
    if (showLabels) {
        minLabel->Show();
        maxLabel->Show();
    } else {
        minLabel->Hide();
        maxLabel->Hide();
    }
    ApplyTooltipAndFont();
}

void Slider::SetSliderPosition(int newPosition)
{
    // With range 1 to 10, 15 is stored as 10 and -3 as 1.
    if (newPosition < minimum)
        newPosition = minimum;
    else if (newPosition > maximum)
        newPosition = maximum;
    position = newPosition;
    if (HasWindow())
        ::SendMessageW(windowHandle, TBM_SETPOS, TRUE, position);
}

void Slider::HandleEndTrack()
{
    if (onPositionChange) {
        // Saved before the callback so that IsElementAlive can tell whether the callback freed the
        // slider or its window.
        const HWND window = windowHandle;
        if (HasWindow())
            position = static_cast<int>(::SendMessageW(windowHandle, TBM_GETPOS, 0, 0));
        onPositionChange(this, position);
        if (!IsElementAlive(this, window))
            return;
    }
    if (onValueChanged)
        onValueChanged(this);
}

void Slider::LayOutLabels()
{
    // For example, at 450,110 with size 150 by 40, horizontal, "1" (10 wide) goes to x 450-10-5 =
    // 435 and "10" goes to x 450+150+5 = 605.
    const ElementSize size = GetSize();
    const ElementSize minSize = minLabel->GetSize();
    if (vertical) {
        minLabel->SetPosition(left, top - minSize.height - labelGap);
        maxLabel->SetPosition(left, top + size.height + labelGap);
    } else {
        minLabel->SetPosition(left - minSize.width - labelGap, top);
        maxLabel->SetPosition(left + size.width + labelGap, top);
    }
}

} // namespace VantorUtility
