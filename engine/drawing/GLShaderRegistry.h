#pragma once

#include "drawing/GLObjects.h"

#include <map>
#include <string>

// A shader program as the drawers keep it: the program, whether it linked, the uniforms the
// drawing operations feed (-1 where the program has none; the fixed-function renderer feeds
// only the sampler) and addShaderUniform's.
struct ShaderEntry {
    GLDynamicHandle program; // 0: no program
    bool linked = false;
    GLint sampler = -1;
    GLint projection = -1;
    GLint modelview = -1;
    GLint colour = -1;
    GLint textureExists = -1;
    GLint useVertexColour = -1;
    std::map<std::wstring, GLint> uniforms;
};

// The names of those uniforms in a renderer's programs (null: not looked up).
struct UniformNames {
    const char* sampler = nullptr;
    const char* projection = nullptr;
    const char* modelview = nullptr;
    const char* colour = nullptr;
    const char* textureExists = nullptr;
    const char* useVertexColour = nullptr;
};

// One GL interface for shader programs: core OpenGL 2.0 (the shader renderer) or the ARB
// shader objects (the fixed-function renderer), and what putting a program in use means to
// the renderer.
class GLShaderCalls {
  public:
    virtual ~GLShaderCalls() = default;
    // Whether this context can make programs through this interface.
    virtual bool canLoadShaders() const = 0;
    // A compiled (or failed) shader of the vertex or fragment kind.
    virtual GLDynamicHandle compileShader(bool vertex, const std::string& source, bool& compiled) = 0;
    virtual GLDynamicHandle createProgram() = 0;
    // Attaches both shaders and links; true when it linked.
    virtual bool linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) = 0;
    // The info log's length of a shader or program; false when it cannot be asked.
    virtual bool infoLogLength(GLuint object, bool isProgram, GLint& length) = 0;
    virtual std::string infoLogText(GLuint object, bool isProgram, GLint length) = 0;
    // -1 when the program has no such uniform (or it cannot be asked).
    virtual GLint uniformLocation(GLuint program, const char* name) = 0;
    // setShader chose `entry` (an unknown name's entry is empty).
    virtual void shaderSelected(ShaderEntry& entry) = 0;
    // `entry` is about to be deleted.
    virtual void shaderReleasing(ShaderEntry& entry) { (void)entry; }
    // Sets a float uniform of the selected, linked program.
    virtual void setUniform(ShaderEntry& entry, GLint location, float value) = 0;
};

// The shader programs of a GL drawer by name, and the one selected: loading with its log
// lines, release, uniforms by name. The empty name has no program (the fixed-function
// pipeline); a renderer may send it to another name. Log lines start with the renderer's
// prefix. The caller draws whatever it holds back before calling in.
class GLShaderRegistry {
  public:
    GLShaderRegistry(const wchar_t* logPrefix, GLShaderCalls& shaderCalls, const UniformNames& names,
                     const std::wstring& emptyNameGoesTo = std::wstring());
    ~GLShaderRegistry();
    GLShaderRegistry(const GLShaderRegistry&) = delete;
    GLShaderRegistry& operator=(const GLShaderRegistry&) = delete;

    bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                    const std::wstring& name);
    void releaseShader(const std::wstring& name);
    void setShader(const std::wstring& name);
    void addShaderUniform(const std::wstring& uniformName);
    void setShaderUniform(const std::wstring& uniformName, float value);

    // Compiles and links a program into `entry`, logging each step as loadShader does when
    // `logged`; false when no program object could be made.
    bool buildProgram(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                      const std::wstring& name, bool logged, ShaderEntry& entry);

    // The selected name and its entry (made empty if unknown).
    const std::wstring& currentName() const { return current; }
    ShaderEntry& currentEntry() { return shaders[current]; }

    // OpenGL 2.0 or later (shaders, core frame buffers, info logs) on the current context.
    static bool glVersionAtLeast2();

  private:
    // Logs a shader's or program's info log (from OpenGL 2.0 on).
    void logInfoLog(GLuint object, bool isProgram);

    const wchar_t* const prefix;
    GLShaderCalls& calls;
    const UniformNames uniformNames;
    const std::wstring emptyName; // what setShader("") selects
    std::map<std::wstring, ShaderEntry> shaders;
    std::wstring current;
};
