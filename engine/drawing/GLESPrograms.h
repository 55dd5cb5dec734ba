#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLModelview.h"
#include "drawing/GLShaderRegistry.h"
#include "drawing/GLViewports.h"
#include "drawing/MatrixStack.h"

// The shader renderer's programs through the core OpenGL 2.0 interface: the one selected,
// the one in GL use, the lean programs that stand in for the built-in one where they give the
// same pixels faster, the matrices the programs are fed (the renderer's own stacks instead of
// the fixed-function ones) and the uniforms the drawing operations set.
class GLESPrograms : public GLShaderCalls, public GLModelview {
  public:
    // The attribute indices linkProgram binds the built-in names to.
    enum Attribute : GLuint { PositionAttribute = 0, TexCoordAttribute = 1, ColourAttribute = 2 };

    // The built-in program's sources: everything the drawing operations feed, mixed by
    // uniforms, and all other programs' ancestor.
    static const wchar_t* const defaultVertexShader;
    static const wchar_t* const defaultFragmentShader;
    // The names of the uniforms the built-in program has.
    static UniformNames uniformNames();
    // Builds the lean programs (quietly: they are an optimisation) once the built-in one loaded.
    void buildLeanPrograms(GLShaderRegistry& registry);
    bool leanReady() const { return leanFill.linked && leanTextured.linked; }

    // GLShaderCalls
    bool canLoadShaders() const override;
    GLDynamicHandle compileShader(bool vertex, const std::string& source, bool& compiled) override;
    GLDynamicHandle createProgram() override;
    bool linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) override;
    bool infoLogLength(GLuint object, bool isProgram, GLint& length) override;
    std::string infoLogText(GLuint object, bool isProgram, GLint length) override;
    GLint uniformLocation(GLuint program, const char* name) override;
    void shaderSelected(ShaderEntry& entry) override;
    void shaderReleasing(ShaderEntry& entry) override;
    void setUniform(ShaderEntry& entry, GLint location, float value) override;

    // GLModelview: the stacks below, the model-view matrix uploaded when it is the one
    // drawing uses.
    void push() override;
    void pop() override;
    void loadIdentity() override;
    void translate(float x, float y) override;
    void scale(float x, float y, float z) override;
    void rotate(float angle) override;
    void changed() override;
    void setProjection(float left, float right, float bottom, float top) override;

    // The program setShader selected (null before the first and after its release) and the
    // one in GL use.
    ShaderEntry* selected() const { return current; }
    ShaderEntry* inUse() const { return active; }
    // The selected program's name in GL, 0 when none or unlinked.
    GLuint currentProgram() const;
    // Puts a program in GL use (unless it is already) with the current matrices.
    void activate(ShaderEntry* program);
    // The program a draw uses: under plain drawing the lean program of the same result for
    // textured quads, plain fills or gradients (when it linked), otherwise the selected one.
    ShaderEntry* forTextured(bool plain) { return leanOr(leanTextured, plain); }
    ShaderEntry* forFill(bool plain) { return leanOr(leanFill, plain); }
    ShaderEntry* forGradient(bool plain) { return leanOr(leanGradient, plain); }

    void uploadProjection();
    void uploadModelview();
    void setColourUniform(const ThreeFloats& colour, float alpha);
    void setTextureExists(bool exists);
    void setUseVertexColour(bool use);
    // Where model point (x, y) lands in window pixels (GL's bottom-left origin) through the
    // current matrices and the GL viewport `viewport`.
    void toWindow(float x, float y, const GLPixelRect& viewport, float& windowX, float& windowY) const;
    // Whether the program in use samples its texture (false while a fill is drawn).
    bool texturing() const { return textureExists; }

    MatrixStack projection;
    MatrixStack modelview;

  private:
    ShaderEntry* leanOr(ShaderEntry& lean, bool plain) { return plain && lean.linked ? &lean : current; }
    // The program in GL use, or null when it cannot take uniforms (unknown, unlinked).
    ShaderEntry* usable() { return active != nullptr && active->linked ? active : nullptr; }

    ShaderEntry* current = nullptr; // selected by setShader
    ShaderEntry* active = nullptr;  // in GL use
    ShaderEntry leanTextured;       // xomColour x texture
    ShaderEntry leanFill;           // xomColour
    ShaderEntry leanGradient;       // xomColour mixed with the vertex colours
    bool textureExists = true;
};
