// tigers-goats-lab: the balance lab. Plays the tigers' levels against the goat players for every
// number of tigers on every core, and writes tables and charts of what came of it.

#include <optional>

#include "tools/lab/Lab.h"
#include "tools/lab/Options.h"

int main(int argc, char** argv) {
  tg::lab::Options options;
  if (std::optional<int> status = tg::lab::parseOptions(argc, argv, options)) return *status;
  return tg::lab::runLab(options);
}
