#pragma once

#include <cstdint>

// The game's PNG files, compiled in from assets/images at build time (cmake/Assets.cmake
// runs tools/embed_file for each). Read-only and alive for the whole program.
namespace embedded {
#define SALTMARROW_EMBEDDED_IMAGE(name)                                                                      \
    extern const unsigned char name[];                                                                       \
    extern const uint32_t name##Size;

SALTMARROW_EMBEDDED_IMAGE(BikiniWhale)
SALTMARROW_EMBEDDED_IMAGE(ClotheslineMissile)
SALTMARROW_EMBEDDED_IMAGE(HowToPlay)
SALTMARROW_EMBEDDED_IMAGE(Island)
SALTMARROW_EMBEDDED_IMAGE(Journal)
SALTMARROW_EMBEDDED_IMAGE(MoonEnd)
SALTMARROW_EMBEDDED_IMAGE(PoseidonHand)
SALTMARROW_EMBEDDED_IMAGE(PoseidonHead)
SALTMARROW_EMBEDDED_IMAGE(Title)
SALTMARROW_EMBEDDED_IMAGE(UnderseaSand)
SALTMARROW_EMBEDDED_IMAGE(Waves)
SALTMARROW_EMBEDDED_IMAGE(MainAtlas)
SALTMARROW_EMBEDDED_IMAGE(SkyAtlas)
SALTMARROW_EMBEDDED_IMAGE(BigAnimalAtlas)
SALTMARROW_EMBEDDED_IMAGE(UnderseaAtlas)
SALTMARROW_EMBEDDED_IMAGE(OctopusAtlas)
SALTMARROW_EMBEDDED_IMAGE(PoseidonAtlas)

#undef SALTMARROW_EMBEDDED_IMAGE
} // namespace embedded
