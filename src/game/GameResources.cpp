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
// then the single images, the font and the sounds, each in the order added here. The
// pictures come in the order of their table, assets/pictures.txt.
void addGameResources(ResourceList& resources) {
    addGamePictures(resources);

    for (const wchar_t* sound : {L"LaudanumDrone.ogg", L"Music.ogg", L"SFXDrink.ogg", L"SFXLaudanum.ogg",
                                 L"SFXLoseHeart.ogg", L"SFXPunch.ogg", L"SFXWriting.ogg"}) {
        resources.addSoundFile(dataFile(L"sounds", sound));
    }

    auto font = std::make_shared<Font>();
    font->path = dataFile(L"fonts", L"Janitor.ttf");
    font->size = 28.0f;
    font->name = L"JournalFont0";
    resources.addFont(font);
}
