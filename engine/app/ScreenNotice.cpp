#include "app/ScreenNotice.h"

#include "drawing/Drawer.h"

namespace {
// The journal's paper on the night sea: pale text on a band of shadow with a soft top edge.
// The band is nearly opaque where the words stand, so they read over the bright waves and
// the moon as well as over the night.
const ThreeFloats paper(0.94f, 0.89f, 0.76f);
const ThreeFloats shadow(0.02f, 0.03f, 0.08f);
constexpr float bandHeight = 50.0f;
constexpr float edgeHeight = 12.0f;
constexpr float bandAlpha = 0.85f;
constexpr float textScale = 0.85f;
} // namespace

void ScreenNotice::show(const std::wstring& newText, uint32_t nowMs) {
    text = newText;
    shownAt = nowMs;
}

float ScreenNotice::opacity(uint32_t nowMs) const {
    if (text.empty())
        return 0.0f;
    const uint32_t age = nowMs - shownAt; // wraps like the tick counter
    if (age >= shownMs)
        return 0.0f;
    const uint32_t left = shownMs - age;
    return left >= fadeMs ? 1.0f : static_cast<float>(left) / static_cast<float>(fadeMs);
}

bool ScreenNotice::isShowing(uint32_t nowMs) const {
    return opacity(nowMs) > 0.0f;
}

void ScreenNotice::draw(Drawer& drawer, uint32_t nowMs) const {
    const float alpha = opacity(nowMs);
    if (alpha <= 0.0f)
        return;
    const TwoFloats area = drawer.getDrawingAreaSize();
    const float top = area.y - bandHeight;
    const float width = area.x - clearRight;
    drawer.fillGradientRect(TwoFloats(0.0f, top - edgeHeight), TwoFloats(width, edgeHeight), shadow, shadow,
                            0.0f, bandAlpha * alpha);
    drawer.fillRect(TwoFloats(0.0f, top), TwoFloats(width, bandHeight), shadow, bandAlpha * alpha);
    // The text's position is its first line's baseline.
    drawer.drawText(text, fontName, TwoFloats(24.0f, top + 32.0f), width - 48.0f, 0, textScale, paper, alpha);
}
