/*
 * Builds an off-screen render target through a table of GL entry points and switches drawing
 * between it and the window. The table given to create is kept, so bind, unbind and the handles'
 * deletion use the same interface, EXT or core. Until create has stored a buffer, the object tests
 * false and bind must not be called.
 */
#include "drawing/GLFrameBuffer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

void GLFrameBuffer::create(const wchar_t* prefix, const Calls& with, const TwoFloats& size,
                           const std::function<GLuint()>& makeTexture) {
    if (with.genFramebuffers == nullptr || with.genRenderbuffers == nullptr) {
        LOG(prefix << L"Could not create frame buffer.");
        return;
    }
    // Stored only past the check above, so a failed attempt leaves the null defaults that unbind
    // tests for.
    calls = with;
    const GLsizei width = static_cast<GLsizei>(size.x);
    const GLsizei height = static_cast<GLsizei>(size.y);
    GLuint name = 0;
    GL_CHECK(calls.genFramebuffers(1, &name));
    frameBuffer = GLDynamicHandle(name, calls.deleteFramebuffer);
    GL_CHECK(calls.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer.get()));

    name = 0;
    GL_CHECK(calls.genRenderbuffers(1, &name));
    depth = GLDynamicHandle(name, calls.deleteRenderbuffer);
    GL_CHECK(calls.bindRenderbuffer(GL_RENDERBUFFER, depth.get()));
    GL_CHECK(calls.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height));
    GL_CHECK(
        calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.get()));

    // The new buffer must still be bound here, because the attachment goes to whichever one is
    // current.
    const GLuint texture = makeTexture();
    GL_CHECK(calls.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));

    GLenum status = 0;
    GL_CHECK(status = calls.checkFramebufferStatus(GL_FRAMEBUFFER));
    if (status == GL_FRAMEBUFFER_COMPLETE)
        LOG(prefix << L"Frame buffer initialised.");
    else
        LOG(prefix << L"Could not create frame buffer.");

    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    GL_CHECK(calls.bindRenderbuffer(GL_RENDERBUFFER, 0));
    GL_CHECK(calls.bindFramebuffer(GL_FRAMEBUFFER, 0));
}

void GLFrameBuffer::bind() {
    GL_CHECK(calls.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer.get()));
}

void GLFrameBuffer::unbind() {
    // Before a successful create the pointer is null and the window is still the target.
    if (calls.bindFramebuffer != nullptr)
        GL_CHECK(calls.bindFramebuffer(GL_FRAMEBUFFER, 0));
}
