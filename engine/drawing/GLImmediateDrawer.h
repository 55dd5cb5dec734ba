#pragma once

#include "drawing/GLDrawerBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The renderer for older drivers: fixed-function OpenGL 1.1 (immediate-mode quads, the GL
// matrix stacks, gluOrtho2D) with GLEW for the active-texture switch, the blend equation,
// EXT frame-buffer objects and, where present, ARB shader objects.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with "GLImmediateDrawer: ".
//
// Source files: GLImmediateDrawer.cpp (set-up and frame), GLImmediateDrawerDraw.cpp
// (drawing, transforms, viewports, frame buffer), GLImmediateDrawerShaders.cpp (shaders,
// feature questions); images, fonts and text are GLDrawerBase's.
class GLImmediateDrawer : public GLDrawerBase {
  public:
    GLImmediateDrawer();
    ~GLImmediateDrawer() override;

    using GLDrawerBase::init;
    void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight,
              int aspectMode) override;

    bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                    const std::wstring& name) override;
    void addShaderUniform(const std::wstring& uniformName) override;
    void releaseShader(const std::wstring& name) override;

    void beginFrame() override;
    void endFrame() override;

    void setShader(const std::wstring& name) override;
    void setShaderUniform(const std::wstring& uniformName, float value) override;

    void drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                   const ThreeFloats& colour, float alpha) override;
    void drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle, const TwoFloats& pivot,
                          const TwoFloats& scale, const ThreeFloats& colour, float alpha) override;
    void drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                      const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                      float alpha) override;
    void drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                        const TwoFloats& texOffset, const TwoFloats& texExtent, const ThreeFloats& colour,
                        float alpha) override;
    void drawTextCached(const std::wstring& text, const std::wstring& fontName,
                        std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                        int32_t alignment, float scale, const ThreeFloats& colour, float alpha) override;
    void drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                  const ThreeFloats& colour, float alpha) override;
    void drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                            const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                            const std::vector<float>& alphas) override;
    void fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                  float alpha) override;
    void fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                          const ThreeFloats& bottomColour, float topAlpha, float bottomAlpha) override;

    void translate(const TwoFloats& offset) override;
    void scale(const TwoFloats& factors) override;
    void rotate(float angle, const TwoFloats& centre) override;

    void setSubViewport(const TwoFloats& pos, const TwoFloats& size) override;
    void resetViewport() override;

    void startDrawingToFrameBuffer() override;
    void stopDrawingToFrameBuffer() override;

    bool canSupport(DrawerFeature feature) override;

  protected:
    struct ShaderEntry {
        GLShaderObject program;  // 0: no shader (the fixed-function pipeline)
        bool linked = false;     // an unlinked program cannot be made current
        GLint baseLocation = -1; // the "base" sampler uniform
        std::map<std::wstring, GLint> uniforms;
    };

    // Binds `texture` on unit 0 unless it is already the bound one.
    void bindTexture(GLuint texture) override;
    // Binds without touching the active unit (the line operations).
    void bindTextureKeepUnit(GLuint texture);

    // Sets the current shader's "base" sampler to unit 0, when a shader is in use.
    void pointShaderAtUnitZero();
    // One textured quad of w x h units at the current origin, texture coordinates s0,t0 to
    // s1,t1, in premultiplied colour: the common end of the image operations.
    void drawTextureQuad(GLuint texture, float w, float h, float s0, float t0, float s1, float t1,
                         const ThreeFloats& colour, float alpha);
    bool shadersAvailable() const;

    void createFrameBuffer();

    std::map<std::wstring, ShaderEntry> shaders;
    GLFramebuffer frameBuffer;
    GLRenderbuffer frameBufferDepth;
    std::wstring currentShader;
};
