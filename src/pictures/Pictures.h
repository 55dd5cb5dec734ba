#pragma once

#include "drawing/Drawer.h"

#include <string>

// Every picture of the game, compiled into the executable (src/pictures/EmbeddedImages.h). Each class
// only points at its PNG bytes (and, for an atlas, at its table of named sub-images); the
// loading screen decodes them and hands them to the drawer, which from then on knows every
// picture and sub-image by name. Destroying an object never frees the bytes or the table.

// Single images; getName returns the class name.

class BikiniWhale : public SingleImage {
  public:
    BikiniWhale();
    std::wstring getName() override;
};

class ClotheslineMissile : public SingleImage {
  public:
    ClotheslineMissile();
    std::wstring getName() override;
};

class HowToPlay : public SingleImage {
  public:
    HowToPlay();
    std::wstring getName() override;
};

class Island : public SingleImage {
  public:
    Island();
    std::wstring getName() override;
};

class Journal : public SingleImage {
  public:
    Journal();
    std::wstring getName() override;
};

class MoonEnd : public SingleImage {
  public:
    MoonEnd();
    std::wstring getName() override;
};

class PoseidonHand : public SingleImage {
  public:
    PoseidonHand();
    std::wstring getName() override;
};

class PoseidonHead : public SingleImage {
  public:
    PoseidonHead();
    std::wstring getName() override;
};

class Title : public SingleImage {
  public:
    Title();
    std::wstring getName() override;
};

class UnderseaSand : public SingleImage {
  public:
    UnderseaSand();
    std::wstring getName() override;
};

class Waves : public SingleImage {
  public:
    Waves();
    std::wstring getName() override;
};

// Texture atlases; an atlas is named by the atlasName of its entries, its class name.

class MainAtlas : public TextureAtlas {
  public:
    MainAtlas();
};

class SkyAtlas : public TextureAtlas {
  public:
    SkyAtlas();
};

class BigAnimalAtlas : public TextureAtlas {
  public:
    BigAnimalAtlas();
};

class UnderseaAtlas : public TextureAtlas {
  public:
    UnderseaAtlas();
};

class OctopusAtlas : public TextureAtlas {
  public:
    OctopusAtlas();
};

class PoseidonAtlas : public TextureAtlas {
  public:
    PoseidonAtlas();
};
