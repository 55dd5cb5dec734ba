#pragma once

#include "drawing/GLCheck.h"

#include <utility>

// Move-only owners of GL object names. Each deletes its object when destroyed or reset,
// which needs the owning context to be current; an owner that outlives its context must
// give the name up with abandon() instead (the context's end has taken the object along).
template <typename Traits> class GLHandle {
  public:
    GLHandle() = default;
    explicit GLHandle(GLuint name) : id(name) {}
    ~GLHandle() { reset(); }

    GLHandle(GLHandle&& other) noexcept : id(other.abandon()) {}
    GLHandle& operator=(GLHandle&& other) noexcept {
        if (this != &other)
            reset(other.abandon());
        return *this;
    }
    GLHandle(const GLHandle&) = delete;
    GLHandle& operator=(const GLHandle&) = delete;

    // Makes a new object; the name is 0 when the driver cannot make one.
    static GLHandle create() { return GLHandle(Traits::create()); }

    GLuint get() const { return id; }
    explicit operator bool() const { return id != 0; }

    void reset(GLuint name = 0) {
        if (id != 0)
            Traits::destroy(id);
        id = name;
    }
    // Forgets the name without deleting the object.
    GLuint abandon() { return std::exchange(id, 0u); }

  private:
    GLuint id = 0;
};

struct GLTextureTraits {
    static GLuint create() {
        GLuint name = 0;
        GL_CHECK(glGenTextures(1, &name));
        return name;
    }
    static void destroy(GLuint name) { GL_CHECK(glDeleteTextures(1, &name)); }
};

// The core (OpenGL 2.0 and later) objects the shader renderer uses. Their entry points come
// through GLEW and are null when it could not start; nothing is made or deleted then.
#define SALTMARROW_CORE_GL_TRAITS(Name, genCall, deleteCall)                                                 \
    struct Name {                                                                                            \
        static GLuint create() {                                                                             \
            GLuint name = 0;                                                                                 \
            if (glapi::available(genCall))                                                                          \
                GL_CHECK(genCall(1, &name));                                                                 \
            return name;                                                                                     \
        }                                                                                                    \
        static void destroy(GLuint name) {                                                                   \
            if (glapi::available(deleteCall))                                                                       \
                GL_CHECK(deleteCall(1, &name));                                                              \
        }                                                                                                    \
    }
SALTMARROW_CORE_GL_TRAITS(GLVertexArrayTraits, glGenVertexArrays, glDeleteVertexArrays);
SALTMARROW_CORE_GL_TRAITS(GLBufferTraits, glGenBuffers, glDeleteBuffers);
SALTMARROW_CORE_GL_TRAITS(GLCoreFramebufferTraits, glGenFramebuffers, glDeleteFramebuffers);
SALTMARROW_CORE_GL_TRAITS(GLCoreRenderbufferTraits, glGenRenderbuffers, glDeleteRenderbuffers);
#undef SALTMARROW_CORE_GL_TRAITS

// Core shader objects are made with their type (glCreateShader) and programs with
// glCreateProgram; each kind has its own delete call.
struct GLCoreShaderTraits {
    static GLuint create() { return 0; }
    static void destroy(GLuint name) {
        if (glapi::available(glDeleteShader))
            GL_CHECK(glDeleteShader(name));
    }
};
struct GLCoreProgramTraits {
    static GLuint create() { return glapi::available(glCreateProgram) ? glCreateProgram() : 0; }
    static void destroy(GLuint name) {
        if (glapi::available(glDeleteProgram))
            GL_CHECK(glDeleteProgram(name));
    }
};

// An object of one of two interfaces that make the same kind of object (ARB shader objects
// or core OpenGL 2.0 shaders, EXT or core frame buffers): the renderers make them through
// different calls, so the call that deletes one travels with its name.
class GLDynamicHandle {
  public:
    using Destroy = void (*)(GLuint);
    GLDynamicHandle() = default;
    GLDynamicHandle(GLuint name, Destroy destroyCall) : id(name), destroy(destroyCall) {}
    ~GLDynamicHandle() { reset(); }

    GLDynamicHandle(GLDynamicHandle&& other) noexcept : id(other.abandon()), destroy(other.destroy) {}
    GLDynamicHandle& operator=(GLDynamicHandle&& other) noexcept {
        if (this != &other) {
            reset();
            destroy = other.destroy;
            id = other.abandon();
        }
        return *this;
    }
    GLDynamicHandle(const GLDynamicHandle&) = delete;
    GLDynamicHandle& operator=(const GLDynamicHandle&) = delete;

    GLuint get() const { return id; }
    explicit operator bool() const { return id != 0; }

    void reset() {
        if (id != 0 && destroy != nullptr)
            destroy(id);
        id = 0;
    }
    // Forgets the name without deleting the object.
    GLuint abandon() { return std::exchange(id, 0u); }

  private:
    GLuint id = 0;
    Destroy destroy = nullptr;
};

using GLTexture = GLHandle<GLTextureTraits>;
using GLVertexArray = GLHandle<GLVertexArrayTraits>;
using GLBuffer = GLHandle<GLBufferTraits>;
