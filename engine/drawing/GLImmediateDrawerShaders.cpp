// Shaders through GL_ARB_shader_objects, and the feature questions, of GLImmediateDrawer.
#include "drawing/GLImmediateDrawer.h"

#include "drawing/GLApi.h"
#include "drawing/GLLegacyObjects.h"

namespace {

// Shader and program objects of the ARB interface share one delete call.
void deleteObject(GLuint name) {
    // Going through the traits keeps their null check: without the ARB delete entry point the name
    // is simply dropped and no GL call is made.
    GLShaderObjectTraits::destroy(name);
}

} // namespace

// Uses one entry point as the sign of the whole extension. GLEW fills the pointer in when it
// starts, so the answer is false before that.
bool GLARBShaderCalls::available() {
    return glUniform1iARB != nullptr;
}

bool GLImmediateDrawer::featureSupported(DrawerFeature feature) {
    switch (feature) {
    case DrawerFeature::Shaders:
        // Asked of the context on each call, unlike the two features below, whose answer is fixed.
        return GLARBShaderCalls::available();
    case DrawerFeature::FrameBuffer:
    case DrawerFeature::VertexArrayObjects:
        return true;
    }
    return false;
}

bool GLARBShaderCalls::canLoadShaders() const {
    // Every ARB entry point used below comes with the extension; the one canSupport asks
    // about stands for all of them.
    return available() && glCreateShaderObjectARB != nullptr && glCreateProgramObjectARB != nullptr;
}

// The shader object is returned even when compilation fails, so the caller can still read its info
// log; success is reported only through compiled. The returned handle owns the object and deletes
// it through deleteObject.
GLDynamicHandle GLARBShaderCalls::compileShader(bool vertex, const std::string& source, bool& compiled) {
    GLDynamicHandle shader(glCreateShaderObjectARB(vertex ? GL_VERTEX_SHADER_ARB : GL_FRAGMENT_SHADER_ARB),
                           deleteObject);
    // GL copies the source during the call, so the pointer need not outlive it. The null length
    // array makes GL read up to the terminating zero.
    const GLcharARB* text = source.c_str();
    GL_CHECK(glShaderSourceARB(shader.get(), 1, &text, nullptr));
    GL_CHECK(glCompileShaderARB(shader.get()));
    GLint status = 0;
    GL_CHECK(glGetObjectParameterivARB(shader.get(), GL_OBJECT_COMPILE_STATUS_ARB, &status));
    compiled = status != 0;
    return shader;
}

GLDynamicHandle GLARBShaderCalls::createProgram() {
    return GLDynamicHandle(glCreateProgramObjectARB(), deleteObject);
}

// Both shaders must stay alive until this returns; after that the attachment keeps them. A shader
// that did not compile makes the link fail, so the result covers compile errors too.
bool GLARBShaderCalls::linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) {
    GL_CHECK(glAttachObjectARB(program, vertexShader));
    GL_CHECK(glAttachObjectARB(program, fragmentShader));
    GL_CHECK(glLinkProgramARB(program));
    GLint linked = 0;
    GL_CHECK(glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked));
    return linked != 0;
}

// The unnamed flag is not needed here, because the ARB interface asks shaders and programs through
// the same call. On false, length is left as it was.
bool GLARBShaderCalls::infoLogLength(GLuint object, bool, GLint& length) {
    if (glGetObjectParameterivARB == nullptr || glGetInfoLogARB == nullptr)
        return false;
    GL_CHECK(glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length));
    return true;
}

std::string GLARBShaderCalls::infoLogText(GLuint object, bool, GLint length) {
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    GL_CHECK(glGetInfoLogARB(object, length, &written, &text[0]));
    // The reported length counts the terminating zero but written does not, so a log of "ok" has
    // length 3, written 2, and is cut to two characters here.
    text.resize(static_cast<size_t>(written > 0 ? written : 0));
    return text;
}

GLint GLARBShaderCalls::uniformLocation(GLuint program, const char* name) {
    // Stays -1 when the entry point is null; GL silently ignores a uniform set at -1.
    GLint location = -1;
    if (glGetUniformLocationARB != nullptr)
        GL_CHECK(location = glGetUniformLocationARB(program, name));
    return location;
}

void GLARBShaderCalls::shaderSelected(ShaderEntry& entry) {
    // A program that failed to link (logged when it was loaded) would be refused by GL;
    // draw with the fixed-function pipeline instead.
    const GLuint program = entry.linked ? entry.program.get() : 0;
    if (glUseProgramObjectARB != nullptr)
        GL_CHECK(glUseProgramObjectARB(program));
}

// GL applies the value to the program in use, so shaderSelected must have run for this entry
// first.
void GLARBShaderCalls::setUniform(ShaderEntry&, GLint location, float value) {
    if (glUniform1fARB != nullptr)
        GL_CHECK(glUniform1fARB(location, value));
}

// The empty name stands for fixed-function drawing, which has no sampler to set. Otherwise the
// selected program must already be in use, since the uniform call names no program.
void GLImmediateDrawer::pointShaderAtUnitZero() {
    if (shaders.currentName().empty() || !GLARBShaderCalls::available())
        return;
    const ShaderEntry& shader = shaders.currentEntry();
    if (shader.linked)
        GL_CHECK(glUniform1iARB(shader.sampler, 0));
}
