#pragma once

// Decides how long the main loop rests after a frame. With vertical sync the buffer swap
// already waits for the display, so the pacer never adds a wait. Where the swap interval
// could not be set (some drivers, virtual displays) the loop would otherwise redraw as fast
// as the machine allows and keep a core busy for a picture the display cannot show; the
// pacer then spaces frames one refresh period apart. Benchmarks can lift the cap.
//
// Times are in seconds from any fixed origin (the loop uses SDL's performance counter).
class FramePacer {
  public:
    // Used when the display does not report its refresh rate.
    static constexpr int fallbackRefreshRate = 60;

    // vsyncOn: the swap interval was set. refreshRate: the display's, in Hz (0 or less:
    // unknown). uncapped: draw as fast as possible anyway.
    void configure(bool vsyncOn, int refreshRate, bool uncapped) {
        capped = !vsyncOn && !uncapped;
        period = 1.0 / (refreshRate > 0 ? refreshRate : fallbackRefreshRate);
    }

    bool isCapped() const { return capped; }
    double getPeriod() const { return period; }

    // Called when a frame has been drawn and swapped at time `now`: answers how long to
    // wait before the next turn. The schedule follows the start of the previous turn, so
    // the frame's own work is counted; a frame slower than a period waits nothing, and the
    // schedule starts afresh from it rather than rushing to catch up.
    double waitAfterFrame(double now) {
        if (!capped)
            return 0.0;
        const double wait = started ? lastStart + period - now : 0.0;
        if (wait <= 0.0) {
            lastStart = now;
            started = true;
            return 0.0;
        }
        lastStart = now + wait;
        started = true;
        return wait;
    }

  private:
    bool capped = false;
    bool started = false;
    double period = 1.0 / fallbackRefreshRate;
    double lastStart = 0.0;
};
