#include "drawing/GLESDrawer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

const std::wstring GLESDrawer::defaultShaderName = L"-default-shader-";

// The built-in programs, kept as they were first written: statements separated by tabs
// after a version line of its own. The "xom" names are what the drawing operations feed.
const wchar_t* const GLESDrawer::defaultVertexShader =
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

const wchar_t* const GLESDrawer::defaultFragmentShader =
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
const wchar_t* const leanVertexShader =
    L"#version 120\n"
    L"attribute vec4 xomVertexPosition; attribute vec2 xomBaseTexCoords;"
    L" uniform mat4x4 xomProjectionMatrix; uniform mat4x4 xomModelviewMatrix;"
    L" varying vec2 xomFragBaseTexCoords;"
    L" void main() { xomFragBaseTexCoords = xomBaseTexCoords;"
    L" gl_Position = xomModelviewMatrix * xomVertexPosition * xomProjectionMatrix; }";
const wchar_t* const leanTexturedFragmentShader =
    L"#version 120\n"
    L"uniform vec4 xomColour; uniform sampler2D xomBaseTexture; varying vec2 xomFragBaseTexCoords;"
    L" void main() { gl_FragColor = xomColour * texture2D(xomBaseTexture, xomFragBaseTexCoords); }";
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
const wchar_t* const leanGradientFragmentShader =
    L"#version 120\n"
    L"uniform vec4 xomColour; uniform float xomUseVertexColour; varying vec4 xomFragVertexColour;"
    L" void main() { gl_FragColor = mix(xomColour, xomFragVertexColour, xomUseVertexColour); }";
} // namespace

namespace {

// GLEW is started at most once per process by this renderer: the factory's support test,
// init and canSupport all share the one start.
bool glewStarted = false;

const float unitQuad[8] = {0, 0, 0, 1, 1, 0, 1, 1};

bool vertexArraysAvailable() {
    return glewStarted && glapi::hasVertexArrays();
}

} // namespace

GLESDrawer::GLESDrawer() : GLDrawerBase(L"GLESDrawer: ") {
    // The empty name has no program; setShader sends it to the built-in one.
    emptyShaderName = defaultShaderName;
    uniformNames.sampler = "xomBaseTexture";
    uniformNames.projection = "xomProjectionMatrix";
    uniformNames.modelview = "xomModelviewMatrix";
    uniformNames.colour = "xomColour";
    uniformNames.textureExists = "xomTextureExists";
    uniformNames.useVertexColour = "xomUseVertexColour";
}

GLESDrawer::~GLESDrawer() {
    textCache.clear();
}

bool GLESDrawer::startGlewOnce() {
    if (!glewStarted)
        glewStarted = startGlew(L"GLESDrawer: ");
    return glewStarted;
}

bool GLESDrawer::isSupported() {
    if (!startGlewOnce())
        return false;
    return glVersionAtLeast2() && glapi::hasVertexArrays();
}

bool GLESDrawer::featureSupported(DrawerFeature feature) {
    startGlewOnce();
    switch (feature) {
    case DrawerFeature::Shaders:
    case DrawerFeature::FrameBuffer:
        return glVersionAtLeast2();
    case DrawerFeature::VertexArrayObjects:
        return glewStarted && glapi::hasVertexArrays();
    }
    return false;
}

void GLESDrawer::initGlew() {
    startGlewOnce();
}

void GLESDrawer::initPipeline() {
    LOG(L"GLESDrawer: Loading default shader.");
    if (loadShader(defaultVertexShader, defaultFragmentShader, defaultShaderName)) {
        LOG(L"GLESDrawer: Default shader loaded.");
        setShader(defaultShaderName);
        buildProgram(leanVertexShader, leanTexturedFragmentShader, L"lean textured", false, leanTextured);
        buildProgram(leanVertexShader, leanFillFragmentShader, L"lean fill", false, leanFill);
        buildProgram(leanGradientVertexShader, leanGradientFragmentShader, L"lean gradient", false,
                     leanGradient);
    } else {
        LOG(L"GLESDrawer: Could not load default shader. Will not be able to draw anything :(");
    }

    if (vertexArraysAvailable()) {
        createUnitQuadArrays();
        createConnectedLineArray();
    }
    // The core frame-buffer objects of OpenGL 2.0 and later.
    if (canSupport(DrawerFeature::FrameBuffer))
        createFrameBuffer({glGenFramebuffers, glBindFramebuffer, GLCoreFramebufferTraits::destroy,
                           glGenRenderbuffers, glBindRenderbuffer, GLCoreRenderbufferTraits::destroy,
                           glRenderbufferStorage, glFramebufferRenderbuffer, glFramebufferTexture2D,
                           glCheckFramebufferStatus});

    resetViewport(); // the viewport the fit chose, remembered; and the projection
}

void GLESDrawer::initFinished() {
    warmUpRasteriser();
}

void GLESDrawer::warmUpRasteriser() {
    // A software rasteriser compiles its code for each kind of draw the first time it meets
    // one: on a slow machine tens of milliseconds a kind, which froze the loading screen's
    // spinning grid for a frame or two. Each common kind is drawn once here, before the first
    // frame: fills and pictures, blended and not, clamped and repeating. The first
    // beginFrame clears what this leaves.
    if (!quadArray || !leanFill.linked || !leanTextured.linked)
        return;
    beginFrame();
    untouched = false;
    // Drawn at once: held back, they would all come out blended at the end.
    holdDraws = false;
    const ThreeFloats grey(0.5f, 0.5f, 0.5f);
    const TwoFloats corner(0.0f, 0.0f);
    const TwoFloats one(1.0f, 1.0f);
    fillRect(corner, TwoFloats(2.0f, 2.0f), grey, 1.0f);
    fillRect(corner, TwoFloats(2.0f, 2.0f), grey, 0.5f);
    drawImage(defaultLineImageName, corner, one, grey, 0.5f);
    GL_CHECK(glDisable(GL_BLEND));
    drawImage(defaultLineImageName, corner, one, grey, 1.0f);
    GL_CHECK(glEnable(GL_BLEND));
    drawTiledImage(defaultLineImageName, corner, TwoFloats(2.0f, 2.0f), corner, TwoFloats(2.0f, 1.0f), grey,
                   0.5f);
    fillGradientRect(corner, TwoFloats(2.0f, 2.0f), grey, grey, 1.0f, 1.0f);
    fillGradientRect(corner, TwoFloats(2.0f, 2.0f), grey, grey, 1.0f, 0.5f);
    GL_CHECK(glFinish());
    holdDraws = true;
    beginFrame();
    // Back to the state init leaves: the selected program in use.
    activate(current);
}

void GLESDrawer::createUnitQuadArrays() {
    // fillRect and fillGradientRect: unit square, colours streamed per gradient.
    quadArray = GLVertexArray::create();
    bindVertexArray(quadArray.get());
    quadPositions = GLBuffer::create();
    bindArrayBuffer(quadPositions.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(unitQuad), unitQuad, GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(PositionAttribute));
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    const float black[16] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    quadColours = GLBuffer::create();
    bindArrayBuffer(quadColours.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(black), black, GL_STREAM_DRAW));
    GL_CHECK(glEnableVertexAttribArray(ColourAttribute));
    GL_CHECK(glVertexAttribPointer(ColourAttribute, 4, GL_FLOAT, GL_FALSE, 0, nullptr));
    LOG(L"GLESDrawer: fillRect() VAO initialised.");

    // drawSubImage and drawTiledImage: unit square, texture coordinates streamed per draw.
    subArray = GLVertexArray::create();
    bindVertexArray(subArray.get());
    subPositions = GLBuffer::create();
    bindArrayBuffer(subPositions.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(unitQuad), unitQuad, GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(PositionAttribute));
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    subTexCoords = GLBuffer::create();
    bindArrayBuffer(subTexCoords.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(unitQuad), unitQuad, GL_STREAM_DRAW));
    GL_CHECK(glEnableVertexAttribArray(TexCoordAttribute));
    GL_CHECK(glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    LOG(L"GLESDrawer: drawSubImage()/drawTiledImage() VAO initialised.");
}

void GLESDrawer::createConnectedLineArray() {
    const size_t points = 64;
    lineFloats.assign(points * 2 * 6, 0.0f);
    for (size_t v = 0; v < points * 2; ++v) {
        float* f = &lineFloats[v * 6];
        f[2] = 1.0f; // red at half alpha until a line is drawn
        f[5] = 0.5f;
    }
    lineArray = GLVertexArray::create();
    bindVertexArray(lineArray.get());
    lineVertices = GLBuffer::create();
    bindArrayBuffer(lineVertices.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineFloats.size() * sizeof(float)),
                          lineFloats.data(), GL_STREAM_DRAW));
    GL_CHECK(glEnableVertexAttribArray(PositionAttribute));
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 24, nullptr));
    GL_CHECK(glEnableVertexAttribArray(ColourAttribute));
    GL_CHECK(glVertexAttribPointer(ColourAttribute, 4, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(8)));
    lineTexCoords = GLBuffer::create();
    fillLineTexCoords(points);
    LOG(L"GLESDrawer: Connected line VAO initialised.");
}

void GLESDrawer::fillLineTexCoords(size_t points) {
    // Per pair of points (0, 0), (1, 0), (0, 1), (1, 1): the texture runs across the strip
    // and steps along it once per point.
    std::vector<float> texCoords;
    texCoords.reserve(points * 4);
    for (size_t i = 0; i < points; ++i) {
        const float t = (i % 2 == 0) ? 0.0f : 1.0f;
        texCoords.insert(texCoords.end(), {0.0f, t, 1.0f, t});
    }
    bindVertexArray(lineArray.get());
    bindArrayBuffer(lineTexCoords.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(texCoords.size() * sizeof(float)),
                          texCoords.data(), GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(TexCoordAttribute));
    GL_CHECK(glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    linePoints = points;
}

// ---------------------------------------------------------------------------------------
// Per-image geometry

std::wstring GLESDrawer::noPixelsText(const std::wstring& name, bool atlas) const {
    return (atlas ? L"Could not load image << " : L"Could not load image ") + name + L" No data passed in!";
}

bool GLESDrawer::makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                                   GLuint& vertexBuffer) {
    if (!vertexArraysAvailable() || quads.empty())
        return false;
    // x, y, s, t per vertex; the strip (0, 0), (0, h), (w, 0), (w, h).
    std::vector<float> vertices;
    vertices.reserve(quads.size() * 16);
    for (const ImageEntry& q : quads) {
        const float s0 = q.texX, t0 = q.texY, s1 = q.texX + q.texWidth, t1 = q.texY + q.texHeight;
        vertices.insert(vertices.end(), {0.0f, 0.0f, s0, t0, 0.0f, q.height, s0, t1, q.width, 0.0f, s1, t0,
                                         q.width, q.height, s1, t1});
    }
    GLVertexArray array;
    GLBuffer buffer;
    if (!makeStaticVertexArray(vertices, array, buffer))
        return false;
    vertexArray = array.get();
    vertexBuffer = buffer.get();
    imageArrays[vertexArray] = std::move(array);
    imageBuffers[vertexBuffer] = std::move(buffer);
    return true;
}

bool GLESDrawer::makeStaticVertexArray(const std::vector<float>& vertices, GLVertexArray& array,
                                       GLBuffer& buffer) {
    array = GLVertexArray::create();
    buffer = GLBuffer::create();
    if (!array || !buffer)
        return false;
    bindVertexArray(array.get());
    bindArrayBuffer(buffer.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                          vertices.data(), GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(PositionAttribute));
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 16, nullptr));
    GL_CHECK(glEnableVertexAttribArray(TexCoordAttribute));
    GL_CHECK(glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8)));
    return true;
}

void GLESDrawer::releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) {
    // GL hands deleted names out again; the caches must not skip binding a new object.
    if (vertexArray == boundVertexArray)
        boundVertexArray = 0;
    if (vertexBuffer == boundArrayBuffer)
        boundArrayBuffer = 0;
    imageArrays.erase(vertexArray);
    imageBuffers.erase(vertexBuffer);
}

void GLESDrawer::textureDeleted(GLuint texture) {
    // The name may come back for a new texture, which clamps until drawn tiled.
    repeatingTextures.erase(texture);
    // A cached text drawing with a texture that is gone (its font was released) would draw
    // with whatever gets that name next; it is laid out again from its vector instead.
    for (auto it = textCache.begin(); it != textCache.end();) {
        bool usesTexture = false;
        for (const TextRun& run : it->second.runs)
            usesTexture = usesTexture || run.texture == texture;
        if (usesTexture) {
            if (it->second.array.get() == boundVertexArray)
                boundVertexArray = 0;
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Frame

void GLESDrawer::frameCleared() {
    leftOut = 0;
    untouched = !toFrameBuffer;
}

void GLESDrawer::frameEnded() {
    modelview.dropSaved();
    // A text not drawn for textCacheFrames frames lets its vertices go; its vector still
    // holds the layout, so a later draw builds them again.
    for (auto it = textCache.begin(); it != textCache.end();) {
        if (++it->second.age > textCacheFrames) {
            if (it->second.array.get() == boundVertexArray)
                boundVertexArray = 0;
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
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

bool GLESDrawer::canLoadShaders() const {
    return glVersionAtLeast2() && glapi::available(glCreateShader) && glapi::available(glCreateProgram);
}

GLDynamicHandle GLESDrawer::compileShader(bool vertex, const std::string& source, bool& compiled) {
    GLDynamicHandle shader(glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER), deleteShader);
    const GLchar* text = source.c_str();
    GL_CHECK(glShaderSource(shader.get(), 1, &text, nullptr));
    GL_CHECK(glCompileShader(shader.get()));
    GLint status = 0;
    GL_CHECK(glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &status));
    compiled = status != 0;
    return shader;
}

GLDynamicHandle GLESDrawer::createProgram() {
    return GLDynamicHandle(GLCoreProgramTraits::create(), deleteProgram);
}

bool GLESDrawer::linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) {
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

bool GLESDrawer::infoLogLength(GLuint object, bool isProgram, GLint& length) {
    if (isProgram)
        GL_CHECK(glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length));
    else
        GL_CHECK(glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length));
    return true;
}

std::string GLESDrawer::infoLogText(GLuint object, bool isProgram, GLint length) {
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (isProgram)
        GL_CHECK(glGetProgramInfoLog(object, length, &written, &text[0]));
    else
        GL_CHECK(glGetShaderInfoLog(object, length, &written, &text[0]));
    text.resize(static_cast<size_t>(written > 0 ? written : 0));
    return text;
}

GLint GLESDrawer::uniformLocation(GLuint program, const char* name) {
    GLint location = -1;
    GL_CHECK(location = glGetUniformLocation(program, name));
    return location;
}

void GLESDrawer::shaderReleasing(ShaderEntry& entry) {
    if (active == &entry)
        active = nullptr;
    if (current == &entry) {
        current = nullptr;
        if (glapi::available(glUseProgram))
            GL_CHECK(glUseProgram(0));
    }
}

void GLESDrawer::shaderSelected(ShaderEntry& entry) {
    current = &entry;
    // A program newly in use knows neither matrix; activate gives it both, and the state
    // the drawing operations expect between draws.
    active = nullptr;
    activate(current);
}

void GLESDrawer::setUniformOf(ShaderEntry& entry, GLint location, float value) {
    if (current == &entry) {
        activate(&entry);
        GL_CHECK(glUniform1f(location, value));
    }
}

void GLESDrawer::activate(ShaderEntry* program) {
    if (program == active)
        return;
    active = program;
    const bool linked = program != nullptr && program->linked;
    if (glapi::available(glUseProgram))
        GL_CHECK(glUseProgram(linked ? program->program.get() : 0));
    if (!linked)
        return;
    uploadProjection();
    uploadModelview();
    GL_CHECK(glUniform1i(program->sampler, 0));
    GL_CHECK(glUniform1f(program->textureExists, 1.0f));
    GL_CHECK(glUniform1f(program->useVertexColour, 0.0f));
    textureExists = true;
}

GLESDrawer::ShaderEntry* GLESDrawer::programFor(bool textured) {
    return leanOr(textured ? leanTextured : leanFill);
}

GLESDrawer::ShaderEntry* GLESDrawer::leanOr(ShaderEntry& lean) {
    return plainDrawing() && lean.linked ? &lean : current;
}

GLuint GLESDrawer::currentProgram() const {
    return current != nullptr && current->linked ? current->program.get() : 0;
}

GLESDrawer::ShaderEntry* GLESDrawer::usable() {
    return active != nullptr && active->linked ? active : nullptr;
}

void GLESDrawer::uploadProjection() {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniformMatrix4fv(shader->projection, 1, GL_FALSE, projection.data()));
}

void GLESDrawer::uploadModelview() {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniformMatrix4fv(shader->modelview, 1, GL_FALSE, modelview.data()));
}

void GLESDrawer::setColourUniform(const ThreeFloats& colour, float alpha) {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform4f(shader->colour, colour.x * alpha, colour.y * alpha, colour.z * alpha, alpha));
}

void GLESDrawer::setTextureExists(bool exists) {
    textureExists = exists;
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform1f(shader->textureExists, exists ? 1.0f : 0.0f));
}

void GLESDrawer::setUseVertexColour(bool use) {
    if (ShaderEntry* shader = usable())
        GL_CHECK(glUniform1f(shader->useVertexColour, use ? 1.0f : 0.0f));
}

void GLESDrawer::bindTexture(GLuint texture) {
    if (texture == boundTexture)
        return;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    boundTexture = texture;
    if (!textureExists)
        setTextureExists(true);
}

void GLESDrawer::bindVertexArray(GLuint array) {
    if (array == boundVertexArray || !glapi::available(glBindVertexArray))
        return;
    GL_CHECK(glBindVertexArray(array));
    boundVertexArray = array;
}

void GLESDrawer::bindArrayBuffer(GLuint buffer) {
    if (buffer == boundArrayBuffer)
        return;
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    boundArrayBuffer = buffer;
}
