/*
 * Turns the kept positions and the present counters into text and back, each position as its
 * difference from the one before. Writing and reading both walk the list forward from an empty
 * Step, so a position can be rebuilt only once its predecessor stands; the closing search and draw
 * lines lean on the last position in the same way. StepReader takes the lines in the very order
 * writeStep puts them out, so a change on one side needs its match on the other. Numbers are
 * range-checked before they serve as indices, and a rebuilt board must also pass possible().
 */
#include "shell/SavedSteps.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tg {

namespace {

using saved::hex;
using saved::integer;
using saved::number;
using saved::real;
using Step = UndoMoves::Step;

// integer() hands back an int32_t, so no higher limit can be asked of it.
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
constexpr float kFar = 10000;  // a place under the panel, well beyond the screen

// Null when the board has no piece of that index. The empty Step before the opening gives null
// throughout, which is why the opening writes all its pieces.
const PieceRecord* pieceOf(const BoardRecord& board, int32_t index) {
  for (const PieceRecord& p : board.pieces)
    if (p.piece == index) return &p;
  return nullptr;
}

// Joins neighbours whose indices rise by one: pieces drawn as 0, 1, 2, 5, 4 give "order 0-2 5 4".
// A falling pair such as 5, 4 stays two words, because a run can only climb.
void writeOrder(std::string& out, const BoardRecord& board) {
  out += "order";
  const std::vector<PieceRecord>& all = board.pieces;
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    while (j + 1 < all.size() && all[j + 1].piece == all[j].piece + 1) ++j;
    out += " " + std::to_string(all[i].piece);
    if (j > i) out += "-" + std::to_string(all[j].piece);
    i = j + 1;
  }
  out += "\n";
}

// Puts out the 13 words that piece() picks up by position. An empty label becomes "-" so that the
// last word is still there to count.
void writePiece(std::string& out, const PieceRecord& p) {
  out += "p " + std::to_string(p.piece) + " " + std::to_string(p.point) + " " + p.tag + " " +
         p.sprite + " " + number(p.local.x) + " " + number(p.local.y);
  for (float c : {p.tint.r, p.tint.g, p.tint.b, p.tint.a}) out += " " + number(c);
  out += std::string(p.labelShown ? " 1 " : " 0 ") + (p.label.empty() ? "-" : p.label) + "\n";
}

void writeMemory(std::string& out, const LevelTigers::Memory& search, const DrawOffer::Memory& draw,
                 const Step& before) {
  const std::vector<uint64_t>& old = before.search.history;
  // The length of the shared beginning. Old keys A B C against A B D E give 2, so only D and E are
  // written; a history that was emptied gives 0.
  const size_t keep = static_cast<size_t>(
      std::mismatch(search.history.begin(), search.history.end(), old.begin(), old.end()).first -
      search.history.begin());
  out += "search " + std::to_string(search.goats) + (search.waiting ? " 1 " : " 0 ") +
         std::to_string(keep);
  for (size_t i = keep; i < search.history.size(); ++i) out += " " + hex(search.history[i]);
  out += "\n";

  const std::map<uint64_t, int32_t> was(before.draw.seen.begin(), before.draw.seen.end());
  const std::map<uint64_t, int32_t> now(draw.seen.begin(), draw.seen.end());
  // The draw line can set a key but not remove one, so building on the old table works only while
  // all its keys remain. Otherwise the line says FRESH and lists the whole table. With A:1 B:2
  // before and A:2 B:2 C:1 now, it keeps and writes just A 2 and C 1.
  const bool kept = std::all_of(was.begin(), was.end(),
                                [&](const auto& entry) { return now.count(entry.first) > 0; });
  out += "draw " + std::to_string(draw.goats) + (draw.counted ? " 1" : " 0") +
         (kept ? " KEEP" : " FRESH");
  for (const auto& [key, times] : now) {
    const auto it = was.find(key);
    if (!kept || it == was.end() || it->second != times)
      out += " " + hex(key) + " " + std::to_string(times);
  }
  out += "\n";
}

void writeStep(std::string& out, const Step& s, const Step& before) {
  out += "step " + s.board.goatsLeft + " " + s.board.moves + " " +
         std::to_string(s.board.pieceCount) + "\n";
  writeOrder(out, s.board);
  // A piece that has left the board gets no line here; its absence from the order line tells the
  // reader.
  for (const PieceRecord& p : s.board.pieces) {
    const PieceRecord* old = pieceOf(before.board, p.piece);
    if (!old || !(*old == p)) writePiece(out, p);
  }
  out += "counts";
  // Both counts of a point are written even if one alone changed, since the reader replaces the
  // pair.
  for (size_t at = 0; at < s.board.counts.size(); ++at)
    if (s.board.counts[at] != before.board.counts[at])
      out += " " + std::to_string(at) + " " + std::to_string(s.board.counts[at][0]) + " " +
             std::to_string(s.board.counts[at][1]);
  out += "\n";
  writeMemory(out, s.search, s.draw, before);
}

// Reads the lines of one position after `before`, for a game of this many goats and tigers.
class StepReader {
 public:
  StepReader(saved::LineReader& in, int goats, int tigers)
      : in_(in), goats_(goats), tigers_(tigers) {}

  // Rebuilds one position into a fresh `s`: the drawing order first, then the changed pieces, with
  // the unchanged ones copied from `before`. On false, `s` may be half filled and must be dropped.
  bool step(const Step& before, Step& s, std::string& why) {
    std::vector<std::string> w;
    int32_t goatsLeft = 0, moves = 0, count = 0;
    if (!in_.line("step", 4, w) || !integer(w[1], 0, goats_, goatsLeft) ||
        !integer(w[2], 0, kMost, moves) || !integer(w[3], 0, kMost, count) ||
        count != goats_ + tigers_)
      return false;
    s.board.goatsLeft = w[1];
    s.board.moves = w[2];
    s.board.pieceCount = count;
    std::vector<int32_t> order;
    if (!readOrder(order)) return false;
    std::map<int32_t, PieceRecord> given;
    while (in_.next("p")) {
      PieceRecord p;
      // A second line for the same piece is refused rather than letting the later one win.
      if (!in_.line("p", 13, w) || !piece(w, p) || given.count(p.piece)) return false;
      given[p.piece] = p;
    }
    for (int32_t index : order) {
      const auto it = given.find(index);
      const PieceRecord* old = pieceOf(before.board, index);
      // A piece in the order must have its own line or stand on the board before; nothing else
      // could tell where it is.
      if (it == given.end() && !old) return false;
      s.board.pieces.push_back(it == given.end() ? *old : it->second);
      // Used lines are taken out, so whatever remains after the loop belongs to no piece in the
      // order.
      if (it != given.end()) given.erase(it);
    }
    if (!given.empty()) return false;  // a piece that is not on the board
    if (!readCounts(before.board, s.board)) return false;
    if (!memory(before, s.search, s.draw)) return false;
    return possible(s.board, why);
  }

  // Serves each position and also the two closing lines for the game now, which have no board of
  // their own.
  bool memory(const Step& before, LevelTigers::Memory& search, DrawOffer::Memory& draw) {
    std::vector<std::string> w;
    int32_t keep = 0, flag = 0;
    // The upper limit on `keep` is what makes `begin() + keep` below a valid place in the old
    // history.
    if (!in_.words("search", w) || w.size() < 4 || !integer(w[1], -1, goats_, search.goats) ||
        !integer(w[2], 0, 1, flag) ||
        !integer(w[3], 0, static_cast<int64_t>(before.search.history.size()), keep))
      return false;
    search.waiting = flag == 1;
    search.history.assign(before.search.history.begin(), before.search.history.begin() + keep);
    for (size_t i = 4; i < w.size(); ++i) {
      uint64_t key = 0;
      if (!saved::hexKey(w[i], key)) return false;
      search.history.push_back(key);
    }

    // Four fixed words and then pairs of key and times, so the number of words is even.
    if (!in_.words("draw", w) || w.size() < 4 || w.size() % 2 != 0 ||
        !integer(w[1], -1, goats_, draw.goats) || !integer(w[2], 0, 1, flag) ||
        (w[3] != "KEEP" && w[3] != "FRESH"))
      return false;
    draw.counted = flag == 1;
    // A map lets a listed key overwrite the kept count, and hands the table back in ascending key
    // order.
    std::map<uint64_t, int32_t> seen;
    if (w[3] == "KEEP") seen.insert(before.draw.seen.begin(), before.draw.seen.end());
    for (size_t i = 4; i < w.size(); i += 2) {
      uint64_t key = 0;
      int32_t times = 0;
      if (!saved::hexKey(w[i], key) || !integer(w[i + 1], 1, kMost, times)) return false;
      seen[key] = times;
    }
    draw.seen.assign(seen.begin(), seen.end());
    return true;
  }

 private:
  bool readOrder(std::vector<int32_t>& order) {
    std::vector<std::string> w;
    if (!in_.words("order", w)) return false;
    const int32_t count = goats_ + tigers_;
    // Sized to the game's pieces; the range checks below keep each index inside it.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (size_t i = 1; i < w.size(); ++i) {
      // Without a dash `substr(0, npos)` is the whole word, and the run is that single piece.
      const size_t dash = w[i].find('-');
      int32_t first = 0, last = 0;
      if (!integer(w[i].substr(0, dash), 0, count - 1, first)) return false;
      last = first;
      // The end must lie above the start, so "3-3" is refused; a lone piece is written "3".
      if (dash != std::string::npos && !integer(w[i].substr(dash + 1), first + 1, count - 1, last))
        return false;
      for (int32_t at = first; at <= last; ++at) {
        // A piece named twice, alone or within overlapping runs, would stand on the board twice.
        if (seen[static_cast<size_t>(at)]) return false;
        seen[static_cast<size_t>(at)] = true;
        order.push_back(at);
      }
    }
    return true;
  }

  bool piece(const std::vector<std::string>& w, PieceRecord& p) const {
    int32_t shown = 0;
    if (!integer(w[1], 0, goats_ + tigers_ - 1, p.piece) || !integer(w[2], 0, 24, p.point) ||
        !integer(w[11], 0, 1, shown))
      return false;
    // Goats take the lower indices: with 15 goats and 3 tigers, 0 to 14 are goats and 15 to 17
    // tigers. The tag has to agree with that.
    const bool goat = p.piece < goats_;
    p.tag = w[3];
    p.sprite = w[4];
    if (goat ? p.tag != "Goat" : (p.tag != "Tiger" && p.tag != "Trapped")) return false;
    if (p.sprite.empty() || p.sprite == "-") return false;
    if (!real(w[5], -kFar, kFar, p.local.x) || !real(w[6], -kFar, kFar, p.local.y) ||
        !real(w[7], 0, 1, p.tint.r) || !real(w[8], 0, 1, p.tint.g) || !real(w[9], 0, 1, p.tint.b) ||
        !real(w[10], 0, 1, p.tint.a))
      return false;
    p.labelShown = shown == 1;
    p.label = w[12] == "-" ? "" : w[12];
    int32_t label = 0;
    if (!p.label.empty() && !integer(p.label, 0, goats_, label)) return false;
    // Tigers show no stack number.
    return goat || (!p.labelShown && p.label.empty());
  }

  bool readCounts(const BoardRecord& before, BoardRecord& board) {
    std::vector<std::string> w;
    // The key word and then groups of three, so one word is left over; "counts" alone means that
    // no point changed.
    if (!in_.words("counts", w) || w.size() % 3 != 1) return false;
    board.counts = before.counts;
    for (size_t i = 1; i < w.size(); i += 3) {
      int32_t at = 0, goats = 0, tigers = 0;
      if (!integer(w[i], 0, 24, at) || !integer(w[i + 1], 0, goats_, goats) ||
          !integer(w[i + 2], 0, tigers_, tigers))
        return false;
      board.counts[static_cast<size_t>(at)] = {goats, tigers};
    }
    return true;
  }

  // What no game could have left: a tiger gone, or on a point with another piece, or a goats'
  // number that the goats on the board do not show.
  bool possible(const BoardRecord& board, std::string& why) const {
    // Several goats may share a point, but a tiger must have its point to itself.
    std::vector<int> goats(25, 0), tigers(25, 0);
    int left = 0, tigerCount = 0;
    for (const PieceRecord& p : board.pieces) {
      const size_t at = static_cast<size_t>(p.point);
      if (p.tag == "Goat") {
        ++goats[at];
        ++left;
      } else {
        ++tigers[at];
        ++tigerCount;
      }
    }
    for (size_t at = 0; at < goats.size(); ++at)
      if (tigers[at] > 1 || (tigers[at] > 0 && goats[at] > 0)) {
        why = "keeps a move with two pieces on one point";
        return false;
      }
    // The goats' number is kept as text and compared as text: 14 goat pieces need exactly "14".
    if (tigerCount != tigers_ || std::to_string(left) != board.goatsLeft) {
      why = "keeps a move whose pieces do not add up";
      return false;
    }
    return true;
  }

  saved::LineReader& in_;
  int goats_, tigers_;
};

}  // namespace

void SavedSteps::write(std::string& out) const {
  out += "steps " + std::to_string(steps.size()) + "\n";
  // The opening has no predecessor and is written against this empty step; read() starts from the
  // same one.
  const Step none;
  const Step* before = &none;
  for (const Step& s : steps) {
    writeStep(out, s, *before);
    before = &s;
  }
  writeMemory(out, search, draw, *before);
}

bool SavedSteps::read(saved::LineReader& in, int goats, int tigers, std::string& why) {
  std::vector<std::string> w;
  int32_t count = 0;
  if (!in.line("steps", 2, w) || !integer(w[1], 0, kMost, count)) return false;
  StepReader reader(in, goats, tigers);
  const Step none;
  steps.clear();
  for (int32_t i = 0; i < count; ++i) {
    Step s;
    // `steps.back()` is only borrowed during the call; the new step is pushed afterwards, when the
    // vector may move its contents.
    if (!reader.step(steps.empty() ? none : steps.back(), s, why)) return false;
    steps.push_back(std::move(s));
  }
  return reader.memory(steps.empty() ? none : steps.back(), search, draw);
}

}  // namespace tg
