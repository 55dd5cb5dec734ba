#pragma once

#include "app/GameState.h"
#include "Types.h"
#include "common/EntityLayer.h"
#include "creatures/Cast.h"
#include "creatures/Encounter.h"
#include "journal/JournalView.h"
#include "pictures/PictureName.h"
#include "sky/Sky.h"
#include "voyage/Ending.h"
#include "voyage/Hud.h"
#include "voyage/Landfall.h"
#include "voyage/LeavePrompt.h"
#include "voyage/PageWriting.h"

#include <memory>
#include <string>
#include <vector>

class Sounder;
class Wave;
class Island;
class Scenery;
class Animal;
class PlayerShip;
class Player;
class BikiniWhale;
class Periscope;
class ClotheslineMissile;
class PoseidonsPunchingHand;
class OctopusArm;
class PoseidonHead;
class PoseidonChin;
class SeaGod;
class UnderseaScene;

// The voyage: the ship sails right across eight depth layers of night sea, lands on six
// islands whose pages the traveller writes into the journal, and meets the whale, the
// octopus, the periscope and the sea god on the way. Built afresh for every voyage
// (GamePlayStateWorld.cpp); the step and the keys are in GamePlayState.cpp, the picture in
// GamePlayStateDraw.cpp. Its parts carry their own rules: the lanes and islands (Landfall),
// the writing (PageWriting), the end (Ending), the leave prompt (LeavePrompt) and what is
// drawn over the sea (Hud). The creatures carry theirs (src/creatures/Encounter.h): the
// voyage runs them in their turns (Cast) and is their host.
class GamePlayState : public GameState, private EncounterHost {
  public:
    static constexpr int numLayers = 8;
    static constexpr int numIslands = 6;
    // After the whale has sunk the ship the view sinks this far and stays there.
    static constexpr float deepestDescent = Ending::deepestDescent;

    GamePlayState(Application* application, std::shared_ptr<Sounder> sounder);
    ~GamePlayState() override;

    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    void keyUp(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    std::wstring getName() override { return L"GamePlayState"; }

    // One line that pins down where a voyage stands (hearts, ship, pages, sky), logged
    // when the voyage ends so a replayed voyage can be compared with its recording.
    std::wstring describeVoyage() const;

    // Read access for tests and tools.
    const std::shared_ptr<PlayerShip>& getShip() const { return ship; }
    const std::shared_ptr<Player>& getPlayer() const { return player; }
    const std::vector<std::shared_ptr<Island>>& getIslands() const { return islands; }
    const std::vector<std::shared_ptr<Animal>>& getAnimals() const { return animals; }
    const std::vector<std::shared_ptr<Scenery>>& getProps() const { return props; }
    const EntityLayer& getLayer(int i) const { return layers[i]; }
    const std::vector<SkyItem>& getStars() const { return nightSky.stars; }
    const SkyItem& getMoon() const { return nightSky.moon; }
    const MoonEater& getMoonEater() const { return *moonEater; }
    const JournalView& getJournalView() const { return journalView; }
    const std::vector<float>& getPageProgress() const { return writing->getProgress(); }
    bool isJournalOpen() const { return journalOpen; }
    bool isOnIsland() const { return landfall->isOnIsland(); }
    bool isWriting() const { return writing->isWriting(); }
    int getCurrentIsland() const { return landfall->getCurrentIsland(); }
    float getDescent() const { return ending.getDescent(); }
    const ThreeFloats& getBackgroundColour() const { return writing->getBackgroundColour(); }
    // The world x shown at the left edge of the screen for a drawing area this wide.
    float cameraX(float drawingAreaWidth) const;
    // The channel of the writing loop, or -1 while none plays.
    int getWritingChannel() const { return writing->getChannel(); }
    // The encounters in the order they act each step.
    const std::vector<std::shared_ptr<Encounter>>& getEncounters() const { return cast.inTurn(); }
    // The first encounter of type T, or null.
    template <class T> std::shared_ptr<T> findEncounter() const { return cast.find<T>(); }
    std::shared_ptr<BikiniWhale> getWhale() const;
    std::shared_ptr<PoseidonsPunchingHand> getPunchingHand() const;
    std::shared_ptr<OctopusArm> getOctopusArm(int i) const;
    std::shared_ptr<Periscope> getPeriscope() const;
    std::shared_ptr<ClotheslineMissile> getMissile() const;
    const std::shared_ptr<PoseidonHead>& getPoseidonHead() const;
    // How the voyage ended, if it has.
    VoyageEnding getEnding() const { return ending.which(); }
    // True once the voyage has come to one of its two ends and the closing line shows:
    // the view has sunk to the sea floor, or the sea god's jaw has shut over the ship.
    bool isVoyageOver() const;
    // The words shown over the end of the voyage.
    std::wstring closingLine() const;
    // The sea floor the view sinks to after the whale; null until the ship sinks.
    const UnderseaScene* getUndersea() const { return ending.getUndersea(); }
    const std::shared_ptr<PoseidonChin>& getPoseidonChin() const;
    // Where the closing words stand (their backdrop's top-left corner and size).
    void closingCardBounds(const TwoFloats& area, TwoFloats& position, TwoFloats& size) const {
        ending.closingCardBounds(area, position, size);
    }
    // True while the line asking for a second Escape shows.
    bool isAskingToLeave() const { return leavePrompt.isAsking(); }
    // True while the hint on landing shows: the first time in a voyage that the ship runs
    // aground on an island's far shore, coming from the right.
    bool isHintingAtTheLeftShore() const { return hud.isHintingAtTheLeftShore(); }

  private:
    // World building.
    void buildWorld();
    void buildEncounters();
    float islandX(int k) const;

    void stepAtSea(float shipXBefore);
    void hurtPlayer();
    // The jaw has shut over the ship.
    bool isMouthShut() const;

    // What the encounters may see of the voyage and do to it.
    const PlayerShip& theShip() override { return *ship; }
    const Player& theTraveller() override { return *player; }
    const SeaView& view() override;
    NightSky& sky() override { return nightSky; }
    void strikeShip(ShipBlow blow) override;
    void moveShipToLane(int lane) override;
    void endVoyage(VoyageEnding how) override;
    void playSound(const std::wstring& name) override;

    // Drawing.
    void drawWaterInFrontOfShip(std::shared_ptr<Drawer>& drawer, float worldX);

    NightSky nightSky;
    float skyOffset = 0.0f;
    std::shared_ptr<MoonEater> moonEater;
    EntityLayer layers[numLayers];
    std::vector<std::shared_ptr<Wave>> waves;
    std::vector<std::shared_ptr<Island>> islands;
    // What the creatures see of the voyage (view()), kept so that asking costs nothing.
    SeaView seen;
    std::vector<std::shared_ptr<Scenery>> props;
    std::vector<std::shared_ptr<Animal>> animals;
    std::shared_ptr<PlayerShip> ship;
    std::shared_ptr<Player> player;
    // Every creature of the voyage, in its layers and its turn.
    Cast cast{layers};
    // Also in the cast; its head ends the voyage and stops the camera.
    std::shared_ptr<SeaGod> seaGod;
    std::shared_ptr<Sounder> sounder;
    std::unique_ptr<PageWriting> writing;
    std::unique_ptr<Landfall> landfall;
    JournalView journalView;
    bool journalOpen = true;
    Ending ending;
    LeavePrompt leavePrompt;
    Hud hud;

    // The drawing area, as the application gave it when the voyage was built.
    TwoFloats areaSize;
};
