#pragma once

#include "platform/Ref.h"
#include "platform/Types.h"

namespace tg {

class World;
class GameObject;
class ScreenFlowHandler;

// The scene builders: each lays out one scene's objects and wires its components, the way a
// scene file would hold them.
void buildSplash(World& world);
void buildMenu(World& world);
void buildGame(World& world);
// The sound panel with its two sliders, wired into the scene's controller (Panel, Music_Sfx).
GameObject& buildSoundPanel(World& world, ObjectRef parent, ScreenFlowHandler& flow);
// The line that tells the player what became of their record, centred at `at`, over everything
// built before it.
GameObject& buildNotice(World& world, ObjectRef parent, Vec2 at);
// The landscape places of the menu's and the game's objects, given once they are all built.
void placeMenuLandscape(World& world);
void placeGameLandscape(World& world);
// The audio holder with its music and effect players.
GameObject& buildAudioHolder(World& world);

}  // namespace tg
