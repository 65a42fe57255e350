/*
 * Turns a program's list of options into its help text and its command-line parser, with
 * range-checked number readers beside them. parse() returns an exit code when the program should
 * stop, 0 after help or version and kUsageError after a refusal, and nothing when it should go on.
 * An option's code is kFirstCode plus its index in the list, which leads back from getopt_long's
 * answer to the option and its take().
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <algorithm>

#include "app/driver/Words.h"

namespace tg::cli {
namespace {

// getopt_long's code of each option: past every character, so that none reads as a short option.
constexpr int kFirstCode = 256;

std::string spelled(const Option& o) {
  return "--" + o.name + (o.value.empty() ? "" : " " + o.value);
}

// parse() finds these two by position, so they must stay last and in this order; they have no
// take() and are handled before one is called.
std::vector<Option> withStandardOptions(const Program& program) {
  std::vector<Option> all = program.options;
  all.push_back({"help", "", "show this help and exit", nullptr});
  all.push_back({"version", "", "show the version and exit", nullptr});
  return all;
}

// What an unknown argument was: the option's name without any `=value`.
std::string unknownText(const std::vector<Option>& all, const char* arg) {
  std::string text = arg;
  text = text.substr(0, text.find('='));
  if (text.rfind("--", 0) == 0 && text.size() > 2) {
    const std::string prefix = text.substr(2);
    // Counts the options that the text abbreviates: "--ver" is ambiguous when both "verbose" and
    // "version" exist.
    const auto matches = std::count_if(all.begin(), all.end(), [&](const Option& o) {
      return o.name.compare(0, prefix.size(), prefix) == 0;
    });
    if (matches > 1) return "ambiguous option " + text;
  }
  return "unknown option " + text;
}

}  // namespace

std::string help(const Program& program) {
  const std::vector<Option> all = withStandardOptions(program);
  size_t width = 0;
  for (const Option& o : all) width = std::max(width, spelled(o).size());
  std::string out = "Usage: " + program.name + " [OPTION]...\n" + program.summary + "\nOptions:\n";
  for (const Option& o : all) {
    const std::string left = spelled(o);
    // The help texts line up two spaces past the longest option: at a width of 12, "--help" is
    // followed by 8 spaces.
    out += "  " + left + std::string(width + 2 - left.size(), ' ') + o.help + "\n";
  }
  if (!program.epilogue.empty()) out += "\n" + program.epilogue;
  return out;
}

std::optional<int> parse(const Program& program, int argc, char** argv, std::FILE* out,
                         std::FILE* err) {
  const std::vector<Option> all = withStandardOptions(program);
  // The table points into the names held by `all`, which must outlive it unchanged.
  std::vector<struct option> table;
  for (size_t i = 0; i < all.size(); ++i)
    table.push_back({all[i].name.c_str(), all[i].value.empty() ? no_argument : required_argument,
                     nullptr, kFirstCode + static_cast<int>(i)});
  table.push_back({nullptr, 0, nullptr, 0});

  auto refuse = [&](const std::string& message) {
    std::fprintf(err, "%s: %s (see %s --help)\n", program.name.c_str(), message.c_str(),
                 program.name.c_str());
    return kUsageError;
  };
  const size_t helpCode = all.size() - 2, versionCode = all.size() - 1;

  // '+': stop at the first argument that is no option; ':': report a missing value apart.
  optind = 0;  // start afresh, whatever an earlier parse left
  // Silences getopt's own messages, as refuse() writes them to `err`.
  opterr = 0;
  for (int code; (code = getopt_long(argc, argv, "+:", table.data(), nullptr)) != -1;) {
    // For a missing or unwanted value optopt holds the option's code, which tells these cases from
    // an unknown option.
    const bool ours = optopt >= kFirstCode && optopt < kFirstCode + static_cast<int>(all.size());
    if (code == ':' && ours) {
      const Option& o = all[static_cast<size_t>(optopt - kFirstCode)];
      // An empty value lets the option word its own complaint; the general message stands in when
      // it has none.
      const std::string why = o.take ? o.take("") : "";
      return refuse(why.empty() ? "--" + o.name + " needs a value" : why);
    }
    if (code == '?' && ours)
      return refuse("--" + all[static_cast<size_t>(optopt - kFirstCode)].name + " takes no value");
    if (code < kFirstCode) {
      if (optopt > 0 && optopt < kFirstCode)
        return refuse(std::string("unknown option -") + static_cast<char>(optopt));
      // optind has already moved past the argument at fault, so that one is at optind - 1.
      return refuse(unknownText(all, argv[optind - 1]));
    }
    const size_t index = static_cast<size_t>(code - kFirstCode);
    if (index == helpCode) {
      std::fputs(help(program).c_str(), out);
      return 0;
    }
    if (index == versionCode) {
      std::fprintf(out, "%s %s\n", program.name.c_str(), program.version.c_str());
      return 0;
    }
    const std::string why = all[index].take(optarg ? optarg : "");
    if (!why.empty()) return refuse(why);
  }
  if (optind < argc) return refuse(std::string("unexpected argument ") + argv[optind]);
  return std::nullopt;
}

// Both bounds are allowed, and unreadable text gives the same empty result as a number out of
// range: for 1 to 6, "6" is taken and "7" is not.
std::optional<int64_t> integer(const std::string& text, int64_t min, int64_t max) {
  const std::optional<int64_t> v = words::integer(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<double> real(const std::string& text, double min, double max) {
  const std::optional<double> v = words::number(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

}  // namespace tg::cli
