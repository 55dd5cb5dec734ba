// The shader drawer's matrices against the fixed-function rules they stand in for.
#include "drawing/MatrixStack.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Column-order matrix times (x, y, 0, 1).
void apply(const MatrixStack& m, float x, float y, float& outX, float& outY) {
    const float* a = m.data();
    outX = a[0] * x + a[4] * y + a[12];
    outY = a[1] * x + a[5] * y + a[13];
}

} // namespace

TEST(MatrixStack, TransformsMultiplyOnTheRightLikeTheFixedFunctionStack) {
    MatrixStack m;
    m.translate(10, 20, 0);
    m.scale(2, 3, 1);
    float x = 0, y = 0;
    apply(m, 1, 1, x, y); // scaled first, then moved
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, 23.0f);
}

TEST(MatrixStack, RotationTurnsAgainstGlRotateSoCallersNegate) {
    // glRotate by +90 degrees about z takes (1, 0) to (0, 1); this stack takes it to (0, -1).
    MatrixStack m;
    m.rotate(3.14159265f / 2, 0, 0, 1);
    float x = 0, y = 0;
    apply(m, 1, 0, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6);
    EXPECT_NEAR(y, -1.0f, 1e-6);
    // A zero axis means z; the negated angle gives glRotate's result.
    MatrixStack n;
    n.rotate(-3.14159265f / 2, 0, 0, 0);
    apply(n, 1, 0, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6);
    EXPECT_NEAR(y, 1.0f, 1e-6);
}

TEST(MatrixStack, PushPopAndDrop) {
    MatrixStack m;
    m.translate(5, 0, 0);
    m.push();
    m.translate(5, 0, 0);
    m.pop();
    EXPECT_FLOAT_EQ(m.data()[12], 5.0f);
    m.pop(); // nothing saved: identity
    EXPECT_FLOAT_EQ(m.data()[12], 0.0f);
    m.push();
    m.push();
    m.dropSaved();
    EXPECT_EQ(m.savedCount(), 0u);
}

TEST(MatrixStack, OrthoIsWrittenRowByRow) {
    MatrixStack m;
    m.loadOrtho(0, 1280, 720, 0);
    const float* a = m.data();
    // First row: 2 / width, 0, 0, -1; second: 0, -2 / height, 0, 1.
    EXPECT_FLOAT_EQ(a[0], 2.0f / 1280.0f);
    EXPECT_FLOAT_EQ(a[3], -1.0f);
    EXPECT_FLOAT_EQ(a[5], -2.0f / 720.0f);
    EXPECT_FLOAT_EQ(a[7], 1.0f);
    EXPECT_FLOAT_EQ(a[10], 1.0f);
    EXPECT_FLOAT_EQ(a[15], 1.0f);
}
