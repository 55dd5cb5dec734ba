#include "drawing/DrawerFactory.h"

#include "drawing/GLESDrawer.h"
#include "drawing/GLImmediateDrawer.h"
#include "helper/DebugFile.h"

std::shared_ptr<Drawer> createEngineDrawer(const std::wstring& name) {
    // The shader renderer unless the fixed-function one is asked for by name; a driver
    // without OpenGL 2.0 and vertex array objects gets the fixed-function one anyway.
    if (name != L"GLImmediateDrawer" && GLESDrawer::isSupported())
        return std::make_shared<GLESDrawer>();
    if (name != L"GLImmediateDrawer")
        LOG(L"GLESDrawer not supported. Falling back to GLImmediateDrawer");
    return std::make_shared<GLImmediateDrawer>();
}
