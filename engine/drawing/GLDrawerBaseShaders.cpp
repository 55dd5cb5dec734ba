// Shader programs, kept the same way by both renderers: loading with its log lines, the
// registry by name, uniforms by name. Which GL interface makes and runs them (ARB shader
// objects or core OpenGL 2.0) is each renderer's.
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include "drawing/GLApi.h"

#include <utility>

namespace {

// Shader sources and uniform names are wide strings in this class, while the GL-facing calls below
// take narrow ones, so both pass through here first.
std::string toUtf8(const std::wstring& text) {
    std::string utf8;
    UTF8File::wstringToChar(text, utf8, true);
    return utf8;
}

} // namespace

// Returns true once a program object exists, even if compiling or linking failed: buildProgram
// records that in entry.linked, and the uniform methods check it before they ask GL for anything.
// False means shaders are unsupported or no program could be created, and then nothing is
// registered.
bool GLDrawerBase::loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                              const std::wstring& name) {
    // Draws a renderer has held back belong to the state before this call, so they are made before
    // any program changes. The other public shader methods here start the same way.
    finishHeldDraws();
    LOG(prefix << L"Loading shader " << name);
    if (!canLoadShaders()) {
        LOG(prefix << L"System does not support shaders. Shader " << name << L" not loaded.");
        return false;
    }
    ShaderEntry entry;
    if (!buildProgram(vertexSource, fragmentSource, name, true, entry))
        return false;
    // For a name already registered, emplace inserts nothing: the first program stays, the new one
    // is deleted with its handle, and the call still returns true.
    if (!shaders.emplace(name, std::move(entry)).second)
        LOG(prefix << L"Shader " << name << L" already loaded; keeping the first one.");
    LOG(prefix << L"Shader " << name << L" loaded.");
    return true;
}

// Compiles both stages, links them and looks up the built-in uniforms, handing the program over in
// entry. With logged false the same work is done without a log line. The result says only that a
// program was created; entry.linked tells whether it can be used.
bool GLDrawerBase::buildProgram(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                                const std::wstring& name, bool logged, ShaderEntry& entry) {
    // The shader objects are deleted when this returns; attached, they stay with the program.
    GLDynamicHandle stages[2];
    const wchar_t* kinds[2] = {L"Vertex", L"Fragment"};
    const std::wstring* sources[2] = {&vertexSource, &fragmentSource};
    // A failed stage does not end the loop or the build. Linking then fails too, but the info logs
    // of both stages and of the program still get written, which is where the compiler's messages
    // appear.
    for (int i = 0; i < 2; ++i) {
        bool compiled = false;
        stages[i] = compileShader(i == 0, glapi::adaptShaderSource(toUtf8(*sources[i])), compiled);
        if (!compiled && logged)
            LOG(prefix << L"loadShader(); Could not compile " << kinds[i] << L" shader " << name);
    }
    GLDynamicHandle program = createProgram();
    if (!program) {
        if (logged)
            LOG(prefix << L"Could not create shader program for shader " << name);
        return false;
    }
    const bool linked = linkProgram(program.get(), stages[0].get(), stages[1].get());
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
        // Pairs each uniform name with the entry field that receives its location. A renderer
        // leaves a name null when its shaders have no such uniform, and that field keeps its
        // initial value.
        const std::pair<const char*, GLint*> wanted[] = {
            {uniformNames.sampler, &entry.sampler},
            {uniformNames.projection, &entry.projection},
            {uniformNames.modelview, &entry.modelview},
            {uniformNames.colour, &entry.colour},
            {uniformNames.textureExists, &entry.textureExists},
            {uniformNames.useVertexColour, &entry.useVertexColour}};
        for (const auto& [uniform, location] : wanted)
            if (uniform != nullptr)
                *location = uniformLocation(p, uniform);
    }
    // Ownership moves last, since linking, logging and the lookups above all read the local
    // handle, which is empty afterwards.
    entry.program = std::move(program);
    return true;
}

void GLDrawerBase::logInfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (!glVersionAtLeast2() || !infoLogLength(object, isProgram, length))
        return;
    LOG(prefix << L"infologLength = " << length);
    if (length <= 0)
        return;
    std::wstring wide;
    UTF8File::charToWstring(infoLogText(object, isProgram, length).c_str(), wide);
    LOG(prefix << wide);
}

void GLDrawerBase::releaseShader(const std::wstring& name) {
    finishHeldDraws();
    LOG(prefix << L"Releasing shader " << name);
    auto found = shaders.find(name);
    if (found == shaders.end()) {
        LOG(prefix << L"Could not find shader " << name << L" to release.");
        return;
    }
    // The renderer's hook runs while the entry and its program still exist; after the erase the
    // reference would dangle.
    shaderReleasing(found->second);
    shaders.erase(found); // deletes the program
    LOG(prefix << L"Shader " << name << L" released.");
}

void GLDrawerBase::setShader(const std::wstring& name) {
    finishHeldDraws();
    currentShader = name.empty() ? emptyShaderName : name;
    shaderSelected(shaders[currentShader]);
}

// Registers the uniform with the current shader only, so setShader comes first, and a uniform used
// by two shaders is added once under each.
void GLDrawerBase::addShaderUniform(const std::wstring& uniformName) {
    finishHeldDraws();
    ShaderEntry& shader = shaders[currentShader];
    // GL silently ignores a set to location -1, so a uniform that was not found can be stored like
    // any other.
    GLint location = -1;
    if (shader.linked)
        location = uniformLocation(shader.program.get(), toUtf8(uniformName).c_str());
    shader.uniforms[uniformName] = location;
}

void GLDrawerBase::setShaderUniform(const std::wstring& uniformName, float value) {
    finishHeldDraws();
    ShaderEntry& shader = shaders[currentShader];
    auto found = shader.uniforms.find(uniformName);
    if (found == shader.uniforms.end()) {
        // Location 0 would be some other uniform of the program; set nothing instead.
        LOG(prefix << L"Could not find shader uniform " << uniformName << L" of shader " << currentShader);
        return;
    }
    // Without a program in use (unknown or unlinked shader) GL has nothing to set.
    if (shader.linked)
        setUniformOf(shader, found->second, value);
}
