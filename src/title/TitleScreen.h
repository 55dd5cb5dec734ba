#pragma once

#include "common/EntityLayer.h"
#include "sky/Sky.h"
#include "app/GameState.h"
#include "Types.h"

#include <memory>
#include <string>
#include <vector>

class Sounder;
class Wave;

// The start state: night sky, moon, eight bands of rolling waves and the title picture.
// Any key but F9 and F10 starts a voyage; the "Escape" action quits.
class TitleScreen : public GameState {
  public:
    TitleScreen(Application* application, std::shared_ptr<Sounder> sounder);
    ~TitleScreen() override;

    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    std::wstring getName() override { return L"TitleScreen"; }

    static constexpr int numLayers = 8;

    // The fade-in runs once per program run, so its level outlives every title screen.
    // Starts at 1.0; exposed for tests.
    static float& fadeLevel();

    const std::vector<std::shared_ptr<Wave>>& getWaves() const { return waves; }

  private:
    // The voyage's sky, before anything has eaten from it.
    std::vector<SkyItem> stars;
    SkyItem moon;
    EntityLayer layers[numLayers];
    std::vector<std::shared_ptr<Wave>> waves;
    std::shared_ptr<Sounder> sounder;
};
