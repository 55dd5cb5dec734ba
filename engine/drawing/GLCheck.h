#pragma once

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

// GL_CHECK(call): in Debug builds (SALTMARROW_GL_CHECKS) runs the call and logs every error
// glGetError then reports, with the call's text and the caller's file and line; otherwise
// it is the bare call. Never wrap calls made between glBegin and glEnd: glGetError is
// itself an error there. Wrap the glEnd instead.
namespace glcheck {
// Errors seen so far, for tests that want to assert a clean run.
inline int errorCount = 0;
// A context reports at most a handful of distinct errors; a cap keeps a broken driver
// (or a missing context) from spinning here.
constexpr int maxErrorsPerCheck = 8;
} // namespace glcheck

#ifdef SALTMARROW_GL_CHECKS
#define GL_CHECK(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
        for (int glCheckRound_ = 0; glCheckRound_ < glcheck::maxErrorsPerCheck; ++glCheckRound_) {           \
            const GLenum glCheckError_ = glGetError();                                                       \
            if (glCheckError_ == GL_NO_ERROR)                                                                \
                break;                                                                                       \
            ++glcheck::errorCount;                                                                           \
            LOG(L"GLCheck: GL error 0x" << std::hex << glCheckError_ << std::dec << L" after " << #call);    \
        }                                                                                                    \
    } while (false)
#else
#define GL_CHECK(call) call
#endif
