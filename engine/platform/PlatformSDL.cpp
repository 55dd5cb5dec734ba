// The platform questions SDL answers the same way on every system.
#include "platform/Platform.h"

#include <SDL_video.h>

namespace platform {

bool glContextIsCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

} // namespace platform
