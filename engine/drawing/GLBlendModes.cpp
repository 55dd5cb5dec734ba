/*
 * Switches GL to a built-in blend mode or a registered custom one.
 */
#include "drawing/GLBlendModes.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLCheck.h"

void GLBlendModes::set(int32_t mode) {
    // Cleared before the lookup, so even an unknown mode, which leaves GL untouched, makes
    // initial() false.
    initialBlending = false;
    if (mode == BlendMode::Normal || mode == BlendMode::Additive) {
        GL_CHECK(glBlendFunc(GL_SRC_ALPHA, mode == BlendMode::Normal ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE));
        if (glapi::available(glBlendEquation))
            GL_CHECK(glBlendEquation(GL_FUNC_ADD));
        return;
    }
    auto found = custom.find(mode);
    // A null registration counts as unknown.
    if (found == custom.end() || found->second == nullptr) {
        LOG(prefix << L"Could not find custom blend mode: " << mode);
        return;
    }
    found->second->apply();
}
