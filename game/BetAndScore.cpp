// The score and the bet live as the texts of two labels: read back whenever a number is
// needed, written again whenever it changes.
#include "FormMain.h"

namespace MyGame {

using namespace VantorUtility;

void FormMain::AddScore(std::int32_t delta)
{
    const std::vector<std::string> parts = SplitString(scoreLabel->GetText(), ":");
    // Whatever the label holds, the arithmetic stays inside 32 bits.
    const std::int32_t score = parts.size() > 1 ? TruncateToInt32(StringToDouble(parts[1])) : 0;
    const std::int32_t updated = ClampToInt32(static_cast<std::int64_t>(score) + delta);
    const std::string text = (parts.empty() ? std::string("Punteggio") : parts[0]) + ": " + IntToString(updated);
    scoreLabel->SetText(text);
    // The label grows and shrinks with the number of digits.
    const int lineHeight = TextLineHeight(scoreLabel.get());
    scoreLabel->SetSize(TextWidth(scoreLabel.get(), WidenText(text)) + 25, lineHeight);
}

std::int32_t FormMain::GetScore()
{
    const std::vector<std::string> parts = SplitString(scoreLabel->GetText(), ":");
    return parts.size() > 1 ? TruncateToInt32(StringToDouble(parts[1])) : 0;
}

std::int32_t FormMain::GetBet()
{
    const std::vector<std::string> parts = SplitString(betLabel->GetText(), ":");
    return parts.size() > 1 ? StringToInt(parts[1]) : 0;
}

void FormMain::OnSliderChange(GUIElement* slider, int position)
{
    if (!slider || !betSlider || slider->id != betSlider->id)
        return;
    betLabel->SetText("Puntata: " + FormatInt64(position));
}

} // namespace MyGame
