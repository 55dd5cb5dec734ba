#include "drawing/DrawerFactory.h"

#include "drawing/GLESDrawer.h"
#include "helper/DebugFile.h"

std::shared_ptr<Drawer> createEngineDrawer(const std::wstring& name) {
    // WebGL is OpenGL ES 2.0: shaders always, and no fixed-function pipeline to fall back on.
    if (name == L"GLImmediateDrawer")
        LOG(L"GLImmediateDrawer is not available in a browser. Using GLESDrawer.");
    return std::make_shared<GLESDrawer>();
}
