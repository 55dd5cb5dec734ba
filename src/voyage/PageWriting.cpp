/*
 * Fills an island's page a little on each step while the pen is in hand, and keeps a sound loop
 * and the sky's colour in tune with that. togglePen and stop set the writing flag that the other
 * methods read. When a page is full, write clears the flag but leaves the loop playing, so
 * matchSound or stopSound must run afterwards.
 */
#include "voyage/PageWriting.h"

#include "common/Random.h"
#include "ship/Player.h"
#include "sound/Sounder.h"

namespace {

// A page is written in 200 steps (the 201st completes it: float sums fall just short).
const float writingPerStep = 0.005f;

float hueToChannel(float p, float q, float t) {
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

ThreeFloats hslToRgb(float hue, float saturation, float lightness) {
    // This form of q holds for a lightness of at least one half. With 0.75 and 0.66, q is 0.915
    // and p 0.405, the bounds of every channel.
    const float q = lightness + saturation - lightness * saturation;
    const float p = 2.0f * lightness - q;
    return ThreeFloats(hueToChannel(p, q, hue + 1.0f / 3.0f), hueToChannel(p, q, hue),
                       hueToChannel(p, q, hue - 1.0f / 3.0f));
}

} // namespace

// The tweener keeps the address of backgroundColour, which is declared before it and so is already
// initialised here.
PageWriting::PageWriting(std::shared_ptr<Sounder> sounder_, int islandCount)
    : sounder(std::move(sounder_)), pages(islandPages()), progress(static_cast<size_t>(islandCount), 0.0f),
      colourTween(&backgroundColour, backgroundColour, backgroundColour, 1.0f, 0.1f, 0.0f) {}

PageWriting::~PageWriting() {
    stopSound();
}

void PageWriting::togglePen(int island, Player& writer, bool journalOpen) {
    if (progress[static_cast<size_t>(island)] >= 1.0f)
        return;
    writing = !writing;
    writer.setWalkDirection(0);
    writer.setSeated(writing);
    matchSound(journalOpen);
}

void PageWriting::stop(Player& writer, bool journalOpen) {
    writing = false;
    writer.setSeated(false);
    matchSound(journalOpen);
}

const JournalPage* PageWriting::write(int island, Player& writer) {
    if (!writing)
        return nullptr;
    float& written = progress[static_cast<size_t>(island)];
    written += writingPerStep;
    if (written < 1.0f)
        return nullptr;
    written = 1.0f;
    writing = false;
    writer.setSeated(false);
    return &pages[static_cast<size_t>(island)];
}

void PageWriting::updateBackgroundColour(bool journalOpen) {
    // A drift under way runs to its end even if the pen is put down meanwhile; only then is the
    // next target chosen.
    if (!colourTween.isFinished()) {
        colourTween.update(1.0f);
    } else if (writing && !journalOpen) {
        colourTween.restart(hslToRgb(randomUnit(), 0.75f, 0.66f));
    } else if (backgroundColour.x != 0.0f || backgroundColour.y != 0.0f || backgroundColour.z != 0.0f) {
        colourTween.restart(ThreeFloats(0.0f, 0.0f, 0.0f));
    }
}

void PageWriting::matchSound(bool journalOpen) {
    const bool wanted = writing && !journalOpen;
    // A held channel means the loop already plays, so repeated calls don't start a second one.
    if (wanted && channel < 0)
        channel = sounder->playLoop(L"SFXWriting", 0.5f);
    else if (!wanted)
        stopSound();
}

void PageWriting::stopSound() {
    if (channel >= 0) {
        sounder->stopLoop(channel);
        channel = -1;
    }
}

int PageWriting::pagesWritten() const {
    int written = 0;
    for (float page : progress)
        written += page >= 1.0f ? 1 : 0;
    return written;
}
