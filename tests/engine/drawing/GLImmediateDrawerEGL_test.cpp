// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// ctest-env: SDL_VIDEO_X11_FORCE_EGL=1
// The drawer on an EGL context, as on a Wayland session: X11 through EGL under Xvfb has no
// GLX display, and GLEW must still give the drawer its OpenGL entry points.
#include "support/GLTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

using testsupport::GLDrawerTest;
using testsupport::LogWatch;
using testsupport::Rgb;

TEST_F(GLDrawerTest, AnEglContextGetsGlewsEntryPointsAndTheFrameBuffer) {
    LogWatch log;
    if (!openDrawer(32, 16))
        GTEST_SKIP() << skipReason;
    EXPECT_FALSE(log.contains("Could not initialise GLEW")) << log.text();
    EXPECT_TRUE(log.contains("GLImmediateDrawer: No GLX display (an EGL context)")) << log.text();
    ASSERT_NE(glGenFramebuffersEXT, nullptr);
    EXPECT_TRUE(drawer->canSupport(DrawerFeature::FrameBuffer));

    // Through the frame buffer and back to the window: red on the left, blue on the right.
    drawer->beginFrame();
    drawer->startDrawingToFrameBuffer();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(16, 16), ThreeFloats(1, 0, 0), 1.0f);
    drawer->fillRect(TwoFloats(16, 0), TwoFloats(16, 16), ThreeFloats(0, 0, 1), 1.0f);
    drawer->stopDrawingToFrameBuffer();
    drawer->drawImage(drawer->getFrameBufferImageName(), TwoFloats(0, 0), TwoFloats(1, 1),
                      ThreeFloats(1, 1, 1), 1.0f);
    readBack();
    EXPECT_TRUE(pixelNear(4, 8, Rgb{255, 0, 0}, 2));
    EXPECT_TRUE(pixelNear(28, 8, Rgb{0, 0, 255}, 2));
}
