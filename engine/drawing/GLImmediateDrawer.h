#pragma once

#include "drawing/GLDrawerBase.h"

#include <string>
#include <vector>

// The renderer for older drivers: fixed-function OpenGL 1.1 (immediate-mode quads, the GL
// matrix stacks, gluOrtho2D) with GLEW for the active-texture switch, the blend equation,
// EXT frame-buffer objects and, where present, ARB shader objects. The Drawer operations
// are GLDrawerBase's; this class supplies the primitives by which they reach fixed-function GL.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with "GLImmediateDrawer: ".
//
// Source files: GLImmediateDrawer.cpp (set-up, matrices),
// GLImmediateDrawerDraw.cpp (quads, lines, fills, text), GLImmediateDrawerShaders.cpp
// (ARB shader objects, feature questions).
// Shader programs through GL_ARB_shader_objects: what the fixed-function renderer loads
// shaders with, where the extension is there.
class GLARBShaderCalls : public GLShaderCalls {
  public:
    // Whether the ARB shader objects are there (the entry point canSupport asks about).
    static bool available();

    bool canLoadShaders() const override;
    GLDynamicHandle compileShader(bool vertex, const std::string& source, bool& compiled) override;
    GLDynamicHandle createProgram() override;
    bool linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) override;
    bool infoLogLength(GLuint object, bool isProgram, GLint& length) override;
    std::string infoLogText(GLuint object, bool isProgram, GLint length) override;
    GLint uniformLocation(GLuint program, const char* name) override;
    void shaderSelected(ShaderEntry& entry) override;
    void setUniform(ShaderEntry& entry, GLint location, float value) override;
};

// The fixed-function matrix stacks (and gluOrtho2D); everything but setProjection leaves the
// model-view one current.
class GLFixedFunctionMatrices : public GLModelview {
  public:
    void push() override;
    void pop() override;
    void loadIdentity() override;
    void translate(float x, float y) override;
    void scale(float x, float y, float z) override;
    void rotate(float angle) override;
    void setProjection(float left, float right, float bottom, float top) override;
};

class GLImmediateDrawer : public GLDrawerBase {
  public:
    GLImmediateDrawer();
    ~GLImmediateDrawer() override;

  protected:
    void startGL() override;
    void setUpPipeline() override;

    // Binds `texture` on unit 0 unless it is already the bound one.
    void bindTexture(GLuint texture) override;
    void drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) override;
    void drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                       const TwoFloats& subSize, const ThreeFloats& colour, float alpha) override;
    void drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                       const TwoFloats& texStart, const TwoFloats& texEnd, const ThreeFloats& colour,
                       float alpha) override;
    void drawLineBand(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                      const TwoFloats& d, float length, const ThreeFloats& colour, float alpha) override;
    void drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                       const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                       const std::vector<float>& alphas) override;
    void drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                            const ThreeFloats& colour, float alpha) override;
    void drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                        float scale, const ThreeFloats& colour, float alpha) override;

    void frameBufferBound(bool on) override;
    bool featureSupported(DrawerFeature feature) override;

  private:
    // Binds without touching the active unit (the line operations).
    void bindTextureKeepUnit(GLuint texture);
    // Sets the current shader's "base" sampler to unit 0, when a shader is in use.
    void pointShaderAtUnitZero();
    // One textured quad of w x h units at the current origin, texture coordinates s0,t0 to
    // s1,t1, in premultiplied colour: the common end of the image operations.
    void drawTextureQuad(GLuint texture, float w, float h, float s0, float t0, float s1, float t1,
                         const ThreeFloats& colour, float alpha);

    GLFixedFunctionMatrices glMatrices;
    GLARBShaderCalls arbShaders;
};
