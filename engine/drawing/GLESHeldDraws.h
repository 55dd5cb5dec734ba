#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLObjects.h"
#include "drawing/ImageCoverage.h"

#include <vector>

class GLESDrawer;
struct ShaderEntry;

// The shader renderer's shortcuts for pictures and fills: a picture is drawn only where it can
// show, without blending where it is opaque, and held back until something else needs the
// screen, so that what a later opaque piece hides is never drawn; a fill of the whole
// viewport is a clear. Works on its drawer's matrices, programs, arrays and
// state, which it reads as a part of it.
class GLESHeldDraws {
  public:
    struct ScissorPiece {
        int x, y, width, height;
    };
    // One draw call of a picture's quad with everything needed to make it again later: the
    // program, its matrix and colour, the texture and the vertices, and whether it blends
    // and which window pixels it may touch. Image draws under plain drawing are held back
    // like this until something else needs the screen (drawHeld).
    struct HeldDraw {
        ShaderEntry* program = nullptr;
        float modelview[16] = {};
        float colour[4] = {};
        GLuint texture = 0;
        GLuint vertexArray = 0;
        GLint firstVertex = 0;
        bool streamed = false; // the sub-image array, with texCoords streamed in
        float texCoords[8] = {};
        bool blended = true;
        bool scissored = false;
        ScissorPiece scissor{};
        ScissorPiece inside{}; // the window pixels the quad surely covers (none when turned)
    };

    explicit GLESHeldDraws(GLESDrawer& owner) : drawer(owner) {}
    GLESHeldDraws(const GLESHeldDraws&) = delete;
    GLESHeldDraws& operator=(const GLESHeldDraws&) = delete;

    // A held draw of the program in use, the current matrix and `texture` in this colour;
    // the caller names the vertices.
    HeldDraw make(GLuint texture, const ThreeFloats& colour, float alpha) const;
    // Draws `draw` (a quad at the current transform, its state already bound) only over the
    // rows and columns where the image can show, and without blending where it is opaque;
    // the pixels come out exactly as from one blended draw. The quad spans quadWidth x
    // quadHeight model units; image fraction u runs from u0 to u1 across it (trimX) and v
    // from v0 to v1 down it.
    void drawCovered(const ImageCoverage& coverage, float quadWidth, float quadHeight, bool trimX, float u0,
                     float u1, float v0, float v1, float alpha, const HeldDraw& draw);
    // Draws everything held back, in order, leaving out what a later held piece overwrites
    // without blending (the hidden rows of a wave behind the next one, say); then the GL
    // state is as if each had been drawn at once.
    void drawHeld();
    // An opaque fill that covers the whole viewport, done as a clear; false (nothing done)
    // when it does not cover it.
    bool clearViewportIfCovered(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                                float alpha);
    // Off while init warms the rasteriser up: every draw is made at once.
    void setHolding(bool on) { holdDraws = on; }
    // Window pixels of pictures left out since the last reset because a later opaque piece
    // covers them.
    long pixelsLeftOut() const { return leftOut; }
    void resetPixelsLeftOut() { leftOut = 0; }

  private:
    // drawCovered for a whole picture measured in bands: each band's rows drawn only over
    // its visible spans, its opaque ones without blending.
    void drawBanded(const std::vector<CoverageBand>& bands, float quadWidth, float quadHeight, float alpha,
                    const HeldDraw& draw);
    // One piece of `draw`: held back while holding, else made at once through drawHeld.
    void issue(const HeldDraw& draw, bool blended, const ScissorPiece* scissor);
    // Whether image draws are held back now: plain drawing to the window.
    bool holding() const;

    GLESDrawer& drawer;
    std::vector<ScissorPiece> bandPieces[2]; // drawBanded's blended and copied pieces, reused
    std::vector<HeldDraw> held;
    std::vector<ScissorPiece> occluders; // drawHeld's, reused
    bool holdDraws = true;
    long leftOut = 0;
};
