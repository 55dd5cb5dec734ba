#pragma once

#include "app/GameState.h"
#include "Types.h"
#include "common/EntityLayer.h"
#include "common/Tweener.h"
#include "creatures/Encounter.h"
#include "drawing/TextLayout.h"
#include "journal/JournalPages.h"
#include "journal/JournalView.h"
#include "pictures/PictureName.h"
#include "sky/Sky.h"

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
// (GamePlayStateWorld.cpp); the rules are in GamePlayState.cpp, the picture in
// GamePlayStateDraw.cpp. The creatures carry their own rules (src/creatures/Encounter.h):
// the voyage runs them in the order its world lists them, and is their host.
class GamePlayState : public GameState, private EncounterHost {
  public:
    static constexpr int numLayers = 8;
    static constexpr int numIslands = 6;
    // After the whale has sunk the ship the view sinks this far and stays there.
    static constexpr float deepestDescent = -2048.0f;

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
    const std::vector<SkyItem>& getStars() const { return stars; }
    const SkyItem& getMoon() const { return moon; }
    const MoonEater& getMoonEater() const { return *moonEater; }
    const JournalView& getJournalView() const { return journalView; }
    const std::vector<float>& getPageProgress() const { return pageProgress; }
    bool isJournalOpen() const { return journalOpen; }
    bool isOnIsland() const { return onIsland; }
    bool isWriting() const { return writing; }
    int getCurrentIsland() const { return currentIsland; }
    float getDescent() const { return descent; }
    const ThreeFloats& getBackgroundColour() const { return backgroundColour; }
    // The world x shown at the left edge of the screen for a drawing area this wide.
    float cameraX(float drawingAreaWidth) const;
    // The channel of the writing loop, or -1 while none plays.
    int getWritingChannel() const { return writingChannel; }
    // The encounters in the order they act each step.
    const std::vector<std::shared_ptr<Encounter>>& getEncounters() const { return encounters; }
    // The first encounter of type T, or null.
    template <class T> std::shared_ptr<T> findEncounter() const {
        for (const auto& encounter : encounters) {
            if (auto found = std::dynamic_pointer_cast<T>(encounter))
                return found;
        }
        return nullptr;
    }
    std::shared_ptr<BikiniWhale> getWhale() const;
    std::shared_ptr<PoseidonsPunchingHand> getPunchingHand() const;
    std::shared_ptr<OctopusArm> getOctopusArm(int i) const;
    std::shared_ptr<Periscope> getPeriscope() const;
    std::shared_ptr<ClotheslineMissile> getMissile() const;
    const std::shared_ptr<PoseidonHead>& getPoseidonHead() const;
    // True once the voyage has come to one of its two ends and the closing line shows:
    // the view has sunk to the sea floor, or the sea god's jaw has shut over the ship.
    bool isVoyageOver() const;
    // The words shown over the end of the voyage.
    std::wstring closingLine() const;
    // The sea floor the view sinks to after the whale; null until the ship sinks.
    const UnderseaScene* getUndersea() const { return undersea.get(); }
    const std::shared_ptr<PoseidonChin>& getPoseidonChin() const;
    // Where the closing words stand (their backdrop's top-left corner and size).
    void closingCardBounds(const TwoFloats& area, TwoFloats& position, TwoFloats& size) const;
    // True while the line asking for a second Escape shows.
    bool isAskingToLeave() const { return leavePrompt > 0; }
    // True while the hint on landing shows: the first time in a voyage that the ship runs
    // aground on an island's far shore, coming from the right.
    bool isHintingAtTheLeftShore() const { return shoreHint > 0; }

  private:
    // World building.
    void buildWorld();
    void buildIsland(int index, float x, int lane, PictureName animalImage);
    void buildEncounters();

    // Rules.
    bool isLaneFree(int lane) const;
    // The index of the island whose land lies under x in the lane, or -1.
    int islandAt(int lane, float x) const;
    bool isIslandInLane(size_t k, int lane) const;
    // Ship and traveller into a lane's layer; a knock under way carries them there
    // instead of a jump.
    void moveToLane(int lane, bool byKnock = false);
    // Landing, or running aground, for a ship that was at shipXBefore a step ago.
    void meetIslands(float shipXBefore);
    // A throw or knock just begun must not set the ship down on an island in its lane.
    void keepShipOffLand();
    void leaveIsland();
    void updateBackgroundColour();
    void writePage();
    void hurtPlayer();
    // The writing loop plays exactly while a page is being written in front of the
    // traveller: not while writing is paused, and not while the journal covers the world.
    void matchWritingSound();
    void stopWritingSound();

    // What the encounters may see of the voyage and do to it.
    PlayerShip& theShip() override { return *ship; }
    Player& theTraveller() override { return *player; }
    void shipStruck() override;
    void sinkShip() override;
    void forceIntoLane(int lane) override { moveToLane(lane); }
    void playSound(const std::wstring& name) override;
    float islandX(int k) override;
    float viewRightX() override;
    std::vector<SkyItem>& skyStars() override { return stars; }
    SkyItem& skyMoon() override { return moon; }

    // Drawing.
    void drawHud(std::shared_ptr<Drawer>& drawer, const TwoFloats& size);
    // The ending (GamePlayStateEnding.cpp): the sea floor after the whale, the night and the
    // bitten moon over everything after the sea god, and the closing words.
    void updateEnding();
    void drawEndingSky(std::shared_ptr<Drawer>& drawer, const TwoFloats& size);
    // A line on a slip of journal paper in the upper middle: the leave prompt, the hint.
    void drawSlip(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, const wchar_t* text,
                  std::vector<PlacedGlyph>& cache);
    void drawWaterInFrontOfShip(std::shared_ptr<Drawer>& drawer, float worldX);
    void drawClosingLine(std::shared_ptr<Drawer>& drawer, const TwoFloats& size);
    int pagesWritten() const;

    std::vector<SkyItem> stars;
    SkyItem moon;
    float skyOffset = 0.0f;
    std::shared_ptr<MoonEater> moonEater;
    EntityLayer layers[numLayers];
    std::vector<std::shared_ptr<Wave>> waves;
    std::vector<std::shared_ptr<Island>> islands;
    std::vector<std::shared_ptr<Scenery>> props;
    std::vector<std::shared_ptr<Animal>> animals;
    std::shared_ptr<PlayerShip> ship;
    std::shared_ptr<Player> player;
    bool onIsland = false;
    int currentIsland = 0;
    // Every creature of the voyage, in the order they act each step.
    std::vector<std::shared_ptr<Encounter>> encounters;
    // Also in that list; its head ends the voyage and stops the camera.
    std::shared_ptr<SeaGod> seaGod;
    JournalView journalView;
    bool journalOpen = true;
    std::vector<float> pageProgress;
    bool writing = false;
    std::vector<JournalPage> pages;
    ThreeFloats backgroundColour{0.0f, 0.0f, 0.0f};
    STweener<ThreeFloats> colourTween;
    float descent = 0.0f;
    std::shared_ptr<Sounder> sounder;
    int writingChannel = -1;
    // Steps left for a second Escape to leave the voyage; 0 when not asked.
    int leavePrompt = 0;

    // The drawing area, as the application gave it when the voyage was built.
    TwoFloats areaSize;

    // The closing line's laid-out glyphs, and the text they were laid out for.
    std::vector<PlacedGlyph> closingCache;
    std::wstring closingCacheText;
    std::shared_ptr<UnderseaScene> undersea;
    // 0 to 1: the ending's pictures and words fade in over a second once the voyage is over.
    float endingFade = 0.0f;
    std::vector<PlacedGlyph> leavePromptCache;
    // Steps left for the hint on landing; and whether it has been given this voyage.
    int shoreHint = 0;
    bool shoreHintGiven = false;
    std::vector<PlacedGlyph> shoreHintCache;
};
