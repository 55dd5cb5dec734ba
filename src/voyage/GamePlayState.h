#pragma once

#include "GameState.h"

#include <memory>
#include <string>
#include <vector>

class Sounder;
class Wave;

// The voyage. Until the voyage itself is built this is a calm stand-in: the ship rides
// the moonlit swell and "Escape" returns to the title screen.
class GamePlayState : public GameState {
  public:
    GamePlayState(Application* application, std::shared_ptr<Sounder> sounder);
    ~GamePlayState() override;

    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    std::wstring getName() override { return L"GamePlayState"; }

  private:
    std::shared_ptr<Sounder> sounder;
    std::vector<std::shared_ptr<Wave>> waves;
    // Position in the ship's rocking cycle, in radians.
    float shipPhase = 0.0f;
};
