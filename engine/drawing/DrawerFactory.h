#pragma once

#include <memory>
#include <string>

class Drawer;

// The renderer the settings name: the shader renderer unless the fixed-function one
// ("GLImmediateDrawer") is asked for or the driver cannot run shaders. Never fails. Where
// there is no fixed-function OpenGL (a browser's WebGL) it is always the shader renderer.
// Call with the GL context current.
std::shared_ptr<Drawer> createEngineDrawer(const std::wstring& name);
