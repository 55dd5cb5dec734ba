#pragma once

#include "drawing/Drawer.h"

#include <cstdint>
#include <map>

// The blend modes of a GL drawer: the two built-in ones and those registered by number.
// init sets the premultiplied blending every picture is drawn with; whether it is still in
// force tells the shader renderer which shortcuts keep the pixels the same.
class GLBlendModes {
  public:
    explicit GLBlendModes(const wchar_t* logPrefix) : prefix(logPrefix) {}

    // Sets a built-in mode or a registered one (logged when unknown).
    void set(int32_t mode);
    // Registers `blendMode` under `mode` (the first registration stays). Not owned.
    void add(int32_t mode, CustomBlendMode* blendMode) { custom.emplace(mode, blendMode); }
    // Still the blending init set up (premultiplied: one, one minus source alpha).
    bool initial() const { return initialBlending; }

  private:
    const wchar_t* const prefix;
    std::map<int32_t, CustomBlendMode*> custom;
    bool initialBlending = true;
};
