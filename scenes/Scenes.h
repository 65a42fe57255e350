#pragma once

namespace tg {

class World;

// Registers the three scenes ("Splash", "MenuScreen", "GamePlayMain") with their builders.
void registerScenes(World& world);
// Boots the application as it starts: registers the scenes and loads "Splash".
void bootGame(World& world);
// Puts every static field of the game's classes back to its value at application start.
void resetGameStatics();

}  // namespace tg
