#pragma once

#include "GameState.h"

#include <memory>
#include <string>

class Sounder;

// The voyage. For now only the empty night sea: "Escape" returns to the title screen.
class GamePlayState : public GameState {
  public:
    GamePlayState(Application* application, std::shared_ptr<Sounder> sounder);

    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    std::wstring getName() override { return L"GamePlayState"; }

  private:
    std::shared_ptr<Sounder> sounder;
};
