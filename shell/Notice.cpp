#include "shell/Notice.h"

#include <deque>
#include <set>
#include <utility>

#include "platform/Storage.h"
#include "platform/World.h"

namespace tg {

namespace {
struct Board {
  std::set<std::string> told;
  std::deque<std::string> waiting;
  std::string showing;
  double shownFor = 0;
};
// At namespace scope, so that reaching it every frame tests no guard: nothing tells a line
// before main() starts.
Board theBoard;
Board& board() {
  return theBoard;
}

// The line up next, if none is, and the text and its object as the board has them.
void show(Board& b, Text* text) {
  if (b.showing.empty() && !b.waiting.empty()) {
    b.showing = std::move(b.waiting.front());
    b.waiting.pop_front();
    b.shownFor = 0;
  }
  if (!text) return;
  if (text->text != b.showing) text->text = b.showing;
  GameObject& o = text->gameObject();
  if (o.activeSelf() != !b.showing.empty()) o.SetActive(!b.showing.empty());
}
}  // namespace

void Notice::Tell(const std::string& key, const std::string& line) {
  Board& b = board();
  if (!b.told.insert(key).second) return;
  b.waiting.push_back(line);
  noteStateChange();  // the step that shows it wakes
}

void Notice::Forget(const std::string& key) {
  board().told.erase(key);
}

const std::string& Notice::Showing() {
  return board().showing;
}

void Notice::ResetStatics() {
  board() = Board{};
}

void Notice::Start() {
  if (storage::writesRefusedIn(world().services().persistentDataPath()))
    Tell(kFolderInUse, "The game is open twice: this copy saves nothing");
  show(board(), Line.get());
}

void Notice::Update() {
  Board& b = board();
  Text* text = line_.get(Line.object(), world());
  if (b.showing.empty()) {
    // Most frames have no line up and none waiting: the line is then left as it is, empty and
    // hidden.
    // The step then rests until a line is told or the line's object is shown or hidden.
    if (b.waiting.empty() && (!text || (text->text.empty() && !text->gameObject().activeSelf()))) {
      restUntilChange();
      return;
    }
  } else {
    b.shownFor += world().deltaTime();
    if (b.shownFor >= kSeconds) b.showing.clear();
  }
  show(b, text);
}

}  // namespace tg
