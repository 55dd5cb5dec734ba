#pragma once

#include <array>
#include <cstddef>
#include <vector>

// A 4 x 4 float matrix with a stack of saved copies, standing in for the fixed-function
// matrix stacks in the shader renderer. Stored in OpenGL's column order; the transform
// operations multiply on the right, as glTranslate, glScale and glRotate do.
//
// rotate turns the opposite way to glRotate for the same angle (its matrix is glRotate's
// transposed); callers that want glRotate's result pass the negated angle.
class MatrixStack {
  public:
    using Matrix = std::array<float, 16>;

    MatrixStack() { loadIdentity(); }

    void push() { saved.push_back(current); }
    // Restores the last saved copy; with nothing saved, the identity.
    void pop();
    void dropSaved() { saved.clear(); }
    void loadIdentity();

    void translate(float x, float y, float z);
    void scale(float x, float y, float z);
    // angle in radians about the axis (normalised; a zero axis means z).
    void rotate(float angle, float x, float y, float z);
    // Replaces the matrix by an orthographic projection written row by row, so that,
    // uploaded untransposed, a vertex program applies it from the right (v * P).
    void loadOrtho(float left, float right, float bottom, float top);

    const float* data() const { return current.data(); }
    const Matrix& matrix() const { return current; }
    size_t savedCount() const { return saved.size(); }

  private:
    // current = current x right, both in column order.
    void multiply(const Matrix& right);

    Matrix current{};
    std::vector<Matrix> saved;
};
