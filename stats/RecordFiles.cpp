#include "stats/RecordFiles.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "platform/Storage.h"
#include "shell/Notice.h"

namespace tg {

namespace {

constexpr const char* kUnreadableKey = "record-unreadable";
constexpr const char* kSaveKey = "record-save";

void tell(const StatsStore& store, const std::string& line) {
  if (store.log) store.log(line);
}

std::string folderOf(const StatsStore& store) {
  std::string dir = std::filesystem::path(store.FilePath).parent_path().string();
  return dir.empty() ? "." : dir;
}

std::string journalIn(const std::string& dir) {
  return dir + "/" + RecordFiles::kJournalName;
}

std::string journalOf(const StatsStore& store) {
  return journalIn(folderOf(store));
}

// The records kept because a file of theirs cannot be read, by score file.
std::set<std::string>& kept() {
  static std::set<std::string> paths;
  return paths;
}

// The content this process last wrote to each record file, with the file's stamp then: a load
// that finds the file still so takes the content without reading it.
std::map<std::string, storage::KnownFile>& written() {
  static std::map<std::string, storage::KnownFile> files;
  return files;
}

const storage::KnownFile* writtenTo(const std::string& path) {
  const auto it = written().find(path);
  return it == written().end() ? nullptr : &it->second;
}

// True when the file still holds `line` as this process wrote it there, untouched since.
bool stillHolds(const std::string& path, const std::string& line) {
  const storage::KnownFile* known = writtenTo(path);
  return known && known->text == line && storage::stampOf(path) == known->stamp;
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

// One record file as it was found. `usable` is false for a file that is there but cannot be read.
template <class Parse>
auto readOne(const std::string& path, Parse parse, const StatsStore& store, bool& usable)
    -> decltype(parse(std::string_view{})) {
  const storage::ReadResult r = storage::readFile(path, storage::kDataFileCap, writtenTo(path));
  usable = r.found != storage::Found::kUnreadable;
  if (r.found == storage::Found::kMissing) return std::nullopt;
  if (r.found == storage::Found::kUnreadable) {
    tell(store, path + " cannot be read; it is kept and no record is saved over it");
    return std::nullopt;
  }
  if (r.found != storage::Found::kText) {
    tell(store, path + " is " + r.why() + "; read as missing");
    return std::nullopt;
  }
  auto parsed = parse(r.text);
  if (!parsed) tell(store, path + " does not hold its format; read as missing");
  return parsed;
}

// The journal's two lines, when it holds a whole save.
struct Journal {
  std::string score, moves;
};
std::optional<Journal> parseJournal(const std::string& text) {
  const size_t first = text.find('\n');
  if (first == std::string::npos) return std::nullopt;
  const size_t second = text.find('\n', first + 1);
  if (second == std::string::npos || second + 1 != text.size()) return std::nullopt;
  Journal j{text.substr(0, first + 1), text.substr(first + 1)};
  if (!RecordFiles::ParseScore(j.score) || !RecordFiles::ParseMoves(j.moves)) return std::nullopt;
  return j;
}

bool writeOne(const StatsStore& store, storage::FolderWrites& folder, const std::string& path,
              const std::string& line) {
  storage::KnownFile& known = written()[path];
  known.text = line;
  if (folder.replace(path, line, &known.stamp)) return true;
  tell(store, "Could not save " + path + "; the old file is kept");
  return false;
}

// Writes the score file (when given) and then the moves file, stopping at the first failure, and
// then drops the journal. False when a write failed: the journal then stays for the next try. The
// folder is flushed once, after both: until then the journal stands for a rename a power loss
// undid.
bool writePair(const StatsStore& store, storage::FolderWrites& folder,
               const std::optional<std::string>& score, const std::string& moves) {
  if (score && !writeOne(store, folder, store.FilePath, *score)) return false;
  if (!writeOne(store, folder, store.MovesStore, moves)) return false;
  folder.flush();
  if (score) folder.remove(journalIn(folder.dir()));
  return true;
}

// True when the files already hold this save, as this process saved it, with no journal left to
// undo it: saving it again would change nothing on disk.
bool onDisk(const StatsStore& store, const std::string& dir,
            const std::optional<std::string>& score, const std::string& moves) {
  return stillHolds(store.MovesStore, moves) && (!score || stillHolds(store.FilePath, *score)) &&
         storage::readFile(journalIn(dir)).found == storage::Found::kMissing;
}

// With a score line: the journal, durable before the first of the pair is replaced, then the
// pair. Without: the moves file alone.
bool writeSave(const StatsStore& store, const std::string& dir,
               const std::optional<std::string>& score, const std::string& moves) {
  storage::FolderWrites folder(dir);
  if (!score) return writePair(store, folder, std::nullopt, moves);
  if (!folder.replace(journalIn(dir), *score + moves)) {
    tell(store, "Could not save " + store.FilePath + "; the old file is kept");
    return false;
  }
  folder.flush();
  return writePair(store, folder, score, moves);
}

}  // namespace

std::optional<RecordFiles::ScoreFields> RecordFiles::ParseScore(std::string_view text) {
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

std::optional<std::vector<int32_t>> RecordFiles::ParseMoves(std::string_view text) {
  std::vector<int32_t> out;
  for (std::string_view field : fieldsOfFirstLine(text)) {
    const auto v = parseField(field);
    if (!v) return std::nullopt;
    if (*v != 0) out.push_back(*v);
  }
  return out;
}

RecordFiles::Loaded RecordFiles::Load(const StatsStore& store) {
  Loaded out;
  bool scoreUsable = true, movesUsable = true;
  out.score = readOne(store.FilePath, ParseScore, store, scoreUsable);
  out.moves = readOne(store.MovesStore, ParseMoves, store, movesUsable);
  if (!scoreUsable || !movesUsable) {
    kept().insert(store.FilePath);
    Notice::Tell(kUnreadableKey, "Your record cannot be read: kept, not saved");
    return out;
  }
  if (kept().erase(store.FilePath) > 0) Notice::Forget(kUnreadableKey);

  const std::string journal = journalOf(store);
  const storage::ReadResult found = storage::readFile(journal, storage::kDataFileCap);
  if (found.found == storage::Found::kMissing) return out;
  const std::optional<Journal> j =
      found.found == storage::Found::kText ? parseJournal(found.text) : std::nullopt;
  const bool mayWrite = !storage::writesRefusedIn(folderOf(store));
  if (!j) {
    tell(store, journal + " does not hold a whole save; dropped");
    if (mayWrite) ::unlink(journal.c_str());
    return out;
  }
  // The journal is newer than whatever of the pair a kill left behind.
  out.score = ParseScore(j->score);
  out.moves = ParseMoves(j->moves);
  if (!mayWrite) return out;
  storage::FolderWrites folder(folderOf(store));
  if (writePair(store, folder, j->score, j->moves))
    tell(store, "Finished a save of the record that was cut short");
  return out;
}

bool RecordFiles::Save(const StatsStore& store, const std::optional<std::string>& scoreLine,
                       const std::string& movesLine) {
  if (Kept(store)) {
    tell(store, "Record not saved: " + store.FilePath + " or " + store.MovesStore +
                    " cannot be read and is kept");
    return false;
  }
  const std::string dir = folderOf(store);
  if (storage::writesRefusedIn(dir)) {
    tell(store, "Record not saved: another copy of the game is using " + dir);
    return false;
  }
  const bool saved =
      onDisk(store, dir, scoreLine, movesLine) || writeSave(store, dir, scoreLine, movesLine);
  if (saved) {
    Notice::Forget(kSaveKey);
  } else {
    Notice::Tell(kSaveKey, "Your record was not saved; will try again");
  }
  return saved;
}

bool RecordFiles::Kept(const StatsStore& store) {
  return kept().count(store.FilePath) > 0;
}

void RecordFiles::ResetStatics() {
  kept().clear();
  written().clear();
}

}  // namespace tg
