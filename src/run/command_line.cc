// SPDX-License-Identifier: MIT
#include "run/command_line.h"

#include <string_view>

namespace {

// How every usage error line ends: where the whole usage is found.
constexpr std::string_view SeeHelp = "; try 'pdxdecl --help'\n";

enum class Option : std::uint8_t { Quiet, Strict, Paradox, Check, Help, Version, Unknown };

struct LongOption {
  std::string_view Name;
  Option Meaning;
};

// Their first letters differ, so that any start of one names it alone, as
// GNU tools take an abbreviated long option.
constexpr LongOption LongOptions[] = {
    {"quiet", Option::Quiet}, {"strict", Option::Strict}, {"paradox", Option::Paradox},
    {"check", Option::Check}, {"help", Option::Help},     {"version", Option::Version},
};

Option LongMeaning(std::string_view name) {
  if (name.empty()) return Option::Unknown;
  for (const LongOption& option : LongOptions) {
    if (option.Name.substr(0, name.size()) == name) return option.Meaning;
  }
  return Option::Unknown;
}

Option ShortMeaning(char letter) {
  if (letter == 'q') return Option::Quiet;
  if (letter == 'h') return Option::Help;
  return Option::Unknown;
}

void Refuse(CommandLine& line, std::string_view what) {
  line.Action = CommandAction::UsageError;
  line.Problem = "pdxdecl: ";
  line.Problem += what;
  line.Problem += SeeHelp;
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
    case Option::Check:
      line.Action = CommandAction::Check;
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

// "--name" or "--name=value"; no option takes a value.
bool TakeLong(CommandLine& line, std::string_view arg) {
  std::string_view name = arg.substr(2, arg.find('=') - 2);
  Option option = LongMeaning(name);
  if (option != Option::Unknown && name.size() + 2 < arg.size()) {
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

}  // namespace

CommandLine ReadCommandLine(const Arguments& args) {
  CommandLine line;
  bool options = true;
  for (const std::string& arg : args) {
    std::string_view text = arg;
    if (options && text == "--") {
      options = false;
    } else if (options && text.size() > 1 && text[0] == '-') {
      bool more = text[1] == '-' ? TakeLong(line, text) : TakeShort(line, text);
      if (!more) return line;
    } else {
      line.Names.push_back(arg);
    }
  }
  if (line.Action == CommandAction::Check) {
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
  }
  return line;
}
