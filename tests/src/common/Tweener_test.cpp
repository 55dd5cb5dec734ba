#include "common/Tweener.h"

#include <gtest/gtest.h>

namespace {

// Updates until the tweener finishes; returns the number of updates and the update on
// which the target was first written (0 if never).
struct TweenRun {
    int updates = 0;
    int firstWrite = 0;
};

template <typename T> TweenRun runToEnd(Tweener<T>& tweener, float& watched, float untouched) {
    TweenRun run;
    while (tweener.progress < 1.0f && run.updates < 100000) {
        tweener.update(1.0f);
        ++run.updates;
        if (run.firstWrite == 0 && watched != untouched) {
            run.firstWrite = run.updates;
        }
    }
    return run;
}

TEST(Tweener, ProgressIsAccumulatedInSinglePrecision) {
    struct Case {
        float rate;
        float startProgress;
        int firstWrite;
        int lastUpdate;
    };
    const Case cases[] = {
        {0.01f, 0.0f, 1, 101},     // 100 updates leave 0.99999934
        {0.065f, -1.0f, 16, 31},   // a delay of 1 at this rate
        {0.002f, -0.5f, 250, 751}, // delay 0.5
    };
    for (const Case& c : cases) {
        float value = -1.0f;
        Tweener<float> tweener(&value, 0.0f, 10.0f, c.startProgress, c.rate, 0.0f);
        const TweenRun run = runToEnd(tweener, value, -1.0f);
        EXPECT_EQ(run.firstWrite, c.firstWrite) << "rate " << c.rate;
        EXPECT_EQ(run.updates, c.lastUpdate) << "rate " << c.rate;
        EXPECT_EQ(tweener.progress, 1.0f);
        EXPECT_EQ(value, 10.0f) << "the last update writes end exactly";
    }
}

TEST(Tweener, HundredthUpdateAtRateOneHundredthIsJustShortOfTheEnd) {
    float value = 0.0f;
    Tweener<float> tweener(&value, 0.0f, 1.0f, 0.0f, 0.01f, 0.0f);
    for (int i = 0; i < 100; ++i) {
        tweener.update(1.0f);
    }
    EXPECT_EQ(tweener.progress, 0.99999934f);
    EXPECT_FALSE(tweener.isFinished());
}

TEST(Tweener, RestartWaitsForTheDelay) {
    float value = 5.0f;
    Tweener<float> tweener(&value, 5.0f, 5.0f, 1.0f, 0.002f, 0.5f);
    tweener.restart(7.0f);
    EXPECT_EQ(tweener.start, 5.0f);
    EXPECT_EQ(tweener.progress, -0.5f);
    for (int i = 1; i <= 249; ++i) {
        tweener.update(1.0f);
        value = 100.0f + i; // the owner may move it while the tweener waits
    }
    tweener.update(1.0f);
    EXPECT_NE(value, 349.0f) << "the 250th update writes";
    int updates = 250;
    while (!tweener.isFinished()) {
        tweener.update(1.0f);
        ++updates;
    }
    EXPECT_EQ(updates, 751);
    EXPECT_EQ(value, 7.0f);
}

TEST(Tweener, IdleTweenerNeverWritesAndFinishedOneRewritesEnd) {
    TwoFloats position(3.0f, 4.0f);
    Tweener<TwoFloats> tweener(&position, TwoFloats(0.0f, 0.0f), TwoFloats(9.0f, 9.0f), 1.0f, 0.1f, 0.0f);
    EXPECT_TRUE(tweener.isFinished());
    // Owners do not update finished tweeners, but doing so is harmless: it writes end again.
    tweener.update(1.0f);
    EXPECT_EQ(tweener.progress, 1.0f);
    EXPECT_EQ(position.x, 9.0f);
    EXPECT_EQ(position.y, 9.0f);
}

// The eased value at p = 0.5 and the blend of every component.
TEST(Tweener, EasingCurvesAtTheMiddle) {
    TwoFloats point;
    LogTweener<TwoFloats> logTween(&point, TwoFloats(0.0f, 100.0f), TwoFloats(1.0f, 0.0f), 0.0f, 0.5f, 0.0f);
    logTween.update(1.0f);
    EXPECT_FLOAT_EQ(point.x, 0.75f);
    EXPECT_FLOAT_EQ(point.y, 25.0f);

    ExpTweener<TwoFloats> expTween(&point, TwoFloats(0.0f, 0.0f), TwoFloats(1.0f, 10.0f), 0.0f, 0.5f, 0.0f);
    expTween.update(1.0f);
    EXPECT_FLOAT_EQ(point.x, 0.1f);
    EXPECT_FLOAT_EQ(point.y, 1.0f);

    float angle = 0.0f;
    ExpTweener<float> expFloat(&angle, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f);
    expFloat.update(1.0f);
    EXPECT_FLOAT_EQ(angle, 0.1f);

    STweener<float> sFloat(&angle, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f);
    sFloat.update(1.0f);
    EXPECT_FLOAT_EQ(angle, 0.5f);

    ThreeFloats colour;
    STweener<ThreeFloats> sColour(&colour, ThreeFloats(0.0f, 1.0f, 0.2f), ThreeFloats(1.0f, 0.0f, 0.6f), 0.0f,
                                  0.5f, 0.0f);
    sColour.update(1.0f);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.5f);
    EXPECT_FLOAT_EQ(colour.z, 0.4f);
}

TEST(Tweener, CurvesKeepTheirCharacter) {
    // At p = 0.25 and 0.75: Log runs ahead of a straight line, Exp behind it, and the S-curve
    // is behind in the first half and ahead in the second. All reach 1 exactly.
    TwoFloats fast;
    float slow = 0.0f;
    float sCurve = 0.0f;
    LogTweener<TwoFloats> logTween(&fast, TwoFloats(0, 0), TwoFloats(1, 1), 0.0f, 0.25f, 0.0f);
    ExpTweener<float> expTween(&slow, 0.0f, 1.0f, 0.0f, 0.25f, 0.0f);
    STweener<float> sTween(&sCurve, 0.0f, 1.0f, 0.0f, 0.25f, 0.0f);
    for (int i = 1; i <= 4; ++i) {
        logTween.update(1.0f);
        expTween.update(1.0f);
        sTween.update(1.0f);
        const float linear = 0.25f * i;
        if (i == 1 || i == 3) {
            EXPECT_GT(fast.x, linear) << "p = " << linear;
            EXPECT_LT(slow, linear) << "p = " << linear;
            EXPECT_EQ(sCurve < linear, i == 1) << "p = " << linear;
        }
    }
    EXPECT_EQ(fast.x, 1.0f);
    EXPECT_EQ(slow, 1.0f);
    EXPECT_EQ(sCurve, 1.0f);
}

} // namespace
