#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tg {

class World;
class KeyInput;
class GameObject;
struct Rect;

// How the windowed game starts.
struct AppOptions {
  std::string dataDir;                       // empty: the system's directory for this game's data
  std::string spriteDir;                     // folder of the SVG sprites
  std::string fontPath;                      // the one font file
  std::string soundDir;                      // folder of the WAV clips
  std::vector<std::string> requiredSprites;  // checked before the window opens
  std::vector<std::string> backButtons;      // what Escape presses: the first one shown
  KeyInput* keys = nullptr;                  // what the other keys play; it outlives the game
  std::string undoButton;  // what Ctrl+Z and Backspace press, when a tap would reach it
  int width = 0;           // 0: fit a portrait window to the display
  int height = 0;
  bool fullscreen = false;
  long frames = -1;  // quit after this many presented frames; -1 for never
  uint32_t seed = 0;
  bool verbose = false;
  double timeScale = 1;  // game seconds per real second (tests speed the game up)
};

// Opens the window and runs the game until the player quits; the exit status. `boot` loads the
// first scene into the world.
int runWindowedGame(const AppOptions& options, void (*boot)(World&));

// The game that runs in this process, for the hooks through which a page's tests watch it; null
// before it has started and after it has ended.
World* runningWorld();
// Where the running game draws an object, in the window's coordinates (a page's CSS pixels), on
// the screen's shape of the moment; its reference rectangle when no game runs.
Rect toWindowCoordinates(const GameObject& object);

}  // namespace tg
