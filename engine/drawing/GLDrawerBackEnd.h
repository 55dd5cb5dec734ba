#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLTextureStore.h"
#include "drawing/TextLayout.h"

#include <string>
#include <vector>

// What a GL renderer must provide under GLDrawerBase: the primitives that differ between
// fixed-function calls and shader programs. Everything else (argument checks, logging, the
// images, shaders, fonts, viewports, blend modes, frame buffer and the order in which a
// transform is built) is the core's. Beside these, a back end hands the core its matrix stack
// (GLModelview) and its shader interface (GLShaderCalls), and keeps per-image vertices
// where it has them (GLImageGeometry).
class GLDrawerBackEnd {
  protected:
    virtual ~GLDrawerBackEnd() = default;

    // --- what each renderer supplies: set-up and frames ---

    // Starts GLEW as this renderer does (every init, or once per process), and probes what
    // it needs to know before the viewport is fitted.
    virtual void startGL() = 0;
    // After the viewport is fitted: projection, programs, vertex arrays, frame buffer.
    // init then turns the depth test off and sets the premultiplied blending.
    virtual void setUpPipeline() = 0;
    // The last step of init, once the default line image is there.
    virtual void pipelineReady() {}
    // beginFrame has cleared the screen; endFrame has forgotten the bound texture.
    virtual void frameBegun() {}
    virtual void frameEnded() {}
    // A renderer that holds draws back draws them now: called before anything else that
    // touches the screen, the textures or the GL state they were made with.
    virtual void finishHeldDraws() {}
    // Drawing now goes into the frame buffer (on, just bound) or to the window again.
    virtual void frameBufferBound(bool on) { (void)on; }
    // The answer to canSupport, for any value (others are false); logging is the core's.
    virtual bool featureSupported(DrawerFeature feature) = 0;

    // --- drawing, at the model-view transform the operation has built ---

    // Binds `texture` for drawing unless it is bound already (each renderer's own way).
    virtual void bindTexture(GLuint texture) = 0;
    // The whole image, w x h units from the origin.
    virtual void drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) = 0;
    // The part subPos, subSize (fractions of the image), scaled by `scale`.
    virtual void drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                               const TwoFloats& subSize, const ThreeFloats& colour, float alpha) = 0;
    // The rectangle pos, size with texture coordinates texStart to texEnd, the image's
    // texture bound to repeat (bindTiledTexture). Draws at the transform as it is (no push).
    virtual void drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                               const TwoFloats& texStart, const TwoFloats& texEnd, const ThreeFloats& colour,
                               float alpha) = 0;
    // A band from start to end (d = end - start, of the given non-zero length), textured
    // with the named image or the default line.
    virtual void drawLineBand(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                              const TwoFloats& d, float length, const ThreeFloats& colour, float alpha) = 0;
    // drawConnectedLines with four points or more and every list long enough.
    virtual void drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                               const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                               const std::vector<float>& alphas) = 0;
    // fillRect (vertexColours null: colour and alpha) and fillGradientRect (vertexColours:
    // four premultiplied colours in the order top, bottom, top, bottom; colour and alpha
    // are then the top's).
    virtual void drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                                    const ThreeFloats& colour, float alpha) = 0;
    // A cached layout at pos; laidOut says it was laid out just now (at scale 1 when
    // layoutAtUnitScale, else at `scale`).
    virtual void drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                                float scale, const ThreeFloats& colour, float alpha) = 0;
};
