// WebGL 1 in a browser: OpenGL ES 2.0, its entry points always there, its shaders in
// GLSL ES 1.00.
#include "drawing/GLApi.h"
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"

bool GLDrawerBase::startGlew(const wchar_t* prefix) {
    LOG(prefix << L"WebGL: the browser's OpenGL ES 2.0 entry points need no loading.");
    return true;
}

namespace glapi {

bool hasVertexArrays() {
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    return extensions && std::strstr(reinterpret_cast<const char*>(extensions), "OES_vertex_array_object");
}

std::string adaptShaderSource(const std::string& source) {
    // The renderers' shaders use nothing of GLSL 1.20 that ES 1.00 lacks but the version
    // line and the long name of the 4x4 matrix. Floats at high precision where the
    // fragment shader can have it (every WebGL 1 device the game can run on does).
    static const std::string desktopVersion = "#version 120";
    std::string out = source;
    const size_t version = out.find(desktopVersion);
    const std::string esHeader = "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
                                 "precision mediump float;\n#endif\n";
    if (version != std::string::npos) {
        // Everything up to the version line's end goes: ES wants the version first.
        size_t lineEnd = out.find('\n', version);
        out.erase(0, lineEnd == std::string::npos ? out.size() : lineEnd + 1);
    }
    out.insert(0, esHeader);
    for (size_t at = out.find("mat4x4"); at != std::string::npos; at = out.find("mat4x4", at))
        out.replace(at, 6, "mat4");
    return out;
}

} // namespace glapi
