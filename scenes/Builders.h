#pragma once

namespace tg {

class World;

// The scene builders: each lays out one scene's objects and wires its components, the way a
// scene file would hold them.
void buildSplash(World& world);
void buildMenu(World& world);
void buildGame(World& world);

}  // namespace tg
