// The opening position: four goat stacks beside the centre and the tigers on their starting points.
#include <array>
#include <vector>

#include "board/GetConnectedCells.h"
#include "board/TransitionsOnGrids.h"
#include "platform/World.h"
#include "shell/ScreenFlowHandler.h"

namespace tg {

namespace {

struct Cell {
  int row;
  int col;
};

// Starting points of the tigers for 1 to 5 tigers, in order of creation.
const std::array<std::vector<Cell>, 5> kTigerStarts = {{
    {{2, 2}},
    {{2, 0}, {2, 4}},
    {{2, 2}, {2, 0}, {2, 4}},
    {{0, 2}, {2, 0}, {2, 4}, {4, 2}},
    {{0, 2}, {2, 0}, {2, 4}, {4, 2}, {2, 2}},
}};

// The four goat stacks, in order of creation.
constexpr std::array<Cell, 4> kGoatStacks = {{{1, 1}, {3, 1}, {1, 3}, {3, 3}}};

}  // namespace

void GetConnectedCells::PutGoatsOnBoard() {
  const int32_t t = ScreenFlowHandler::TigersAmount;
  GoatsAmount = t >= 5 ? 32 : t >= 4 ? 28 : t >= 3 ? 24 : t >= 2 ? 20 : t >= 1 ? 16 : 0;
  const int32_t n = GoatsAmount / 4;
  int32_t c = 1;
  for (int32_t j = 0; j < GoatsAmount; ++j) {
    const Cell& stack = kGoatStacks[static_cast<size_t>(j / n)];
    if (c >= n + 1) c = 1;
    Instacing(GoatsRival, GamePanel, GridMatrix[stack.row][stack.col], c);
    c += 1;
  }
  if (!Informations.empty())
    if (Text* goatsLeft = Informations[0].get()) goatsLeft->text = std::to_string(GoatsAmount);
}

void GetConnectedCells::PutTigersOnBoard() {
  const int32_t t = ScreenFlowHandler::TigersAmount;
  if (t < 1) return;
  const auto& starts = kTigerStarts[static_cast<size_t>(t > 5 ? 5 : t) - 1];
  for (int32_t i = 0; i < t && i < static_cast<int32_t>(starts.size()); ++i)
    Instacing(TigersRivals, GamePanel, GridMatrix[starts[i].row][starts[i].col], 0);
}

void GetConnectedCells::Instacing(ObjectRef obj, ObjectRef parent, ObjectRef setUpPos,
                                  int32_t label) {
  const GameObject* original = obj.get();
  GameObject* point = setUpPos.get();
  if (!original || !point) return;
  GameObject& copy = world().instantiate(*original, parent);
  copy.setPosition(point->position());
  copy.scale = 1;
  Adjacents* cell = point->get<Adjacents>();
  if (copy.tag == "Goat") {
    if (GameObject* holder = copy.child(0).get()) {
      if (label >= 2) {
        GameObject* field = holder->child(0).get();
        if (Text* text = field ? field->get<Text>() : nullptr) text->text = std::to_string(label);
      } else {
        holder->SetActive(false);
      }
    }
    if (cell) cell->GoatCount += 1;
  }
  if (copy.tag == "Tiger" && cell) cell->TigerCount += 1;
  if (GoatCellInfo* info = copy.get<GoatCellInfo>()) info->CurrentCell = setUpPos;

  // The player moves the goats only: a tap on a tiger, free or trapped, selects nothing.
  // The handler holds the piece alone, which is small enough to be kept without an allocation;
  // the piece's world is this one.
  ObjectRef piece = copy.ref();
  if (Button* button = copy.get<Button>()) {
    button->addListener([piece] {
      GameObject* self = piece.get();
      if (!self || self->tag != "Goat") return;
      GameObject* script = self->world().findWithTag("Script").get();
      if (TransitionsOnGrids* t = script ? script->get<TransitionsOnGrids>() : nullptr)
        t->SelectedObject(piece);
    });
  }
  pieces_.push_back(piece);
}

ObjectRef GetConnectedCells::ReturnGoat(size_t index, ObjectRef point) {
  if (index >= pieces_.size() || pieces_[index] || !cellOf(point)) return {};
  const size_t before = pieces_.size();
  Instacing(GoatsRival, GamePanel, point, 0);
  if (pieces_.size() == before) return {};
  ObjectRef made = pieces_.back();
  pieces_.pop_back();
  if (Adjacents* cell = cellOf(point)) cell->GoatCount -= 1;
  pieces_[index] = made;
  return made;
}

}  // namespace tg
