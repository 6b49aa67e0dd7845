// The slider: a trackbar with a label at each end, reporting completed moves.
#pragma once

#include "Controls.h"
#include "Element.h"

#include <memory>

namespace VantorUtility {

using PositionCallback = void (*)(GUIElement* slider, int position);

// A "msctls_trackbar32" control with two buddy labels showing its initial range. The form
// hears of a move once the user lets go (TB_ENDTRACK), not while the thumb is dragged.
class Slider : public Child {
public:
    bool showLabels = true;
    int minimum = 1;
    int maximum = 10;
    int position = 1;
    // Siblings of the trackbar in the parent's window; owned.
    std::unique_ptr<Label> minLabel;
    std::unique_ptr<Label> maxLabel;
    bool vertical = false;
    // Raised with the position read back from the control when a move is complete.
    PositionCallback onPositionChange = nullptr;

    explicit Slider(GUIElement* container);

    // The base resize, then the end labels are laid out again.
    void SetSize(int newWidth, int newHeight) override;
    void Create() override;
    // Clamps the position into the range and shows it.
    void SetSliderPosition(int newPosition);
    // The end of a drag or a key step: onPositionChange with the position, then onValueChanged.
    void HandleEndTrack();

private:
    void LayOutLabels();
};

} // namespace VantorUtility
