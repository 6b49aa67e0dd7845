// Label, Image and TextBox: the standard static and edit controls, subclassed so that their
// mouse, key, focus and paint events reach the element's callbacks. Their colours come from
// the colour answer of the element that owns the parent window.
#pragma once

#include "Element.h"

#include <string>

namespace VantorUtility {

// A "static" text control. SS_NOTIFY makes it report clicks, so its mouse callbacks work.
class Label : public Child {
public:
    // WS_BORDER and the sunken edge.
    bool border = false;
    // Right-aligned text; wins over alignCentre.
    bool alignRight = false;
    bool alignCentre = false;

    Label(GUIElement* container, const std::string& caption);

    void Create() override;
};

// A "static" bitmap control showing a picture from the program's resources or from a file.
// The control sizes itself to the picture.
class Image : public Child {
public:
    // The loaded picture; owned: deleted before another one is loaded and by the destructor.
    HBITMAP picture = nullptr;
    // Loaded when resourceId is -1.
    std::string filePath;
    std::int32_t resourceId;
    bool border = false;

    Image(GUIElement* container, std::int32_t resourceNumber);
    ~Image() override;

    // Stays without a window, and not created, when the platform makes none.
    void Create() override;
    // Records the file; on a live image loads it in place of the current picture.
    void LoadFile(const std::string& path);
    // Records the bitmap resource; on a live image, for a number above 0, loads it from the
    // program's own module in place of the current picture.
    void LoadResource(std::int32_t resourceNumber);
    // Shows a picture the caller made, which the image owns from then on, in place of the
    // current one; an image without a window deletes it at once. Nothing is recorded to load
    // again: a later Create shows no picture.
    void ShowPicture(HBITMAP made);

private:
    // Hands the control a newly loaded picture, which it sizes itself to, or none when the load
    // failed; then deletes the picture it showed before.
    void ReplacePicture(HBITMAP loaded);
    // Sends the control a picture (or none) and deletes the copy it hands back of what it
    // showed, unless that is `owned`, the picture this element still owns.
    void HandToControl(HBITMAP bitmap, HBITMAP owned);
};

// An "edit" control with the usual options. The options are read at Create; the setters also
// apply them to a live control.
class TextBox : public Child {
public:
    // Character limit sent after creation; -1 for none.
    int maxLength = -1;
    bool multiline = false;
    bool hScrollBar = false;
    bool vScrollBar = false;
    bool readOnly = false;
    // Digits only.
    bool numeric = false;
    // Shows "*" for every character once ApplyStyle has run on the live control.
    bool password = false;
    bool lowercase = false;
    // Wins over lowercase.
    bool uppercase = false;
    // Wins over alignCentre.
    bool alignRight = false;
    bool alignCentre = false;
    bool border = true;
    // Multi-line text wraps at the right edge instead of scrolling sideways.
    bool wordWrap = false;

    TextBox(GUIElement* container, const std::string& initialText);

    void Create() override;
    // Applies the options to the live control: style, read-only state and password character.
    void ApplyStyle();

    // Each stores its option and applies the options again.
    void SetMultiline(bool on);
    void SetHScrollBar(bool on);
    void SetVScrollBar(bool on);
    void SetReadOnly(bool on);
    void SetNumeric(bool on);
    void SetPassword(bool on);
    void SetLowercase(bool on);
    void SetUppercase(bool on);
    void SetAlignRight(bool on);
    void SetAlignCentre(bool on);
    void SetBorder(bool on);
    void SetWordWrap(bool on);

private:
    DWORD Style() const;
    void SetOption(bool& option, bool on);
};

} // namespace VantorUtility
