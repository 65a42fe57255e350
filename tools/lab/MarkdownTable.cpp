/*
 * Writes the win rates as a Markdown table, and shortens percentages for it and for the length
 * chart. Each cell's tally is looked up by the plan's index, so the tallies must stand in the
 * order of the plan's pairings. While a row is written its tallies are merged, and the time
 * columns come from the merged one.
 */
#include "tools/lab/MarkdownTable.h"

#include "tools/lab/Numbers.h"

namespace tg::lab {

std::string percent(double value) {
  // Never 100% or 0% for what is not all or none.
  if (value > 99.95 && value < 100) return ">99.9%";
  // One decimal would turn 0.04 into 0.0, which reads as none at all.
  if (value > 0 && value < 0.05) return "<0.1%";
  std::string text = fixed(value, 1);
  // Whole numbers lose their decimal: 62.0 becomes 62, while 62.5 stays.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text + "%";
}

std::string markdownTable(const Plan& plan, const std::vector<Tally>& tallies) {
  std::string out = "Tigers' wins by number of tigers, " + std::to_string(plan.games()) +
                    (plan.games() == 1 ? " game" : " games") + " each (cap " +
                    std::to_string(plan.goatMoveCap()) + " goat moves, seed " +
                    std::to_string(plan.seed()) +
                    "); in small print the games that reached the cap. The tigers' time per "
                    "move in ms, mean and worst, is over all tiger counts.\n\n";
  out += "| Goats | Tigers |";
  // Grows along with the heading, because a Markdown table needs one rule cell for each column.
  std::string rule = "| :-- | :-- |";
  for (int t : plan.tigerCounts()) {
    out += " " + std::to_string(t) + (t == 1 ? " tiger |" : " tigers |");
    rule += " --: |";
  }
  out += " ms mean | ms worst |\n" + rule + " --: | --: |\n";

  for (const GoatPlayer& goats : plan.goatPlayers())
    for (engine::TigerLevel level : plan.levels()) {
      out += "| " + goats.name() + " | " + engine::levelName(level) + " |";
      Tally all;
      for (int t : plan.tigerCounts()) {
        const Tally& cell = tallies[plan.indexOf(t, goats, level)];
        out += " " + percent(cell.pct(cell.tigersWin)) + " <sub>(" +
               percent(cell.pct(cell.capped)) + " capped)</sub> |";
        all.add(cell);
      }
      out += " " + significant(all.tigerMsMean()) + " | " + significant(all.tigerMsMax()) + " |\n";
    }
  return out;
}

}  // namespace tg::lab
