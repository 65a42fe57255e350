#pragma once

namespace tg {

class World;
class GameObject;

// The scene builders: each lays out one scene's objects and wires its components, the way a
// scene file would hold them.
void buildSplash(World& world);
void buildMenu(World& world);
void buildGame(World& world);
// The audio holder with its music and effect players.
GameObject& buildAudioHolder(World& world);

}  // namespace tg
