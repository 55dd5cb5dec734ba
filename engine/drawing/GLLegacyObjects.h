#pragma once

#include "drawing/GLObjects.h"

// The fixed-function renderer's objects: frame buffers of GL_EXT_framebuffer_object and
// shaders of GL_ARB_shader_objects, older than OpenGL 2.0 and absent from OpenGL ES.

// The frame-buffer-object entry points come from GL_EXT_framebuffer_object through GLEW and
// are null when GLEW could not start; nothing is made or deleted then.
struct GLFramebufferTraits {
    static GLuint create() {
        GLuint name = 0;
        if (glGenFramebuffersEXT != nullptr)
            GL_CHECK(glGenFramebuffersEXT(1, &name));
        return name;
    }
    static void destroy(GLuint name) {
        if (glDeleteFramebuffersEXT != nullptr)
            GL_CHECK(glDeleteFramebuffersEXT(1, &name));
    }
};

struct GLRenderbufferTraits {
    static GLuint create() {
        GLuint name = 0;
        if (glGenRenderbuffersEXT != nullptr)
            GL_CHECK(glGenRenderbuffersEXT(1, &name));
        return name;
    }
    static void destroy(GLuint name) {
        if (glDeleteRenderbuffersEXT != nullptr)
            GL_CHECK(glDeleteRenderbuffersEXT(1, &name));
    }
};

// Shader and program objects of GL_ARB_shader_objects share one kind of handle and one
// delete call. Deleting a shader that is attached to a program only flags it; it goes
// with the program.
struct GLShaderObjectTraits {
    static GLuint create() { return 0; } // made with the type-specific ARB calls
    static void destroy(GLuint name) {
        if (glDeleteObjectARB != nullptr)
            GL_CHECK(glDeleteObjectARB(name));
    }
};

