#include "game/SaltmarrowSettings.h"

#include "Engine.h"

#include "app/Application.h"
#include "voyage/GamePlayState.h"
#include "game/GameResources.h"
#include "game/GlobalData.h"
#include "drawing/FontFinder.h"
#include "input/KeyManager.h"
#include "title/TitleScreen.h"

#include <cstdint>

// The journal font, compiled in (cmake/Font.cmake); empty when the build had none.
namespace embedded {
extern const unsigned char JournalFont[];
extern const uint32_t JournalFontSize;
} // namespace embedded

namespace {
GameStateCreator<TitleScreen> titleScreenCreator;
GameStateCreator<GamePlayState> gamePlayStateCreator;
} // namespace

SaltmarrowSettings::SaltmarrowSettings() {
    // Before the application exists: it reads keyconfig.txt from the folder of this name.
    setApplicationName(L"Saltmarrow");
}

void SaltmarrowSettings::setUp(Application& application, KeyManager& keyManager) {
    drawingArea.width = 1280;
    drawingArea.height = 720;
    drawingArea.aspectMode = AspectMode::KeepRatio;

    application.addGameStateCreator(L"TitleScreen", &titleScreenCreator, true);
    application.addGameStateCreator(L"GamePlayState", &gamePlayStateCreator, false);

    static const wchar_t* const defaults[][2] = {
        {L"P1Up", L"CursorUp"},     {L"P1Left", L"CursorLeft"}, {L"P1Right", L"CursorRight"},
        {L"P1Down", L"CursorDown"}, {L"Escape", L"Escape"},     {L"Action", L"Space"},
        {L"Action", L"z"},          {L"Laudanum", L"x"},        {L"SeaWater", L"c"},
        {L"Journal", L"j"},
    };
    for (const auto& binding : defaults)
        keyManager.addBinding(binding[0], binding[1], true);
    // Escape leaves a voyage and quits the game; a full-screen player without it is stuck.
    keyManager.ensureKeyboardReachable(L"Escape");
    // The window's notices speak in the journal's hand.
    noticeFontName = L"JournalFont0";
    // That hand is Breip, shipped beside the game as fonts/Janitor.ttf; a player who has
    // Debian's fonts-breip (tools/font-package.txt) has it as Breip.ttf too.
    addInstalledFontName(L"Janitor", L"Breip");
    // And the game carries a copy of its own, for a machine that has neither.
    addBuiltInFont(L"Janitor", FontBytes{embedded::JournalFont, embedded::JournalFontSize});
    // The little journal in the bottom right stays clear of the band.
    noticeClearRight = 112.0f;

    // Lit squares light blue, fading toward a dusky red, on black.
    const float colours[12] = {
        0.0f, 0.0f, 0.0f, 0.5f, 171.0f / 255.0f, 217.0f / 255.0f, 0.8f, 103.0f / 255.0f, 103.0f / 255.0f,
        0.0f, 0.0f, 0.0f};
    std::copy(colours, colours + 12, loadingScreenColours);
}

std::shared_ptr<GlobalData> SaltmarrowSettings::createGlobalData() {
    return std::make_shared<GlobalData>();
}

void SaltmarrowSettings::addGameResources(ResourceList& resources) {
    ::addGameResources(resources);
}

std::unique_ptr<AppSettings> createAppSettings() {
    return std::make_unique<SaltmarrowSettings>();
}
