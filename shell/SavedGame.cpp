/*
 * Turns a game in progress into lines of text and back. text() writes the fields in one fixed
 * order and parse() takes them in that same order, so a change to one must be matched in the
 * other. parse() checks the form and ranges of each line as it goes, lets possible() judge the
 * pieces together, and last reads the steps. A failure gives no game at all, with the reason left
 * in why.
 */
#include "shell/SavedGame.h"

#include <array>
#include <limits>

namespace tg {

namespace {

using saved::integer;
using saved::LineReader;
using saved::number;
using saved::real;
using saved::split;

constexpr const char* kHeader = "tigers-goats saved game ";
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();

// Expects the twelve words of a piece line; the caller has checked the count. stack is the highest
// number a goat may show, a quarter of the goats: 6 of the 24 that face three tigers. On false p
// may be half filled, and parse() drops it.
bool parsePiece(const std::vector<std::string>& w, bool goat, int stack, SavedPiece& p) {
  p.tag = w[1];
  p.sprite = w[5];
  if (goat ? p.tag != "Goat" : (p.tag != "Tiger" && p.tag != "Trapped")) return false;
  if (goat ? (p.sprite != "goat" && p.sprite != "goat_selected")
           : (p.sprite != "tiger" && p.sprite != "tiger_selected"))
    return false;
  int32_t row = 0, col = 0, label = 0;
  if (!integer(w[2], 0, 4, row) || !integer(w[3], 0, 4, col) || !integer(w[4], 0, stack, label))
    return false;
  // A goat alone on its point shows no number; tigers never do.
  if (label == 1 || (!goat && label != 0)) return false;
  p.row = row;
  p.col = col;
  p.label = label;
  return real(w[6], 0, 1080, p.at.x) && real(w[7], 0, 1920, p.at.y) && real(w[8], 0, 1, p.tint.r) &&
         real(w[9], 0, 1, p.tint.g) && real(w[10], 0, 1, p.tint.b) && real(w[11], 0, 1, p.tint.a);
}

// What no game could have left: more than one tiger on a point or a goat beside one, a goats'
// count that the pieces do not show, or a game that was already over.
bool possible(const SavedGame& g, std::string& why) {
  std::array<int, 25> goats{}, tigers{};
  int left = 0, free = 0;
  for (const SavedPiece& p : g.pieces) {
    if (p.taken) continue;
    // Points are numbered row by row, so row 2, column 3 is 13; parsePiece has held both to 0 to
    // 4, which keeps the index below 25.
    const size_t at = static_cast<size_t>(p.row * 5 + p.col);
    if (p.tag == "Goat") {
      ++goats[at];
      ++left;
    } else {
      ++tigers[at];
      // A trapped tiger still fills its point but does not keep the game going.
      if (p.tag == "Tiger") ++free;
    }
  }
  for (size_t i = 0; i < goats.size(); ++i)
    if (tigers[i] > 1 || (tigers[i] > 0 && goats[i] > 0)) {
      why = "has two pieces on one point";
      return false;
    }
  if (left != g.goatsLeft) {
    why = "counts the goats wrong";
    return false;
  }
  // Over when no tiger is free or too few goats remain: with three tigers the limit is 2 * 3 + 3 =
  // 9, so 9 goats still play and 8 do not.
  if (free == 0 || left < 2 * g.tigers + 3) {
    why = "holds a finished game";
    return false;
  }
  return true;
}

}  // namespace

std::string SavedGame::text() const {
  std::string out = kHeader + std::to_string(kVersion) + "\n";
  out += "tigers " + std::to_string(tigers) + "\n";
  out += std::string("level ") + engine::levelName(level) + "\n";
  out += std::string("turn ") + (tigersToMove ? "Tiger" : "Goat") + "\n";
  out += "moves " + std::to_string(moves) + "\n";
  out += "goats " + std::to_string(goatsLeft) + "\n";
  out += "attempts " + std::to_string(attempts) + "\n";
  out += "theats";
  for (const auto& [row, col] : theats)
    out += " " + std::to_string(row) + " " + std::to_string(col);
  out += "\n";
  for (const SavedPiece& p : pieces) {
    // A taken goat keeps its line, because parse() tells goats from tigers by their place in the
    // list.
    if (p.taken) {
      out += "taken\n";
      continue;
    }
    out += "piece " + p.tag + " " + std::to_string(p.row) + " " + std::to_string(p.col) + " " +
           std::to_string(p.label) + " " + p.sprite + " " + number(p.at.x) + " " + number(p.at.y);
    for (float c : {p.tint.r, p.tint.g, p.tint.b, p.tint.a}) out += " " + number(c);
    out += "\n";
  }
  // A game without history writes a default one, since parse() reads that part in every version 2
  // file.
  history.value_or(SavedSteps{}).write(out);
  out += "end\n";
  return out;
}

std::optional<SavedGame> SavedGame::parse(const std::string& text, std::string& why) {
  LineReader in(text);
  std::vector<std::string> w;
  // The version first: a later game's file is told apart from a broken one.
  if (in.done() || in.peek().rfind(kHeader, 0) != 0) {
    why = "is not a saved game";
    return std::nullopt;
  }
  int32_t version = 0;
  if (!integer(in.peek().substr(std::string(kHeader).size()), 0, kMost, version)) {
    why = "is not a saved game";
    return std::nullopt;
  }
  if (version != 1 && version != kVersion) {
    why = "is of version " + std::to_string(version) + ", which this game does not know";
    return std::nullopt;
  }
  in.skip();

  SavedGame g;
  // Set ahead so that the plain returns below carry a reason; possible() puts its own in its
  // place.
  why = "is cut short or changed";
  int32_t tigers = 0;
  if (!in.line("tigers", 2, w) || !integer(w[1], 1, 5, tigers)) return std::nullopt;
  g.tigers = tigers;
  if (!in.line("level", 2, w) || !engine::levelFromName(w[1], g.level)) return std::nullopt;
  if (!in.line("turn", 2, w) || (w[1] != "Goat" && w[1] != "Tiger")) return std::nullopt;
  g.tigersToMove = w[1] == "Tiger";
  const int goats = goatsFor(g.tigers);
  if (!in.line("moves", 2, w) || !integer(w[1], 0, kMost, g.moves)) return std::nullopt;
  if (!in.line("goats", 2, w) || !integer(w[1], 0, goats, g.goatsLeft)) return std::nullopt;
  if (!in.line("attempts", 2, w) || !integer(w[1], 1, kMost, g.attempts)) return std::nullopt;
  if (in.done() || in.peek().rfind("theats", 0) != 0) return std::nullopt;
  // The key and its pairs make an odd count of words, and five tigers with eight points each make
  // at most 81.
  w = split(in.peek());
  in.skip();
  // A tiger lights at most its eight lines.
  if (w[0] != "theats" || w.size() % 2 != 1 || w.size() > 1 + 2 * 8 * 5) return std::nullopt;
  for (size_t i = 1; i < w.size(); i += 2) {
    int32_t row = 0, col = 0;
    if (!integer(w[i], 0, 4, row) || !integer(w[i + 1], 0, 4, col)) return std::nullopt;
    g.theats.emplace_back(row, col);
  }
  for (int i = 0; i < goats + g.tigers; ++i) {
    const bool goat = i < goats;
    SavedPiece p;
    // Peeked at first, because line() uses up a line even when it does not match. A taken line in
    // a tiger's place goes to the piece branch and fails there.
    if (goat && !in.done() && in.peek() == "taken") {
      in.line("taken", 1, w);
      p.taken = true;
    } else if (!in.line("piece", 12, w) || !parsePiece(w, goat, goats / 4, p)) {
      return std::nullopt;
    }
    g.pieces.push_back(std::move(p));
  }
  if (!possible(g, why)) return std::nullopt;
  why = "is cut short or changed";
  // Version 1 kept no moves to take back: the game plays on with none.
  if (version >= 2) {
    SavedSteps history;
    if (!history.read(in, goats, g.tigers, why)) return std::nullopt;
    g.history = std::move(history);
  }
  // cut() catches stray text without a line end after the end line, which done() alone would not
  // see.
  if (!in.line("end", 1, w) || !in.done() || in.cut()) return std::nullopt;
  why.clear();
  return g;
}

}  // namespace tg
