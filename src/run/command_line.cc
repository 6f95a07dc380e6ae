// SPDX-License-Identifier: MIT
#include "run/command_line.h"

#include <array>
#include <string_view>

#include "reader/diagnostics.h"

namespace {

// How every usage error line ends: where the whole usage is found.
constexpr std::string_view SeeHelp = "; try 'pdxdecl --help'";

enum class Option : std::uint8_t {
  Quiet,
  Strict,
  Paradox,
  Tables,
  Check,
  Describe,
  Help,
  Version,
  Unknown
};

struct LongOption {
  std::string_view Name;
  Option Meaning;
};

// The long options.
constexpr LongOption LongOptions[] = {
    {"quiet", Option::Quiet},   {"strict", Option::Strict},   {"paradox", Option::Paradox},
    {"tables", Option::Tables}, {"check", Option::Check},     {"describe", Option::Describe},
    {"help", Option::Help},     {"version", Option::Version},
};

// Their names alone, for the match.
constexpr auto LongOptionNames = [] {
  std::array<std::string_view, std::size(LongOptions)> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = LongOptions[i].Name;
  return names;
}();

Option ShortMeaning(char letter) {
  if (letter == 'q') return Option::Quiet;
  if (letter == 'h') return Option::Help;
  return Option::Unknown;
}

void Refuse(CommandLine& line, std::string_view what) {
  line.Action = CommandAction::UsageError;
  line.Problem = ToolLine({what, SeeHelp});
}

// A start of several long options, refused with all of them, as getopt_long
// lists them.
void RefuseAmbiguous(CommandLine& line, std::string_view name,
                     const std::vector<std::string_view>& candidates) {
  std::string what = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
  for (std::string_view candidate : candidates) what += " '--" + std::string(candidate) + "'";
  Refuse(line, what);
}

// Takes one option; false when the reading ends here (an answer or a refusal).
bool Take(CommandLine& line, Option option, std::string_view written) {
  switch (option) {
    case Option::Quiet:
      line.Quiet = true;
      return true;
    case Option::Strict:
      line.Strict = true;
      return true;
    case Option::Paradox:
      line.Paradox = true;
      return true;
    case Option::Tables:
      // Taken with its value by TakeLong.
      return true;
    case Option::Check:
      // Refused with --describe, in whichever order the two stand.
      line.CheckAsked = true;
      if (line.Action != CommandAction::Describe) line.Action = CommandAction::Check;
      return true;
    case Option::Describe:
      line.Action = CommandAction::Describe;
      return true;
    case Option::Help:
      line.Action = CommandAction::Help;
      return false;
    case Option::Version:
      line.Action = CommandAction::Version;
      return false;
    case Option::Unknown:
      break;
  }
  Refuse(line, "unknown option '" + std::string(written) + "'");
  return false;
}

// "--name" or "--name=value"; only --tables takes a value, given after "="
// or as the next argument (`next`, null when there is none), which it then
// takes: `tookNext` is set.
bool TakeLong(CommandLine& line, std::string_view arg, const std::string* next, bool& tookNext) {
  std::size_t equals = arg.find('=');
  std::string_view name = arg.substr(2, equals - 2);
  std::vector<std::string_view> candidates;
  std::size_t match = MatchLongOption(name, LongOptionNames, candidates);
  if (candidates.size() > 1) {
    RefuseAmbiguous(line, name, candidates);
    return false;
  }
  Option option = match < std::size(LongOptions) ? LongOptions[match].Meaning : Option::Unknown;
  bool valued = equals != std::string_view::npos;
  if (option == Option::Tables) {
    if (!valued && next == nullptr) {
      Refuse(line, "option '--tables' needs the directory of the table files");
      return false;
    }
    line.TablesDir = valued ? std::string(arg.substr(equals + 1)) : *next;
    tookNext = !valued;
    if (line.TablesDir.empty()) {
      Refuse(line, "option '--tables' needs a directory name that is not empty");
      return false;
    }
    return true;
  }
  if (option != Option::Unknown && valued) {
    Refuse(line, "option '--" + std::string(name) + "' takes no value");
    return false;
  }
  return Take(line, option, arg);
}

// "-q", or several letters in one argument ("-qh").
bool TakeShort(CommandLine& line, std::string_view arg) {
  for (char letter : arg.substr(1)) {
    if (!Take(line, ShortMeaning(letter), std::string("-") + letter)) return false;
  }
  return true;
}

// --describe writes a definition and runs nothing: the options of a run do
// not go with it, and it needs a table file.
void CheckDescribe(CommandLine& line) {
  const char* other = line.Quiet                ? "--quiet"
                      : line.Strict             ? "--strict"
                      : line.Paradox            ? "--paradox"
                      : !line.TablesDir.empty() ? "--tables"
                      : line.CheckAsked         ? "--check"
                                                : nullptr;
  if (other != nullptr) {
    Refuse(line, std::string("--describe does not go with ") + other);
  } else if (line.Names.empty()) {
    Refuse(line, "--describe needs the table files to describe");
  }
}

}  // namespace

std::size_t MatchLongOption(std::string_view written, std::span<const std::string_view> names,
                            std::vector<std::string_view>& candidates) {
  candidates.clear();
  std::size_t match = NoLongOption;
  if (written.empty()) return match;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == written) {
      candidates.clear();
      return i;
    }
    if (names[i].starts_with(written)) {
      candidates.push_back(names[i]);
      match = i;
    }
  }
  if (candidates.size() != 1) return NoLongOption;
  candidates.clear();
  return match;
}

CommandLine ReadCommandLine(const Arguments& args) {
  CommandLine line;
  bool options = true;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    std::string_view text = arg;
    if (options && text == "--") {
      options = false;
    } else if (SlashQuestionIsHelp && options && text == "/?") {
      line.Action = CommandAction::Help;
      return line;
    } else if (options && text.size() > 1 && text[0] == '-') {
      const std::string* next = at + 1 < args.size() ? &args[at + 1] : nullptr;
      bool tookNext = false;
      bool more = text[1] == '-' ? TakeLong(line, text, next, tookNext) : TakeShort(line, text);
      if (!more) return line;
      if (tookNext) ++at;
    } else {
      line.Names.push_back(arg);
    }
  }
  if (line.Action == CommandAction::Describe) {
    CheckDescribe(line);
  } else if (line.Action == CommandAction::Check) {
    // Every name is a definition file; nothing is asked for.
    if (line.Names.empty()) Refuse(line, "--check needs one or more definition file names");
    for (const std::string& name : line.Names) {
      if (name.empty() && line.Action == CommandAction::Check) {
        Refuse(line, "--check needs names that are not empty");
      }
    }
  } else if (line.Names.size() > 2) {
    Refuse(line, "a third file name, '" + line.Names[2] + "'");
  } else if (line.Quiet && line.Names.size() < 2) {
    // A quiet run asks nothing: both names are needed.
    Refuse(line, line.Names.empty() ? "--quiet needs the definition and declaration file names"
                                    : "--quiet needs the declaration file name too");
  } else if (line.Quiet && (line.Names[0].empty() || line.Names[1].empty())) {
    // An empty name is the answer that a prompt would have asked for.
    Refuse(line, "--quiet needs names that are not empty");
  } else if (line.Names.size() == 2 && line.Names[1] == StandardStreamName) {
    // The declarations go to standard output: the screen's text goes where
    // a quiet run sends its lines, and nothing is asked.
    line.Quiet = true;
  }
  return line;
}
