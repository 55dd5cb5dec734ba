// Shader programs, kept the same way by both renderers: loading with its log lines, the
// registry by name, uniforms by name. Which GL interface makes and runs them (ARB shader
// objects or core OpenGL 2.0) is each renderer's GLShaderCalls.
#include "drawing/GLShaderRegistry.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include "drawing/GLApi.h"

#include <utility>

namespace {

std::string toUtf8(const std::wstring& text) {
    std::string utf8;
    UTF8File::wstringToChar(text, utf8, true);
    return utf8;
}

} // namespace

// The prefix, the calls object and the strings in names are kept by pointer or reference and must
// outlive the registry. The empty name gets an entry without a program, so selecting it gives an
// unlinked shader.
GLShaderRegistry::GLShaderRegistry(const wchar_t* logPrefix, GLShaderCalls& shaderCalls,
                                   const UniformNames& names, const std::wstring& emptyNameGoesTo)
    : prefix(logPrefix), calls(shaderCalls), uniformNames(names), emptyName(emptyNameGoesTo) {
    shaders.emplace(std::wstring(), ShaderEntry());
}

GLShaderRegistry::~GLShaderRegistry() = default;

// Needs a current context; without one the version string is normally null and the answer is
// false.
bool GLShaderRegistry::glVersionAtLeast2() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (version == nullptr)
        return false;
    return glapi::versionNumber(reinterpret_cast<const char*>(version)) >= 2.0;
}

// True means that a program object was made, not that it works: compile and link errors are logged
// and the entry is still registered, with linked false. Selecting such a shader is left to the
// renderer's shaderSelected.
bool GLShaderRegistry::loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                                  const std::wstring& name) {
    LOG(prefix << L"Loading shader " << name);
    if (!calls.canLoadShaders()) {
        LOG(prefix << L"System does not support shaders. Shader " << name << L" not loaded.");
        return false;
    }
    ShaderEntry entry;
    if (!buildProgram(vertexSource, fragmentSource, name, true, entry))
        return false;
    // When the name is taken, the new program is not stored and its handle deletes it.
    if (!shaders.emplace(name, std::move(entry)).second)
        LOG(prefix << L"Shader " << name << L" already loaded; keeping the first one.");
    LOG(prefix << L"Shader " << name << L" loaded.");
    return true;
}

// The entry is left untouched when no program object can be made. A failed compile does not stop
// the work, so that the link status and all three info logs are still obtained.
bool GLShaderRegistry::buildProgram(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                                    const std::wstring& name, bool logged, ShaderEntry& entry) {
    // The shader objects are deleted when this returns; attached, they stay with the program.
    GLDynamicHandle stages[2];
    const wchar_t* kinds[2] = {L"Vertex", L"Fragment"};
    const std::wstring* sources[2] = {&vertexSource, &fragmentSource};
    for (int i = 0; i < 2; ++i) {
        bool compiled = false;
        // Index 0 is the vertex stage and 1 the fragment stage, in step with kinds and sources.
        // Assigning moves ownership of the shader into the array.
        stages[i] = calls.compileShader(i == 0, glapi::adaptShaderSource(toUtf8(*sources[i])), compiled);
        if (!compiled && logged)
            LOG(prefix << L"loadShader(); Could not compile " << kinds[i] << L" shader " << name);
    }
    GLDynamicHandle program = calls.createProgram();
    if (!program) {
        if (logged)
            LOG(prefix << L"Could not create shader program for shader " << name);
        return false;
    }
    const bool linked = calls.linkProgram(program.get(), stages[0].get(), stages[1].get());
    if (logged) {
        if (!linked)
            LOG(prefix << L"loadShader(); Could not link shader " << name);
        LOG(prefix << L"Vertex shader infolog for " << name);
        logInfoLog(stages[0].get(), false);
        LOG(prefix << L"Fragment shader infolog for " << name);
        logInfoLog(stages[1].get(), false);
        LOG(prefix << L"Shader program infolog for " << name);
        logInfoLog(program.get(), true);
    }
    entry.linked = linked;
    // An unlinked program has no uniforms; asking would only raise a GL error.
    if (linked) {
        const GLuint p = program.get();
        // Pairs each name with the field that receives its location. A null name skips the lookup
        // and leaves the field at -1.
        const std::pair<const char*, GLint*> wanted[] = {
            {uniformNames.sampler, &entry.sampler},
            {uniformNames.projection, &entry.projection},
            {uniformNames.modelview, &entry.modelview},
            {uniformNames.colour, &entry.colour},
            {uniformNames.textureExists, &entry.textureExists},
            {uniformNames.useVertexColour, &entry.useVertexColour}};
        for (const auto& [uniform, location] : wanted)
            if (uniform != nullptr)
                *location = calls.uniformLocation(p, uniform);
    }
    // Ownership moves only now, after the last use of the local handle; from here the program
    // lives as long as the entry.
    entry.program = std::move(program);
    return true;
}

void GLShaderRegistry::logInfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    // The version is tested first, so an older context is never asked for a log. Length starts at
    // 0 for a query that fails to write it.
    if (!glVersionAtLeast2() || !calls.infoLogLength(object, isProgram, length))
        return;
    LOG(prefix << L"infologLength = " << length);
    // An empty log ends here, so infoLogText is only called with a positive length.
    if (length <= 0)
        return;
    std::wstring wide;
    UTF8File::charToWstring(calls.infoLogText(object, isProgram, length).c_str(), wide);
    LOG(prefix << wide);
}

void GLShaderRegistry::releaseShader(const std::wstring& name) {
    LOG(prefix << L"Releasing shader " << name);
    auto found = shaders.find(name);
    if (found == shaders.end()) {
        LOG(prefix << L"Could not find shader " << name << L" to release.");
        return;
    }
    // Must come before the erase, while the renderer can still read the entry and its program
    // exists.
    calls.shaderReleasing(found->second);
    shaders.erase(found); // deletes the program
    LOG(prefix << L"Shader " << name << L" released.");
}

// The resolved name is what gets stored: if the empty name is sent to "plain", currentName()
// answers "plain". An unknown name gets an empty, unlinked entry, which the renderer is then told
// about like any other.
void GLShaderRegistry::setShader(const std::wstring& name) {
    current = name.empty() ? emptyName : name;
    calls.shaderSelected(shaders[current]);
}

// Works on the selected shader, so setShader has to come first. Locations belong to one program,
// which is why each entry keeps its own map.
void GLShaderRegistry::addShaderUniform(const std::wstring& uniformName) {
    ShaderEntry& shader = shaders[current];
    GLint location = -1;
    if (shader.linked)
        location = calls.uniformLocation(shader.program.get(), toUtf8(uniformName).c_str());
    // Stored even when it is -1, so setShaderUniform recognises the name and GL ignores the value
    // instead of a log line appearing on each call. Adding a name again looks it up afresh.
    shader.uniforms[uniformName] = location;
}

// Only names given to addShaderUniform while this shader was selected are found; the value goes
// straight to GL and is not remembered here.
void GLShaderRegistry::setShaderUniform(const std::wstring& uniformName, float value) {
    ShaderEntry& shader = shaders[current];
    auto found = shader.uniforms.find(uniformName);
    if (found == shader.uniforms.end()) {
        // Location 0 would be some other uniform of the program; set nothing instead.
        LOG(prefix << L"Could not find shader uniform " << uniformName << L" of shader " << current);
        return;
    }
    // Without a program in use (unknown or unlinked shader) GL has nothing to set.
    if (shader.linked)
        calls.setUniform(shader, found->second, value);
}
