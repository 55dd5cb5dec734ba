// The shader renderer's vertex arrays: made once at init, per image, and streamed per draw.
#include "drawing/GLESVertexArrays.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLDrawerBase.h"
#include "drawing/GLESPrograms.h"

#include <algorithm>

namespace {

// Corners in triangle strip order: (0, 0), (0, 1), (1, 0), (1, 1). Colours and texture coordinates
// streamed for these squares have to follow the same order.
const float unitQuad[8] = {0, 0, 0, 1, 1, 0, 1, 1};

// The arrays must describe their data at the indices the programs are linked with, so these are
// taken from GLESPrograms and not numbered again here.
constexpr GLuint PositionAttribute = GLESPrograms::PositionAttribute;
constexpr GLuint TexCoordAttribute = GLESPrograms::TexCoordAttribute;
constexpr GLuint ColourAttribute = GLESPrograms::ColourAttribute;

} // namespace

// Each attribute pointer records the buffer bound at the time of the call, so every buffer is
// bound and filled just before its pointer is set. Later streaming replaces only the buffer's
// contents and the pointers stay valid.
void GLESVertexArrays::createUnitQuadArrays() {
    // fillRect and fillGradientRect: unit square, colours streamed per gradient.
    quadArray = GLVertexArray::create();
    bindVertexArray(quadArray.get());
    quadPositions = GLBuffer::create();
    bindArrayBuffer(quadPositions.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(unitQuad), unitQuad, GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(PositionAttribute));
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    // Opaque black at all four corners until streamQuadColours writes a gradient's colours.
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
    // The unit square doubles as the first texture coordinates, which span the whole texture until
    // streamSubTexCoords replaces them.
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, sizeof(unitQuad), unitQuad, GL_STREAM_DRAW));
    GL_CHECK(glEnableVertexAttribArray(TexCoordAttribute));
    GL_CHECK(glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr));
    LOG(L"GLESDrawer: drawSubImage()/drawTiledImage() VAO initialised.");
}

// Starts with room for 64 points, that is 128 vertices of six floats (768 floats). streamLineStrip
// enlarges both the vertices and the texture coordinates when a longer line comes.
void GLESVertexArrays::createConnectedLineArray() {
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
    // A vertex is 24 bytes: x and y at offset 0, then r, g, b, a at offset 8. Texture coordinates
    // sit in a buffer of their own because they depend only on the number of points and need no
    // streaming.
    GL_CHECK(glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, 24, nullptr));
    GL_CHECK(glEnableVertexAttribArray(ColourAttribute));
    GL_CHECK(glVertexAttribPointer(ColourAttribute, 4, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(8)));
    lineTexCoords = GLBuffer::create();
    fillLineTexCoords(points);
    LOG(L"GLESDrawer: Connected line VAO initialised.");
}

// Refills the whole buffer for `points` points and records that number as the capacity
// streamLineStrip compares against. It binds the line array itself, since another array may be
// bound when a line outgrows the buffer.
void GLESVertexArrays::fillLineTexCoords(size_t points) {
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

// Quad i takes vertices 4i to 4i + 3, so the third quad starts at vertex 8. On failure the two
// output names are left untouched.
bool GLESVertexArrays::makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                                         GLuint& vertexBuffer) {
    if (quads.empty())
        return false;
    // x, y, s, t per vertex; the strip (0, 0), (0, h), (w, 0), (w, h).
    std::vector<float> vertices;
    vertices.reserve(quads.size() * 16);
    for (const ImageEntry& q : quads) {
        // Texture edges are start plus extent: texX 0.25 with texWidth 0.5 gives s from 0.25 to
        // 0.75.
        const float s0 = q.texX, t0 = q.texY, s1 = q.texX + q.texWidth, t1 = q.texY + q.texHeight;
        vertices.insert(vertices.end(), {0.0f, 0.0f, s0, t0, 0.0f, q.height, s0, t1, q.width, 0.0f, s1, t0,
                                         q.width, q.height, s1, t1});
    }
    GLVertexArray array;
    GLBuffer buffer;
    if (!makeStaticVertexArray(vertices, array, buffer))
        return false;
    // The names are read before the handles are moved into the maps. The maps own the objects from
    // here on, and the caller holds plain names to pass to releaseImageGeometry.
    vertexArray = array.get();
    vertexBuffer = buffer.get();
    imageArrays[vertexArray] = std::move(array);
    imageBuffers[vertexBuffer] = std::move(buffer);
    return true;
}

// Fails when either object could not be created. On success the caller's handles own the new
// objects, and both are left bound.
bool GLESVertexArrays::makeStaticVertexArray(const std::vector<float>& vertices, GLVertexArray& array,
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
    // Position fills the first 8 bytes of each 16-byte vertex and the texture coordinates the
    // rest.
    GL_CHECK(glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8)));
    return true;
}

void GLESVertexArrays::releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) {
    // GL hands deleted names out again; the caches must not skip binding a new object.
    if (vertexArray == boundVertexArray)
        boundVertexArray = 0;
    if (vertexBuffer == boundArrayBuffer)
        boundArrayBuffer = 0;
    imageArrays.erase(vertexArray);
    imageBuffers.erase(vertexBuffer);
}

// Without vertex array objects this does nothing, and the remembered binding stays as it was.
void GLESVertexArrays::bindVertexArray(GLuint array) {
    if (array == boundVertexArray || !glapi::available(glBindVertexArray))
        return;
    GL_CHECK(glBindVertexArray(array));
    boundVertexArray = array;
}

// The array buffer binding is not part of a vertex array's state, so it is remembered separately
// and survives a change of vertex array.
void GLESVertexArrays::bindArrayBuffer(GLuint buffer) {
    if (buffer == boundArrayBuffer)
        return;
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    boundArrayBuffer = buffer;
}

void GLESVertexArrays::forgetArray(GLuint array) {
    if (array == boundVertexArray)
        boundVertexArray = 0;
}

// Needs at least two points, and a width, colour and alpha for each point but the last two. Five
// points write vertex pairs for points 0, 1 and 2 and answer 2 * 5 - 4 = 6; two points write
// nothing and answer 0.
GLsizei GLESVertexArrays::streamLineStrip(const std::vector<TwoFloats>& points,
                                          const std::vector<float>& widths,
                                          const std::vector<ThreeFloats>& colours,
                                          const std::vector<float>& alphas) {
    const size_t count = points.size();
    // The capacity only grows, so shorter lines reuse the storage and the texture coordinates
    // already there.
    if (count > linePoints) {
        lineFloats.resize(count * 2 * 6);
        fillLineTexCoords(count);
    }
    TwoFloats n = GLDrawerBase::normalBetween(points[0], points[1]);
    size_t written = 0;
    // Written as i + 3 <= count because count - 2 would wrap around for an unsigned count below
    // two.
    for (size_t i = 0; i + 3 <= count; ++i) {
        const float a = alphas[i];
        // Colours are multiplied by their alpha here: red 1 at alpha 0.5 is stored as 0.5.
        const float r = colours[i].x * a, g = colours[i].y * a, b = colours[i].z * a;
        const float w = widths[i];
        float* f = &lineFloats[written * 6];
        // The point is moved by w along the normal of the segment that starts at it, once to each
        // side.
        const float vertexPair[12] = {points[i].x - n.x * w, points[i].y - n.y * w, r, g, b, a,
                                      points[i].x + n.x * w, points[i].y + n.y * w, r, g, b, a};
        std::copy(vertexPair, vertexPair + 12, f);
        written += 2;
        // Normal of the next point's segment; the furthest index read is count - 1, on the last
        // pass.
        n = GLDrawerBase::normalBetween(points[i + 1], points[i + 2]);
    }
    bindVertexArray(lineArray.get());
    bindArrayBuffer(lineVertices.get());
    // The whole vector is uploaded, including values left from longer lines; the answered vertex
    // count keeps a draw from reaching them.
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineFloats.size() * sizeof(float)),
                          lineFloats.data(), GL_STREAM_DRAW));
    return static_cast<GLsizei>(2 * count - 4);
}

// Takes 16 floats, r, g, b, a for each corner in the order of unitQuad.
void GLESVertexArrays::streamQuadColours(const float* colours) {
    bindArrayBuffer(quadColours.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), colours, GL_STREAM_DRAW));
}

// Takes 8 floats, s and t for each corner in the order of unitQuad.
void GLESVertexArrays::streamSubTexCoords(const float* texCoords) {
    bindArrayBuffer(subTexCoords.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(float), texCoords, GL_STREAM_DRAW));
}
