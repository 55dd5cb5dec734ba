#pragma once

// What a game built on this engine supplies. The engine's entry function (the SDL back end's
// main) asks for the game's settings once, before anything else, and runs the application
// with them; everything else the game gives through those settings.
#include "app/AppSettings.h"

#include <memory>

// Defined by the game.
std::unique_ptr<AppSettings> createAppSettings();
