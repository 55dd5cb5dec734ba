#pragma once

// The engine's one way in to OpenGL. On a desktop that is OpenGL through GLEW, which loads
// the entry points of whatever the driver offers; in a browser it is WebGL 1, which is
// OpenGL ES 2.0 with its entry points always there and its own shading language. The few
// differences the renderers meet are answered here, by one file per kind of GL beside this
// one (GLApiGLEW.cpp, GLApiWebGL.cpp), picked in engine/CMakeLists.txt.
#ifdef SALTMARROW_WEBGL
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
// WebGL 1 has vertex array objects through OES_vertex_array_object; Emscripten answers the
// core names (the desktop's) with it.
extern "C" {
void glGenVertexArrays(GLsizei n, GLuint* arrays);
void glDeleteVertexArrays(GLsizei n, const GLuint* arrays);
void glBindVertexArray(GLuint array);
}
#else
#include <GL/glew.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>

namespace glapi {

// Whether an entry point can be called: GLEW's are null where the driver lacks them, the
// browser's are always there.
#ifdef SALTMARROW_WEBGL
template <typename Function> constexpr bool available(Function*) { return true; }
#else
template <typename Function> bool available(Function* entry) { return entry != nullptr; }
#endif

// Vertex array objects (GL_ARB_vertex_array_object, or OES_vertex_array_object in WebGL).
// Asked once the entry points are loaded.
bool hasVertexArrays();

// A shader as the renderers write it (GLSL 1.20) in the shading language of this GL: the
// same text on a desktop; for OpenGL ES 2.0 the version line becomes GLSL ES 1.00 with
// the precision it asks for, and 1.20's `mat4x4` its plain `mat4`.
std::string adaptShaderSource(const std::string& source);

// The version GL_VERSION reports, as a number: "2.1 Mesa 22.3" gives 2.1 and "OpenGL ES
// 2.0 (WebGL 1.0)" gives 2.0. 0 when it cannot be read.
inline double versionNumber(const char* version) {
    if (version == nullptr)
        return 0.0;
    const char* es = std::strstr(version, "OpenGL ES ");
    return std::strtod(es ? es + std::strlen("OpenGL ES ") : version, nullptr);
}

} // namespace glapi
