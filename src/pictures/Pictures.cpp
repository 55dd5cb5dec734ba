#include "pictures/Pictures.h"

#include "pictures/EmbeddedImages.h"

#include <cstddef>

namespace {

// Atlas tables store fractions of the atlas picture. Every atlas side is a power of two, so
// pixel / side is exact in a float and the drawer gets back the very pixel rectangle.
AtlasSubImage entry(const wchar_t* name, const wchar_t* atlasName, int atlasWidth, int atlasHeight, int x,
                    int y, int width, int height) {
    const float w = static_cast<float>(atlasWidth);
    const float h = static_cast<float>(atlasHeight);
    return AtlasSubImage{name,
                         atlasName,
                         static_cast<float>(x) / w,
                         static_cast<float>(y) / h,
                         static_cast<float>(width) / w,
                         static_cast<float>(height) / h};
}

// Pixel rectangles: x, y, width, height. The sub-images are packed with a one-pixel
// transparent gap so that texture filtering at their edges never picks up a neighbour.

const AtlasSubImage mainAtlasTable[] = {
    entry(L"Ship", L"MainAtlas", 2048, 512, 0, 0, 256, 224),
    entry(L"Tree", L"MainAtlas", 2048, 512, 257, 0, 246, 384),
    entry(L"Periscope", L"MainAtlas", 2048, 512, 504, 0, 151, 192),
    entry(L"AnimalGirager", L"MainAtlas", 2048, 512, 656, 0, 128, 135),
    entry(L"AnimalElemu", L"MainAtlas", 2048, 512, 785, 0, 128, 125),
    entry(L"AnimalSlithersheep", L"MainAtlas", 2048, 512, 914, 0, 128, 55),
    entry(L"AnimalLioningo", L"MainAtlas", 2048, 512, 1043, 0, 128, 109),
    entry(L"AnimalWheelybox", L"MainAtlas", 2048, 512, 1172, 0, 128, 104),
    entry(L"AnimalBeavuck", L"MainAtlas", 2048, 512, 1301, 0, 128, 47),
    entry(L"IlvaneCrosslegged", L"MainAtlas", 2048, 512, 1430, 0, 103, 180),
    entry(L"Rock", L"MainAtlas", 2048, 512, 1534, 0, 96, 63),
    entry(L"Bush", L"MainAtlas", 2048, 512, 1631, 0, 96, 77),
    entry(L"WeeJournalOpen", L"MainAtlas", 2048, 512, 1728, 0, 83, 64),
    entry(L"WeeJournalText", L"MainAtlas", 2048, 512, 1812, 0, 83, 64),
    entry(L"IlvaneStanding", L"MainAtlas", 2048, 512, 1896, 0, 82, 243),
    entry(L"JournalArrow", L"MainAtlas", 2048, 512, 1979, 0, 64, 77),
    entry(L"WeeJournalClosed", L"MainAtlas", 2048, 512, 0, 385, 51, 64),
};

const AtlasSubImage skyAtlasTable[] = {
    entry(L"Pacman2", L"SkyAtlas", 512, 1024, 0, 0, 282, 256),
    entry(L"Pacman1", L"SkyAtlas", 512, 1024, 0, 257, 282, 256),
    entry(L"Moon", L"SkyAtlas", 512, 1024, 283, 0, 128, 129),
    entry(L"Cloud", L"SkyAtlas", 512, 1024, 283, 257, 128, 121),
    entry(L"MoonEaten", L"SkyAtlas", 512, 1024, 412, 0, 99, 129),
    entry(L"Heart", L"SkyAtlas", 512, 1024, 412, 257, 45, 64),
    entry(L"Star3", L"SkyAtlas", 512, 1024, 458, 257, 32, 38),
    entry(L"Star2", L"SkyAtlas", 512, 1024, 0, 514, 32, 50),
    entry(L"Star1", L"SkyAtlas", 512, 1024, 491, 257, 16, 17),
};

const AtlasSubImage bigAnimalAtlasTable[] = {
    entry(L"BigAnimalSlithersheep", L"BigAnimalAtlas", 1024, 512, 0, 0, 256, 122),
    entry(L"BigAnimalGirager", L"BigAnimalAtlas", 1024, 512, 257, 0, 256, 262),
    entry(L"BigAnimalLioningo", L"BigAnimalAtlas", 1024, 512, 514, 0, 256, 208),
    entry(L"BigAnimalWheelybox", L"BigAnimalAtlas", 1024, 512, 0, 263, 256, 210),
    entry(L"BigAnimalBeavuck", L"BigAnimalAtlas", 1024, 512, 257, 263, 256, 94),
    entry(L"BigAnimalElemu", L"BigAnimalAtlas", 1024, 512, 771, 0, 246, 232),
    entry(L"BigAnimalSharkacean", L"BigAnimalAtlas", 1024, 512, 514, 263, 230, 184),
};

const AtlasSubImage underseaAtlasTable[] = {
    entry(L"TurtleBody", L"UnderseaAtlas", 2048, 1024, 0, 0, 980, 568),
    entry(L"TurtleHead", L"UnderseaAtlas", 2048, 1024, 981, 0, 256, 377),
    entry(L"Seaweed5", L"UnderseaAtlas", 2048, 1024, 1238, 0, 98, 256),
    entry(L"AnimalSharkacean", L"UnderseaAtlas", 2048, 1024, 1337, 0, 96, 77),
    entry(L"Seaweed3", L"UnderseaAtlas", 2048, 1024, 1434, 0, 89, 256),
    entry(L"Seaweed4", L"UnderseaAtlas", 2048, 1024, 1524, 0, 81, 256),
    entry(L"CrabBody", L"UnderseaAtlas", 2048, 1024, 1606, 0, 64, 44),
    entry(L"Seaweed1", L"UnderseaAtlas", 2048, 1024, 1671, 0, 62, 256),
    entry(L"Seaweed2", L"UnderseaAtlas", 2048, 1024, 1734, 0, 62, 256),
    entry(L"CrabLegs2", L"UnderseaAtlas", 2048, 1024, 1797, 0, 48, 32),
    entry(L"CrabLegs1", L"UnderseaAtlas", 2048, 1024, 1846, 0, 48, 32),
    entry(L"CrabLegs3", L"UnderseaAtlas", 2048, 1024, 1895, 0, 48, 32),
};

const AtlasSubImage octopusAtlasTable[] = {
    entry(L"OctopusHead", L"OctopusAtlas", 1024, 512, 0, 0, 320, 384),
    entry(L"OctopusArm", L"OctopusAtlas", 1024, 512, 321, 0, 220, 384),
};

const AtlasSubImage poseidonAtlasTable[] = {
    entry(L"PoseidonChin", L"PoseidonAtlas", 1024, 1024, 0, 0, 512, 604),
    entry(L"PoseidonMouth", L"PoseidonAtlas", 1024, 1024, 513, 0, 300, 346),
};

template <typename T, std::size_t N> constexpr int32_t countOf(const T (&)[N]) {
    return static_cast<int32_t>(N);
}

} // namespace

// Each picture only points at its embedded PNG (and, for an atlas, at its table); a single
// image answers its own class name.
#define SALTMARROW_SINGLE_IMAGE(Name)                                                                        \
    Name::Name() {                                                                                           \
        data = embedded::Name;                                                                               \
        dataSize = embedded::Name##Size;                                                                     \
    }                                                                                                        \
    std::wstring Name::getName() {                                                                           \
        return L## #Name;                                                                                    \
    }

#define SALTMARROW_TEXTURE_ATLAS(Name, table)                                                                \
    Name::Name() {                                                                                           \
        data = embedded::Name;                                                                               \
        dataSize = embedded::Name##Size;                                                                     \
        subImageCount = countOf(table);                                                                      \
        subImages = table;                                                                                   \
    }

SALTMARROW_SINGLE_IMAGE(BikiniWhale)
SALTMARROW_SINGLE_IMAGE(ClotheslineMissile)
SALTMARROW_SINGLE_IMAGE(HowToPlay)
SALTMARROW_SINGLE_IMAGE(Island)
SALTMARROW_SINGLE_IMAGE(Journal)
SALTMARROW_SINGLE_IMAGE(MoonEnd)
SALTMARROW_SINGLE_IMAGE(PoseidonHand)
SALTMARROW_SINGLE_IMAGE(PoseidonHead)
SALTMARROW_SINGLE_IMAGE(Title)
SALTMARROW_SINGLE_IMAGE(UnderseaSand)
SALTMARROW_SINGLE_IMAGE(Waves)

SALTMARROW_TEXTURE_ATLAS(MainAtlas, mainAtlasTable)
SALTMARROW_TEXTURE_ATLAS(SkyAtlas, skyAtlasTable)
SALTMARROW_TEXTURE_ATLAS(BigAnimalAtlas, bigAnimalAtlasTable)
SALTMARROW_TEXTURE_ATLAS(UnderseaAtlas, underseaAtlasTable)
SALTMARROW_TEXTURE_ATLAS(OctopusAtlas, octopusAtlasTable)
SALTMARROW_TEXTURE_ATLAS(PoseidonAtlas, poseidonAtlasTable)
