#pragma once

#include "Types.h"

#include <cstdint>
#include <memory>
#include <string>

class Drawer;

// A short line of text shown over whatever screen is current (title, voyage, journal) for
// a few seconds and then faded out: how the window tells the player about things that are
// not part of the game, such as a screenshot saved or not. The application draws it after
// the state, so every screen shows it the same way, in one place.
class ScreenNotice {
  public:
    // `fontName` is a font the drawer has loaded (until it has, the line is not drawn).
    explicit ScreenNotice(std::wstring fontName = L"") : fontName(std::move(fontName)) {}
    void setFont(const std::wstring& name) { fontName = name; }
    // The band stops this far short of the right edge.
    void setClearRight(float width) { clearRight = width; }

    // Shows `text` from `nowMs` on, replacing what was shown.
    void show(const std::wstring& text, uint32_t nowMs);
    bool isShowing(uint32_t nowMs) const;
    const std::wstring& getText() const { return text; }
    // How opaque the notice is at `nowMs`: 1 while shown, falling to 0 at its end.
    float opacity(uint32_t nowMs) const;

    // Draws it along the bottom of the drawing area, if it is showing.
    void draw(Drawer& drawer, uint32_t nowMs) const;

    static constexpr uint32_t shownMs = 4000;
    static constexpr uint32_t fadeMs = 600;

  private:
    std::wstring fontName;
    float clearRight = 0.0f;
    std::wstring text;
    uint32_t shownAt = 0;
};
