#pragma once

// Escape at sea or ashore first asks whether to leave; a second one while the question shows
// leaves. A long voyage is not thrown away by one stray key. Any other key means the player
// plays on, and the question goes.
class LeavePrompt {
  public:
    // Steps the question shows for.
    static constexpr int steps = 180;

    void ask() { left = steps; }
    void dismiss() { left = 0; }
    // One step of the world (not while the journal covers it).
    void update() {
        if (left > 0)
            --left;
    }
    bool isAsking() const { return left > 0; }

  private:
    // Steps left for a second Escape to leave the voyage; 0 when not asked.
    int left = 0;
};
