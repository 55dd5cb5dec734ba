#pragma once

#include "app/AppSettings.h"

// The game's answers to the engine: its name, states, default keys, values and resources.
class SaltmarrowSettings : public AppSettings {
  public:
    SaltmarrowSettings();

    void setUp(Application& application, KeyManager& keyManager) override;
    std::shared_ptr<GlobalData> createGlobalData() override;
    void addGameResources(ResourceList& resources) override;
};
