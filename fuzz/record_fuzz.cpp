// The player's record as files on disk: Score.txt, MovesStore.txt and the journal that a kill can
// leave beside them. An input is up to three sections separated by the byte 0x1e: the score file,
// the moves file and the journal (a section that is not there is a file that is missing). Besides
// the sanitizers, a load must settle the record: a second load finds what the first one gave, with
// no journal left behind.

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "shell/Notice.h"
#include "stats/RecordFiles.h"
#include "stats/Statistics.h"

namespace {

using tg::RecordFiles;

void parsers(std::string_view in) {
  if (const auto moves = RecordFiles::ParseMoves(in))
    for (int32_t m : *moves) tgfuzz::check(m != 0, "ParseMoves keeps no zero");
  RecordFiles::ParseScore(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tgfuzz::Folder folder("tg-fuzz-record");
  const std::string_view in = tgfuzz::text(data, size);
  parsers(in);

  folder.clear();
  const auto files = tgfuzz::sections(in, 3);
  const char* names[] = {"Score.txt", "MovesStore.txt", RecordFiles::kJournalName};
  for (size_t i = 0; i < files.size(); ++i) {
    parsers(files[i]);
    folder.write(names[i], files[i]);
  }

  RecordFiles::ResetStatics();
  tg::Notice::ResetStatics();
  const tg::StatsStore store = tg::StatsStore::inDirectory(folder.path(), nullptr);
  const RecordFiles::Loaded first = RecordFiles::Load(store);
  tgfuzz::check(!folder.has(RecordFiles::kJournalName), "the journal is gone after a load");
  const RecordFiles::Loaded second = RecordFiles::Load(store);
  tgfuzz::check(first.score == second.score, "a second load reads the same score");
  tgfuzz::check(first.moves == second.moves, "a second load reads the same moves");
  return 0;
}
