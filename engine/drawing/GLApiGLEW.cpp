// OpenGL on a desktop: entry points loaded by GLEW, shaders in GLSL 1.20 as written.
#include "drawing/GLApi.h"
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"


bool GLDrawerBase::startGlew(const wchar_t* prefix) {
    GLenum glewStatus = glewInit();
    // GLEW loads the GL entry points first and the GLX ones after; on an EGL context
    // (Wayland, or X11 through EGL) there is no GLX display, but the GL entry points it
    // loaded for the current context are good, and they are all the drawers need.
    if (glewStatus == GLEW_ERROR_NO_GLX_DISPLAY) {
        LOG(prefix << L"No GLX display (an EGL context); using GLEW's OpenGL entry points without GLX.");
        glewStatus = GLEW_OK;
    }
    // GLEW's own query of GL_EXTENSIONS can leave an error behind on core-less drivers;
    // it is not ours to report.
    for (int i = 0; i < glcheck::maxErrorsPerCheck && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (glewStatus != GLEW_OK) {
        LOG(prefix << L"Could not initialise GLEW: "
                   << reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
        return false;
    }
    LOG(prefix << L"GLEW initalised. Using version: "
               << reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));
    return true;
}

namespace glapi {

bool hasVertexArrays() {
    return GLEW_ARB_vertex_array_object && glGenVertexArrays != nullptr;
}

std::string adaptShaderSource(const std::string& source) {
    return source;
}

} // namespace glapi
