/*
 * Keeps one current matrix, with push and pop saving and restoring whole copies of it. translate,
 * scale and rotate act on coordinates before the transforms already there, so the last call
 * applies first: translate by 10, then scale by 2, takes x = 3 to 16. loadIdentity and loadOrtho
 * discard the current matrix, so they must come before the transforms meant to build on them.
 */
#include "drawing/MatrixStack.h"

#include <cmath>

void MatrixStack::pop() {
    if (saved.empty()) {
        loadIdentity();
        return;
    }
    current = saved.back();
    saved.pop_back();
}

void MatrixStack::loadIdentity() {
    current = Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void MatrixStack::multiply(const Matrix& right) {
    // A separate result is needed because every sum still reads the old values of current.
    Matrix result{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += current[k * 4 + row] * right[column * 4 + k];
            result[column * 4 + row] = sum;
        }
    current = result;
}

void MatrixStack::translate(float x, float y, float z) {
    // Only the last column changes: cheaper than a full product, same result.
    for (int row = 0; row < 4; ++row)
        current[12 + row] += current[row] * x + current[4 + row] * y + current[8 + row] * z;
}

void MatrixStack::scale(float x, float y, float z) {
    for (int row = 0; row < 4; ++row) {
        current[row] *= x;
        current[4 + row] *= y;
        current[8 + row] *= z;
    }
}

void MatrixStack::rotate(float angle, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) {
        x = 0.0f;
        y = 0.0f;
        z = 1.0f;
    } else {
        x /= length;
        y /= length;
        z /= length;
    }
    // A quarter turn about z has c = 0 and s = 1, which takes the x axis to -y.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    // glRotate's matrix written row by row into column order: its transpose.
    const Matrix r{t * x * x + c,
                   t * x * y - z * s,
                   t * x * z + y * s,
                   0,
                   t * x * y + z * s,
                   t * y * y + c,
                   t * y * z - x * s,
                   0,
                   t * x * z - y * s,
                   t * y * z + x * s,
                   t * z * z + c,
                   0,
                   0,
                   0,
                   0,
                   1};
    multiply(r);
}

// Each pair of bounds must differ, as their differences are divisors. With left 0 and right 1280,
// x = 0 gives -1 and x = 1280 gives 2 - 1 = 1.
void MatrixStack::loadOrtho(float left, float right, float bottom, float top) {
    current = Matrix{2.0f / (right - left),
                     0,
                     0,
                     -(right + left) / (right - left),
                     0,
                     2.0f / (top - bottom),
                     0,
                     -(top + bottom) / (top - bottom),
                     0,
                     0,
                     1,
                     0,
                     0,
                     0,
                     0,
                     1};
}
