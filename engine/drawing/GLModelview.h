#pragma once

// The matrix stack a GL renderer draws with: fixed-function GL's own stacks, or the shader
// renderer's, uploaded to the program in use. The core builds every transform through it.
class GLModelview {
  public:
    virtual ~GLModelview() = default;

    // push leaves the model-view matrix current; pop restores it and makes it the one
    // drawing uses. changed follows a transform operation that pushed nothing.
    virtual void push() = 0;
    virtual void pop() = 0;
    virtual void loadIdentity() = 0;
    virtual void translate(float x, float y) = 0;
    virtual void scale(float x, float y, float z) = 0;
    // By angle radians, positive clockwise on screen, about the origin.
    virtual void rotate(float angle) = 0;
    virtual void changed() {}
    // Orthographic projection of the drawing (left, right, bottom, top).
    virtual void setProjection(float left, float right, float bottom, float top) = 0;
};
