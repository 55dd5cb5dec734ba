// The shader renderer's programs: core OpenGL 2.0 shader objects, the lean programs, and the
// uniforms and matrices the drawing operations feed them.
#include "drawing/GLESPrograms.h"

#include "drawing/GLApi.h"

// The built-in programs, kept as they were first written: statements separated by tabs
// after a version line of its own. The "xom" names are what the drawing operations feed.
const wchar_t* const GLESPrograms::defaultVertexShader =
    L"\t#version 120\n"
    L"\tattribute vec4 xomVertexPosition;"
    L"\tattribute vec4 xomVertexColour;"
    L"\tuniform mat4x4 xomProjectionMatrix;"
    L"\tuniform mat4x4 xomModelviewMatrix;"
    L"\tattribute vec2 xomBaseTexCoords;"
    L"\tattribute vec2 xomSecondTexCoords;"
    L"\tvarying vec2 xomFragBaseTexCoords;"
    L"\tvarying vec2 xomFragSecondTexCoords;"
    L"\tvarying vec4 xomFragVertexColour;"
    L"\tvoid main()"
    L"\t{"
    L"\txomFragBaseTexCoords = xomBaseTexCoords;"
    L"\txomFragSecondTexCoords = xomSecondTexCoords;"
    L"\txomFragVertexColour = xomVertexColour;"
    L"\tgl_Position = xomModelviewMatrix * xomVertexPosition * xomProjectionMatrix;"
    L"\t}";

// Both switches are floats used as mix weights. xomUseVertexColour picks the uniform colour at 0
// and the vertex colour at 1; xomTextureExists then leaves that colour alone at 0 or multiplies it
// by the texel at 1. The uniform colour arrives premultiplied by alpha.
const wchar_t* const GLESPrograms::defaultFragmentShader =
    L"\t#version 120\n"
    L"\tuniform vec4 xomColour;"
    L"\tuniform sampler2D xomBaseTexture;"
    L"\tuniform sampler2D xomSecondTexture;"
    L"\tuniform float xomTextureExists;"
    L"\tuniform float xomUseVertexColour;"
    L"\tvarying vec2 xomFragBaseTexCoords;"
    L"\tvarying vec2 xomFragSecondTexCoords;"
    L"\tvarying vec4 xomFragVertexColour;"
    L"\tvoid main()"
    L"\t{"
    L"\tvec4 b = texture2D(xomBaseTexture, xomFragBaseTexCoords);"
    L"\tvec4 s = texture2D(xomSecondTexture, xomFragSecondTexCoords);"
    L"\tvec4 col = mix(xomColour, xomFragVertexColour, xomUseVertexColour);"
    L"\tgl_FragColor = mix(col, col * b, xomTextureExists);"
    L"\t}";

// The built-in shader's result for the two draws that are most of every frame, with
// nothing else: a textured quad in one colour (the built-in program with texture and no
// vertex colours) and a fill in one colour (no texture, no vertex colours).
namespace {
// The product runs left to right: modelview times position, then that vector times the projection.
// A vector on the left of a matrix multiplies by its transpose, which suits a projection stored
// row by row and uploaded untransposed. Swapping the order here would need the upload changed too.
const wchar_t* const leanVertexShader =
    L"#version 120\n"
    L"attribute vec4 xomVertexPosition; attribute vec2 xomBaseTexCoords;"
    L" uniform mat4x4 xomProjectionMatrix; uniform mat4x4 xomModelviewMatrix;"
    L" varying vec2 xomFragBaseTexCoords;"
    L" void main() { xomFragBaseTexCoords = xomBaseTexCoords;"
    L" gl_Position = xomModelviewMatrix * xomVertexPosition * xomProjectionMatrix; }";
// Equals the built-in result at xomTextureExists 1 and xomUseVertexColour 0, the values activate
// sets.
const wchar_t* const leanTexturedFragmentShader =
    L"#version 120\n"
    L"uniform vec4 xomColour; uniform sampler2D xomBaseTexture; varying vec2 xomFragBaseTexCoords;"
    L" void main() { gl_FragColor = xomColour * texture2D(xomBaseTexture, xomFragBaseTexCoords); }";
// Equals the built-in result with both switches at 0. It shares the textured program's vertex
// shader and simply does not read the texture coordinates.
const wchar_t* const leanFillFragmentShader =
    L"#version 120\n"
    L"uniform vec4 xomColour; void main() { gl_FragColor = xomColour; }";
// Gradients: the built-in program's colour, mixed the same way by the same uniform so the
// rounding is the same, without the two texture reads an untextured fill throws away. A
// whole-screen gradient (the deep sea) was most of a frame's cost on a software rasteriser.
const wchar_t* const leanGradientVertexShader =
    L"#version 120\n"
    L"attribute vec4 xomVertexPosition; attribute vec4 xomVertexColour;"
    L" uniform mat4x4 xomProjectionMatrix; uniform mat4x4 xomModelviewMatrix;"
    L" varying vec4 xomFragVertexColour;"
    L" void main() { xomFragVertexColour = xomVertexColour;"
    L" gl_Position = xomModelviewMatrix * xomVertexPosition * xomProjectionMatrix; }";
// activate leaves xomUseVertexColour at 0, so vertex colours show only after
// setUseVertexColour(true) has been called with this program in use.
const wchar_t* const leanGradientFragmentShader =
    L"#version 120\n"
    L"uniform vec4 xomColour; uniform float xomUseVertexColour; varying vec4 xomFragVertexColour;"
    L" void main() { gl_FragColor = mix(xomColour, xomFragVertexColour, xomUseVertexColour); }";
} // namespace

// These spellings must match the shader sources. A lean program lacks some of them; OpenGL gives
// such a uniform location -1 and silently ignores writes to it, so activate can treat every
// program alike.
UniformNames GLESPrograms::uniformNames() {
    UniformNames names;
    names.sampler = "xomBaseTexture";
    names.projection = "xomProjectionMatrix";
    names.modelview = "xomModelviewMatrix";
    names.colour = "xomColour";
    names.textureExists = "xomTextureExists";
    names.useVertexColour = "xomUseVertexColour";
    return names;
}

void GLESPrograms::buildLeanPrograms(GLShaderRegistry& registry) {
    registry.buildProgram(leanVertexShader, leanTexturedFragmentShader, L"lean textured", false,
                          leanTextured);
    registry.buildProgram(leanVertexShader, leanFillFragmentShader, L"lean fill", false, leanFill);
    registry.buildProgram(leanGradientVertexShader, leanGradientFragmentShader, L"lean gradient", false,
                          leanGradient);
}

// ---------------------------------------------------------------------------------------
// Shaders: the core OpenGL 2.0 interface

namespace {

void deleteShader(GLuint name) {
    GLCoreShaderTraits::destroy(name);
}

void deleteProgram(GLuint name) {
    GLCoreProgramTraits::destroy(name);
}

} // namespace

bool GLESPrograms::canLoadShaders() const {
    return GLShaderRegistry::glVersionAtLeast2() && glapi::available(glCreateShader) &&
           glapi::available(glCreateProgram);
}

// The handle owns the shader from the start and is returned even when compilation fails, so the
// caller can still read its log; `compiled` carries the outcome. Status starts at 0, so a query
// that writes nothing counts as failure.
GLDynamicHandle GLESPrograms::compileShader(bool vertex, const std::string& source, bool& compiled) {
    GLDynamicHandle shader(glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER), deleteShader);
    const GLchar* text = source.c_str();
    GL_CHECK(glShaderSource(shader.get(), 1, &text, nullptr));
    GL_CHECK(glCompileShader(shader.get()));
    GLint status = 0;
    GL_CHECK(glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &status));
    compiled = status != 0;
    return shader;
}

GLDynamicHandle GLESPrograms::createProgram() {
    return GLDynamicHandle(GLCoreProgramTraits::create(), deleteProgram);
}

// Attribute locations take effect only at linking, so the bindings must come before glLinkProgram.
// Fixed slots let the same vertex arrays serve different programs; binding a name that a shader
// does not declare is harmless.
bool GLESPrograms::linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) {
    GL_CHECK(glAttachShader(program, vertexShader));
    GL_CHECK(glAttachShader(program, fragmentShader));
    GL_CHECK(glBindAttribLocation(program, PositionAttribute, "xomVertexPosition"));
    GL_CHECK(glBindAttribLocation(program, TexCoordAttribute, "xomBaseTexCoords"));
    GL_CHECK(glBindAttribLocation(program, ColourAttribute, "xomVertexColour"));
    GL_CHECK(glLinkProgram(program));
    GLint linked = 0;
    GL_CHECK(glGetProgramiv(program, GL_LINK_STATUS, &linked));
    return linked != 0;
}

bool GLESPrograms::infoLogLength(GLuint object, bool isProgram, GLint& length) {
    if (isProgram)
        GL_CHECK(glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length));
    else
        GL_CHECK(glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length));
    return true;
}

// `length` must not be negative and includes the terminating null, while `written` leaves it out.
// A 12-character log has length 13 and written 12, and the resize drops the extra character. If
// nothing is written the result is empty.
std::string GLESPrograms::infoLogText(GLuint object, bool isProgram, GLint length) {
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (isProgram)
        GL_CHECK(glGetProgramInfoLog(object, length, &written, &text[0]));
    else
        GL_CHECK(glGetShaderInfoLog(object, length, &written, &text[0]));
    text.resize(static_cast<size_t>(written > 0 ? written : 0));
    return text;
}

GLint GLESPrograms::uniformLocation(GLuint program, const char* name) {
    GLint location = -1;
    GL_CHECK(location = glGetUniformLocation(program, name));
    return location;
}

// `current` is the selected program; `active` is the one last put in use, which may differ. Both
// pointers are dropped here, since a later entry at the same address would otherwise match in
// activate and be skipped.
void GLESPrograms::shaderReleasing(ShaderEntry& entry) {
    if (active == &entry)
        active = nullptr;
    if (current == &entry) {
        current = nullptr;
        if (glapi::available(glUseProgram))
            GL_CHECK(glUseProgram(0));
    }
}

void GLESPrograms::shaderSelected(ShaderEntry& entry) {
    current = &entry;
    // A program newly in use knows neither matrix; activate gives it both, and the state
    // the drawing operations expect between draws.
    active = nullptr;
    activate(current);
}

// glUniform writes to the program in use, so the entry is activated first in case another program
// was drawing. A value for an entry that is not current is dropped, not kept for later.
void GLESPrograms::setUniform(ShaderEntry& entry, GLint location, float value) {
    if (current == &entry) {
        activate(&entry);
        GL_CHECK(glUniform1f(location, value));
    }
}

// Switches programs only on a change. A null or unlinked entry puts program 0 in use but is still
// remembered, so repeating it returns early.
void GLESPrograms::activate(ShaderEntry* program) {
    if (program == active)
        return;
    active = program;
    const bool linked = program != nullptr && program->linked;
    if (glapi::available(glUseProgram))
        GL_CHECK(glUseProgram(linked ? program->program.get() : 0));
    if (!linked)
        return;
    // Uniforms belong to each program, and the matrices may have changed while another was in use,
    // so both are sent again, after glUseProgram.
    uploadProjection();
    uploadModelview();
    GL_CHECK(glUniform1i(program->sampler, 0));
    GL_CHECK(glUniform1f(program->textureExists, 1.0f));
    GL_CHECK(glUniform1f(program->useVertexColour, 0.0f));
    textureExists = true;
}

// Reports the selected program, even while a different one is active for drawing.
GLuint GLESPrograms::currentProgram() const {
    return current != nullptr && current->linked ? current->program.get() : 0;
}

void GLESPrograms::uploadProjection() {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniformMatrix4fv(shader->projection, 1, GL_FALSE, projection.data()));
}

void GLESPrograms::uploadModelview() {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniformMatrix4fv(shader->modelview, 1, GL_FALSE, modelview.data()));
}

// Premultiplies: colour (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0, 0.5).
// GLESHeldDraws::make computes the same product, so held draws and direct ones agree.
void GLESPrograms::setColourUniform(const ThreeFloats& colour, float alpha) {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform4f(shader->colour, colour.x * alpha, colour.y * alpha, colour.z * alpha, alpha));
}

void GLESPrograms::setTextureExists(bool exists) {
    textureExists = exists;
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform1f(shader->textureExists, exists ? 1.0f : 0.0f));
}

// Unlike textureExists, no copy is kept. activate resets this to 0 only when the program changes,
// so a caller that turns it on must turn it off again.
void GLESPrograms::setUseVertexColour(bool use) {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform1f(shader->useVertexColour, use ? 1.0f : 0.0f));
}

// Takes z as 0 and skips the divide by w, which holds for an orthographic projection and flat
// transforms. It reads the stack's top even if not yet uploaded.
void GLESPrograms::toWindow(float x, float y, const GLPixelRect& viewport, float& windowX,
                            float& windowY) const {
    const float* m = modelview.data();
    const float* p = projection.data(); // row by row
    // The modelview is stored column by column, so its translation is in m[12] and m[13]; the
    // projection's is in p[3] and p[7].
    const float modelX = m[0] * x + m[4] * y + m[12];
    const float modelY = m[1] * x + m[5] * y + m[13];
    const float ndcX = p[0] * modelX + p[1] * modelY + p[3];
    const float ndcY = p[4] * modelX + p[5] * modelY + p[7];
    // Maps -1..1 onto the viewport: with x 0 and width 800, ndcX 0.5 gives 1.5 * 0.5 * 800 = 600.
    windowX = static_cast<float>(viewport.x) + (ndcX + 1.0f) * 0.5f * static_cast<float>(viewport.width);
    windowY = static_cast<float>(viewport.y) + (ndcY + 1.0f) * 0.5f * static_cast<float>(viewport.height);
}

// ---------------------------------------------------------------------------------------
// Matrices: the drawer's own stacks, uploaded to the program in use

void GLESPrograms::push() {
    modelview.push();
}

void GLESPrograms::pop() {
    modelview.pop();
    uploadModelview();
}

void GLESPrograms::loadIdentity() {
    modelview.loadIdentity();
    uploadModelview();
}

// Changes only the stack, as scale and rotate do, so several steps can share one upload.
void GLESPrograms::translate(float x, float y) {
    modelview.translate(x, y, 0.0f);
}

void GLESPrograms::scale(float x, float y, float z) {
    modelview.scale(x, y, z);
}

void GLESPrograms::rotate(float angle) {
    // The matrix stack turns the other way round to GL; negated, positive stays clockwise.
    modelview.rotate(-angle, 0.0f, 0.0f, 1.0f);
}

// Call after translate, scale or rotate and before drawing with the program already in use, or it
// draws with the old matrix.
void GLESPrograms::changed() {
    uploadModelview();
}

// A HeldDraw stores its modelview but no projection, so pieces already held must be drawn before
// this call or they would land under the new projection.
void GLESPrograms::setProjection(float left, float right, float bottom, float top) {
    projection.loadOrtho(left, right, bottom, top);
    uploadProjection();
}
