#include "shell/KeyboardPlay.h"

#include <algorithm>

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace tg {

namespace {
constexpr const char* kPointsName = "ConnectedCellsParent";
constexpr const char* kTigerChoiceName = "TigerSelectionScreen";
constexpr int kSide = 5;

bool isPiece(const GameObject& o) {
  return o.tag == "Goat" || o.tag == "Tiger";
}
}  // namespace

KeyboardPlay::KeyboardPlay() {
  // The arrows reach the board; Tab goes over the buttons around it.
  buttons_.skip = [](const GameObject& o) {
    if (isPiece(o)) return true;
    const GameObject* parent = o.parent().get();
    return parent && parent->name == kPointsName;
  };
}

ObjectRef KeyboardPlay::boardInPlay(const World& world) {
  if (TransitionsOnGrids::TurnFor != "Goat" || GetConnectedCells::GameOver) return {};
  ObjectRef board = world.findByName(kPointsName, true);
  if (!board || board->childCount() != kSide * kSide) return {};
  return board;
}

ObjectRef KeyboardPlay::ringedPoint(ObjectRef board) const {
  return board->child(static_cast<size_t>(row_ * kSide + col_));
}

std::optional<std::pair<int, int>> KeyboardPlay::focusedPoint(const World& world) const {
  // The ring seldom shows: the board is looked up only when it may.
  if (!onBoard_) return std::nullopt;
  ObjectRef board = boardInPlay(world);
  if (!board || board != board_) return std::nullopt;
  // Only where a tap would reach the board: no card lies over it.
  ObjectRef under = world.hitTest(ringedPoint(board)->position());
  if (!under || (under != ringedPoint(board) && !isPiece(*under.get()))) return std::nullopt;
  return std::pair{row_, col_};
}

std::optional<FocusRing> KeyboardPlay::ring(const World& world) const {
  if (focusedPoint(world)) return FocusRing{ringedPoint(board_)->rect(), true};
  if (ObjectRef b = focusedButton(world)) return FocusRing{b->rect(), false};
  return std::nullopt;
}

void KeyboardPlay::arrow(const World& world, int dRow, int dCol) {
  ObjectRef board = boardInPlay(world);
  if (!board) return;
  if (board != board_) {
    // A new game: the ring starts again from the centre.
    board_ = board;
    row_ = col_ = kSide / 2;
    onBoard_ = false;
  }
  if (!onBoard_ || !focusedPoint(world)) {
    // The first arrow shows the ring where it is; the next ones move it.
    onBoard_ = true;
    buttons_.clear();
    return;
  }
  row_ = std::clamp(row_ + dRow, 0, kSide - 1);
  col_ = std::clamp(col_ + dCol, 0, kSide - 1);
}

std::string KeyboardPlay::tap(World& world, ObjectRef target) {
  if (!target) return {};
  // The press may load another scene or destroy the object: its name is taken first.
  std::string name = target->name;
  world.click(target);
  return name;
}

std::string KeyboardPlay::press(World& world, Key key) {
  switch (key) {
    case Key::Left:
      arrow(world, 0, -1);
      return {};
    case Key::Right:
      arrow(world, 0, 1);
      return {};
    case Key::Up:
      arrow(world, -1, 0);
      return {};
    case Key::Down:
      arrow(world, 1, 0);
      return {};
    case Key::Tab:
    case Key::ShiftTab:
      onBoard_ = false;
      buttons_.step(world, key == Key::ShiftTab);
      return {};
    case Key::Enter:
    case Key::Space:
      // A tap at the point, delivered as a finger's: to the topmost button there.
      if (focusedPoint(world)) return tap(world, world.hitTest(ringedPoint(board_)->position()));
      return tap(world, focusedButton(world));
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5: {
      const std::string name =
          std::to_string(static_cast<int>(key) - static_cast<int>(Key::Digit1) + 1);
      for (ObjectRef r : world.allObjects()) {
        const GameObject* o = r.get();
        const GameObject* parent = o->parent().get();
        if (o->name == name && parent && parent->name == kTigerChoiceName && reachable(world, r))
          return tap(world, r);
      }
      return {};
    }
  }
  return {};
}

}  // namespace tg
