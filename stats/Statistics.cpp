#include "stats/Statistics.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "board/Board.h"
#include "platform/Storage.h"
#include "shell/ScreenFlowHandler.h"
#include "stats/Arithmetic.h"

namespace tg {

namespace {

using S = ScreenFlowHandler;

// No won game yet: the average and the fewest moves hold these and are not shown.
constexpr int32_t kNoAverage = 1;
constexpr int32_t kNoFewest = 1000;

void setText(const Ref<Text>& field, const std::string& text) {
  if (Text* t = field.get()) t->text = text;
}

void setInfo(const GameTexts& texts, size_t index, int32_t value) {
  if (index < texts.Informations.size()) setText(texts.Informations[index], std::to_string(value));
}

void tell(const StatsStore& store, const std::string& line) {
  if (store.log) store.log(line);
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

// A decimal integer with white space around it and nothing else; none when it is not one or does
// not fit 32 bits.
std::optional<int32_t> parseField(std::string_view field) {
  while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
  while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
  int32_t value = 0;
  const char* end = field.data() + field.size();
  auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (field.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// The first line of the text, split at every ",".
std::vector<std::string_view> fieldsOfFirstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return fields;
}

using ScoreFields = std::array<int32_t, 6>;

// HighScore, AttemptAmt, winAmt, WinPercentage, avgMoves, minMoves; fields after the sixth are
// not read.
std::optional<ScoreFields> parseScore(std::string_view text) {
  const auto fields = fieldsOfFirstLine(text);
  if (fields.size() < 6) return std::nullopt;
  ScoreFields out{};
  for (size_t i = 0; i < out.size(); ++i) {
    const auto v = parseField(fields[i]);
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  return out;
}

// The entries of the moves line without its zeros (the leading filler among them).
std::optional<std::vector<int32_t>> parseMoves(std::string_view text) {
  std::vector<int32_t> out;
  for (std::string_view field : fieldsOfFirstLine(text)) {
    const auto v = parseField(field);
    if (!v) return std::nullopt;
    if (*v != 0) out.push_back(*v);
  }
  return out;
}

// The file's text when it exists, holds its format and reads whole; a file that is there but not
// usable is told once and then treated like a missing one, so a later save replaces it.
template <class Parse>
auto load(const std::string& path, Parse parse, const StatsStore& store)
    -> decltype(parse(std::string_view{})) {
  if (!storage::exists(path)) return std::nullopt;
  const std::optional<std::string> text = storage::read(path);
  auto parsed = text ? parse(*text) : std::nullopt;
  if (!parsed) tell(store, path + " does not hold its format; read as missing");
  return parsed;
}

bool save(const std::string& path, const std::string& content, const StatsStore& store) {
  if (storage::writeAtomic(path, content)) return true;
  tell(store, "Could not save " + path + "; the old file is kept");
  return false;
}

}  // namespace

StatsStore StatsStore::inDirectory(const std::string& dir,
                                   std::function<void(const std::string&)> log) {
  return {dir + "/Score.txt", dir + "/MovesStore.txt", std::move(log)};
}

void Statistics::CalcMoves(bool won, const GameTexts& texts, const StatsStore& store) {
  if (won) {
    const Text* counter = texts.Informations.size() > 1 ? texts.Informations[1].get() : nullptr;
    const int32_t m = counter ? readInt(counter->text) : 0;
    if (m < S::minMoves) S::minMoves = m;
    S::AvgMovesCalc.push_back(m);
    int32_t sum = 0;
    for (int32_t entry : S::AvgMovesCalc) sum = arith::add(sum, entry);
    // Divided by the win count, not the list's length: the two differ once the moves file was
    // lost while the score file stayed, and stored records have always been counted so.
    const int32_t average = arith::div(sum, S::winAmt);
    tell(store, "avg move counted " + std::to_string(average));
    S::avgMoves = average;
  }
  const int32_t product = arith::mul(arith::mul(S::AttemptAmt, S::minMoves), S::avgMoves);
  S::Points = arith::score(S::winAmt, product);
  CalcWinPercentage();
  setText(texts.CurrentScore, "CURRENT SCORE : " + std::to_string(S::Points));
  // The file gets the new best already; the static is raised only below.
  WriteToFile(std::to_string(S::HighScore < S::Points ? S::Points : S::HighScore), store);
  // After a new record the big text still shows the best from before this game.
  const int32_t shown = S::HighScore != 0 ? S::HighScore : S::Points;
  setText(texts.HighScore, "HIGH SCORE : " + std::to_string(shown));
  setText(texts.points, std::to_string(S::Points));
  setText(texts.HighScoreSmall, "HIGHEST : " + std::to_string(shown));
  if (S::HighScore < S::Points) {
    setText(texts.HighScoreSmall, "HIGHEST : " + std::to_string(S::Points));
    S::HighScore = S::Points;
  }
  InformationSetup(texts);
}

void Statistics::CalcWinPercentage() {
  S::WinPercentage = arith::div(arith::mul(S::winAmt, 100), S::AttemptAmt);
}

void Statistics::GetWinPercentageOnSkip(bool gameOver) {
  if (!gameOver) CalcWinPercentage();
}

void Statistics::InformationSetup(const GameTexts& texts) {
  setInfo(texts, 2, S::AttemptAmt);
  setInfo(texts, 3, S::winAmt);
  if (S::AttemptAmt > 0) setInfo(texts, 4, S::WinPercentage);
  if (S::avgMoves != kNoAverage) setInfo(texts, 5, S::avgMoves);
  if (S::minMoves != kNoFewest) setInfo(texts, 6, S::minMoves);
}

bool Statistics::WriteToFile(const std::string& point, const StatsStore& store) {
  std::string line = point;
  for (int32_t v : {S::AttemptAmt, S::winAmt, S::WinPercentage, S::avgMoves, S::minMoves})
    line += "," + std::to_string(v);
  line += "\n";
  const bool scoreSaved = save(store.FilePath, line, store);
  // The moves file is tried even when the score file failed: the next save retries both anyway.
  const bool movesSaved = WriteMoves(store);
  return scoreSaved && movesSaved;
}

bool Statistics::WriteMoves(const StatsStore& store) {
  std::string line = "0";
  for (int32_t entry : S::AvgMovesCalc) line += "," + std::to_string(entry);
  line += "\n";
  return save(store.MovesStore, line, store);
}

void Statistics::GetStoredData(const GameTexts& texts, const StatsStore& store) {
  if (const auto score = load(store.FilePath, parseScore, store)) {
    S::HighScore = (*score)[0];
    S::AttemptAmt = (*score)[1];
    S::winAmt = (*score)[2];
    S::WinPercentage = (*score)[3];
    S::avgMoves = (*score)[4];
    S::minMoves = (*score)[5];
  }
  if (auto moves = load(store.MovesStore, parseMoves, store)) S::AvgMovesCalc = std::move(*moves);
  setText(texts.points, std::to_string(S::Points >= 1 ? S::Points : S::HighScore));
  setText(texts.HighScoreSmall, "HIGHEST : " + std::to_string(S::HighScore));
  InformationSetup(texts);
  // Counted in memory only: a game abandoned by closing the application is not an attempt.
  S::AttemptAmt = arith::add(S::AttemptAmt, 1);
}

}  // namespace tg
