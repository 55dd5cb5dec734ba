// Shaders (through GL_ARB_shader_objects) and feature questions of
// GLImmediateDrawer.
#include "drawing/GLImmediateDrawer.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include <GL/glew.h>

#include <cstdlib>

namespace {

void logInfoLog(GLhandleARB object) {
    if (!GLDrawerBase::glVersionAtLeast2() || glGetObjectParameterivARB == nullptr ||
        glGetInfoLogARB == nullptr)
        return;
    GLint length = 0;
    GL_CHECK(glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length));
    LOG(L"GLImmediateDrawer: infologLength = " << length);
    if (length <= 0)
        return;
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    GL_CHECK(glGetInfoLogARB(object, length, &written, &text[0]));
    text.resize(static_cast<size_t>(written > 0 ? written : 0));
    std::wstring wide;
    UTF8File::charToWstring(text.c_str(), wide);
    LOG(L"GLImmediateDrawer: " << wide);
}

GLShaderObject compileShader(GLenum type, const std::wstring& source, const wchar_t* kind,
                             const std::wstring& name) {
    std::string utf8;
    UTF8File::wstringToChar(source, utf8, true);
    GLShaderObject shader(glCreateShaderObjectARB(type));
    const GLcharARB* text = utf8.c_str();
    GL_CHECK(glShaderSourceARB(shader.get(), 1, &text, nullptr));
    GL_CHECK(glCompileShaderARB(shader.get()));
    GLint compiled = 0;
    GL_CHECK(glGetObjectParameterivARB(shader.get(), GL_OBJECT_COMPILE_STATUS_ARB, &compiled));
    if (!compiled)
        LOG(L"GLImmediateDrawer: loadShader(); Could not compile " << kind << L" shader " << name);
    return shader;
}

} // namespace

bool GLImmediateDrawer::shadersAvailable() const {
    return glUniform1iARB != nullptr;
}

bool GLImmediateDrawer::canSupport(DrawerFeature feature) {
    switch (feature) {
    case DrawerFeature::Shaders: {
        const bool answer = shadersAvailable();
        LOG(L"GLImmediateDrawer: canSupport(Shaders): " << yesNo(answer));
        return answer;
    }
    case DrawerFeature::FrameBuffer:
        LOG(L"GLImmediateDrawer: canSupport(FrameBuffer): " << yesNo(true));
        return true;
    case DrawerFeature::VertexArrayObjects:
        LOG(L"GLImmediateDrawer: canSupport(VertexArrayObjects): " << yesNo(true));
        return true;
    }
    return false;
}

bool GLImmediateDrawer::loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                                   const std::wstring& name) {
    LOG(L"GLImmediateDrawer: Loading shader " << name);
    // Every ARB entry point used below comes with the extension; the one canSupport asks
    // about stands for all of them.
    if (!shadersAvailable() || glCreateShaderObjectARB == nullptr || glCreateProgramObjectARB == nullptr) {
        LOG(L"GLImmediateDrawer: System does not support shaders. Shader " << name << L" not loaded.");
        return false;
    }

    // The shader objects are deleted when this returns; attached, they stay with the program.
    GLShaderObject vertexShader = compileShader(GL_VERTEX_SHADER_ARB, vertexSource, L"Vertex", name);
    GLShaderObject fragmentShader = compileShader(GL_FRAGMENT_SHADER_ARB, fragmentSource, L"Fragment", name);

    GLShaderObject program(glCreateProgramObjectARB());
    if (!program) {
        LOG(L"GLImmediateDrawer: Could not create shader program for shader " << name);
        return false;
    }
    GL_CHECK(glAttachObjectARB(program.get(), vertexShader.get()));
    GL_CHECK(glAttachObjectARB(program.get(), fragmentShader.get()));
    GL_CHECK(glLinkProgramARB(program.get()));
    GLint linked = 0;
    GL_CHECK(glGetObjectParameterivARB(program.get(), GL_OBJECT_LINK_STATUS_ARB, &linked));
    if (!linked)
        LOG(L"GLImmediateDrawer: loadShader(); Could not link shader " << name);

    LOG(L"GLImmediateDrawer: Vertex shader infolog for " << name);
    logInfoLog(vertexShader.get());
    LOG(L"GLImmediateDrawer: Fragment shader infolog for " << name);
    logInfoLog(fragmentShader.get());
    LOG(L"GLImmediateDrawer: Shader program infolog for " << name);
    logInfoLog(program.get());

    ShaderEntry entry;
    entry.linked = linked != 0;
    // An unlinked program has no uniforms; asking would only raise a GL error.
    if (linked)
        GL_CHECK(entry.baseLocation = glGetUniformLocationARB(program.get(), "base"));
    entry.program = std::move(program);
    if (!shaders.emplace(name, std::move(entry)).second)
        LOG(L"GLImmediateDrawer: Shader " << name << L" already loaded; keeping the first one.");
    LOG(L"GLImmediateDrawer: Shader " << name << L" loaded.");
    return true;
}

void GLImmediateDrawer::releaseShader(const std::wstring& name) {
    LOG(L"GLImmediateDrawer: Releasing shader " << name);
    auto found = shaders.find(name);
    if (found == shaders.end()) {
        LOG(L"GLImmediateDrawer: Could not find shader " << name << L" to release.");
        return;
    }
    shaders.erase(found); // deletes the program
    LOG(L"GLImmediateDrawer: Shader " << name << L" released.");
}

void GLImmediateDrawer::setShader(const std::wstring& name) {
    currentShader = name;
    const ShaderEntry& shader = shaders[name];
    // A program that failed to link (logged when it was loaded) would be refused by GL;
    // draw with the fixed-function pipeline instead.
    const GLuint program = shader.linked ? shader.program.get() : 0;
    if (glUseProgramObjectARB != nullptr)
        GL_CHECK(glUseProgramObjectARB(program));
}

void GLImmediateDrawer::addShaderUniform(const std::wstring& uniformName) {
    ShaderEntry& shader = shaders[currentShader];
    GLint location = -1;
    if (shader.linked && glGetUniformLocationARB != nullptr) {
        std::string utf8;
        UTF8File::wstringToChar(uniformName, utf8, true);
        GL_CHECK(location = glGetUniformLocationARB(shader.program.get(), utf8.c_str()));
    }
    shader.uniforms[uniformName] = location;
}

void GLImmediateDrawer::setShaderUniform(const std::wstring& uniformName, float value) {
    ShaderEntry& shader = shaders[currentShader];
    auto found = shader.uniforms.find(uniformName);
    if (found == shader.uniforms.end()) {
        // Location 0 would be some other uniform of the program; set nothing instead.
        LOG(L"GLImmediateDrawer: Could not find shader uniform " << uniformName << L" of shader "
                                                                 << currentShader);
        return;
    }
    // Without a program in use (unknown or unlinked shader) GL has nothing to set.
    if (shader.linked && glUniform1fARB != nullptr)
        GL_CHECK(glUniform1fARB(found->second, value));
}

void GLImmediateDrawer::pointShaderAtUnitZero() {
    if (currentShader.empty() || !shadersAvailable())
        return;
    const ShaderEntry& shader = shaders[currentShader];
    if (shader.linked)
        GL_CHECK(glUniform1iARB(shader.baseLocation, 0));
}
