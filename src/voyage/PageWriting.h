#pragma once

#include "Types.h"
#include "common/Tweener.h"
#include "journal/JournalPages.h"

#include <memory>
#include <vector>

class Player;
class Sounder;

// The traveller's writing: how far each island's page has been written, the pen taken up and
// put down, the writing loop that plays exactly while a page is written in front of him,
// and the sky's colours that drift while he writes. Holds a tweener on its own member: no
// copies, no moves.
class PageWriting {
  public:
    PageWriting(std::shared_ptr<Sounder> sounder, int islandCount);
    ~PageWriting();
    PageWriting(const PageWriting&) = delete;
    PageWriting& operator=(const PageWriting&) = delete;

    // Takes the pen up or puts it down (the page keeps what was written); a finished page is
    // left alone.
    void togglePen(int island, Player& writer, bool journalOpen);
    // Puts the pen down: the traveller is leaving the island.
    void stop(Player& writer, bool journalOpen);
    // One step of writing; the page finished in this step, or null.
    const JournalPage* write(int island, Player& writer);
    // One step of the sky's colour: a new colour each time one is reached while writing,
    // back to night otherwise.
    void updateBackgroundColour(bool journalOpen);

    // The writing loop plays exactly while a page is being written in front of the
    // traveller: not while writing is paused, and not while the journal covers the world.
    void matchSound(bool journalOpen);
    void stopSound();

    bool isWriting() const { return writing; }
    const std::vector<float>& getProgress() const { return progress; }
    int pagesWritten() const;
    const ThreeFloats& getBackgroundColour() const { return backgroundColour; }
    // The channel of the writing loop, or -1 while none plays.
    int getChannel() const { return channel; }

  private:
    std::shared_ptr<Sounder> sounder;
    std::vector<JournalPage> pages;
    std::vector<float> progress;
    bool writing = false;
    int channel = -1;
    ThreeFloats backgroundColour{0.0f, 0.0f, 0.0f};
    STweener<ThreeFloats> colourTween;
};
