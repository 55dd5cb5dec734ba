#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLObjects.h"

#include <map>
#include <vector>

// The vertex arrays and buffers of the shader renderer: the unit squares of fills and of
// sub-images (their colours or texture coordinates streamed per draw), the connected-line
// strip, one static array per picture or atlas, and which array and buffer are bound.
// Every array needs vertex array objects; without them none is made and nothing draws.
class GLESVertexArrays {
  public:
    GLESVertexArrays() = default;
    GLESVertexArrays(const GLESVertexArrays&) = delete;
    GLESVertexArrays& operator=(const GLESVertexArrays&) = delete;

    // The arrays every frame uses, made once at init.
    void createUnitQuadArrays();
    void createConnectedLineArray();

    // One static array of x, y, s, t vertices for `quads` (four vertices each, as a strip:
    // (0, 0), (0, h), (w, 0), (w, h)), kept until released; false when none was made.
    bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray, GLuint& vertexBuffer);
    void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer);
    size_t imageArrayCount() const { return imageArrays.size(); }
    // A new vertex array over a new static buffer of x, y, s, t vertices (16 bytes each).
    bool makeStaticVertexArray(const std::vector<float>& vertices, GLVertexArray& array, GLBuffer& buffer);

    // Binds unless bound already.
    void bindVertexArray(GLuint array);
    void bindArrayBuffer(GLuint buffer);
    // `array` is about to be deleted: GL hands names out again, and the cache must not skip
    // binding a new array of the same name.
    void forgetArray(GLuint array);

    // Writes the strip of a connected line (two vertices per point, the first to the last
    // but two) into the line array's buffer, which is left bound; answers the vertices.
    GLsizei streamLineStrip(const std::vector<TwoFloats>& points, const std::vector<float>& widths,
                            const std::vector<ThreeFloats>& colours, const std::vector<float>& alphas);
    // Streams the four colours of a gradient into the fill array (bound).
    void streamQuadColours(const float* colours);
    // Streams the four texture coordinates of a sub-image draw (the sub-image array bound).
    void streamSubTexCoords(const float* texCoords);

    GLuint quad() const { return quadArray.get(); }
    GLuint sub() const { return subArray.get(); }
    GLuint line() const { return lineArray.get(); }

  private:
    void fillLineTexCoords(size_t points);

    GLVertexArray quadArray;
    GLBuffer quadPositions;
    GLBuffer quadColours;
    GLVertexArray subArray;
    GLBuffer subPositions;
    GLBuffer subTexCoords;
    GLVertexArray lineArray;
    GLBuffer lineVertices;
    GLBuffer lineTexCoords;
    std::vector<float> lineFloats; // two vertices per point, x y r g b a each
    size_t linePoints = 0;
    GLuint boundVertexArray = 0;
    GLuint boundArrayBuffer = 0;
    // Vertex arrays and buffers of images, by name, so each is deleted exactly once.
    std::map<GLuint, GLVertexArray> imageArrays;
    std::map<GLuint, GLBuffer> imageBuffers;
};
