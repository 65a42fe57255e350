#include "stats/Statistics.h"

#include <optional>
#include <utility>

#include "board/Board.h"
#include "shell/ScreenFlowHandler.h"
#include "stats/Arithmetic.h"
#include "stats/RecordFiles.h"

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

// The moves line of AvgMovesCalc: the filler 0, then every entry.
std::string movesLine() {
  std::string line = "0";
  for (int32_t entry : S::AvgMovesCalc) line += "," + std::to_string(entry);
  line += "\n";
  return line;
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
  // Both files as one pair: score file first, then the moves file of WriteMoves.
  return RecordFiles::Save(store, line, movesLine());
}

bool Statistics::WriteMoves(const StatsStore& store) {
  return RecordFiles::Save(store, std::nullopt, movesLine());
}

void Statistics::GetStoredData(const GameTexts& texts, const StatsStore& store) {
  RecordFiles::Loaded stored = RecordFiles::Load(store);
  if (const auto& score = stored.score) {
    S::HighScore = (*score)[0];
    S::AttemptAmt = (*score)[1];
    S::winAmt = (*score)[2];
    S::WinPercentage = (*score)[3];
    S::avgMoves = (*score)[4];
    S::minMoves = (*score)[5];
  }
  if (stored.moves) S::AvgMovesCalc = std::move(*stored.moves);
  setText(texts.points, std::to_string(S::Points >= 1 ? S::Points : S::HighScore));
  setText(texts.HighScoreSmall, "HIGHEST : " + std::to_string(S::HighScore));
  InformationSetup(texts);
  // Counted in memory only: a game abandoned by closing the application is not an attempt.
  S::AttemptAmt = arith::add(S::AttemptAmt, 1);
}

}  // namespace tg
