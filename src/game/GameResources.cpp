#include "game/GameResources.h"

#include "resources/ResourceList.h"

#include "pictures/Pictures.h"
#include "helper/FilePath.h"

#include <memory>

namespace {

FilePath dataFile(const wchar_t* folder, const wchar_t* name) {
    return FilePath::getExecutableDir().join(folder).join(name);
}

} // namespace

// The order matters only within each kind: the loading screen takes all atlases first,
// then the single images, the font and the sounds, each in the order added here.
void addGameResources(ResourceList& resources) {
    resources.addSingleImage(std::make_shared<Island>());
    resources.addSingleImage(std::make_shared<Waves>());
    resources.addSingleImage(std::make_shared<PoseidonHand>());
    resources.addSingleImage(std::make_shared<Journal>());
    resources.addSingleImage(std::make_shared<PoseidonHead>());

    resources.addTextureAtlas(std::make_shared<OctopusAtlas>());

    resources.addSingleImage(std::make_shared<MoonEnd>());
    resources.addSingleImage(std::make_shared<Title>());
    resources.addSingleImage(std::make_shared<HowToPlay>());

    for (const wchar_t* sound : {L"LaudanumDrone.ogg", L"Music.ogg", L"SFXDrink.ogg", L"SFXLaudanum.ogg",
                                 L"SFXLoseHeart.ogg", L"SFXPunch.ogg", L"SFXWriting.ogg"}) {
        resources.addSoundFile(dataFile(L"sounds", sound));
    }

    resources.addTextureAtlas(std::make_shared<PoseidonAtlas>());

    auto font = std::make_shared<Font>();
    font->path = dataFile(L"fonts", L"Janitor.ttf");
    font->size = 28.0f;
    font->name = L"JournalFont0";
    resources.addFont(font);

    resources.addSingleImage(std::make_shared<BikiniWhale>());

    resources.addTextureAtlas(std::make_shared<SkyAtlas>());
    resources.addTextureAtlas(std::make_shared<MainAtlas>());

    resources.addSingleImage(std::make_shared<ClotheslineMissile>());

    resources.addTextureAtlas(std::make_shared<BigAnimalAtlas>());
    resources.addTextureAtlas(std::make_shared<UnderseaAtlas>());

    resources.addSingleImage(std::make_shared<UnderseaSand>());
}
