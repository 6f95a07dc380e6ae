// SPDX-License-Identifier: MIT
// The command line as GNU tools read theirs: what each list of arguments
// gives (the names, the options, an answer, or a refused command line).
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct CommandCase {
  Arguments Args;
  CommandAction Action;
  bool Quiet;
  bool Strict;
  Arguments Names;
  std::string Problem;  // the usage error line without "pdxdecl: " and its end
};

constexpr CommandAction Runs = CommandAction::Run;
constexpr CommandAction Help = CommandAction::Help;
constexpr CommandAction Version = CommandAction::Version;
constexpr CommandAction Refused = CommandAction::UsageError;
constexpr CommandAction Describes = CommandAction::Describe;

std::string Shown(const Arguments& args) {
  std::string shown;
  for (const auto& arg : args) shown += "[" + arg + "]";
  return shown;
}

TEST(ReadCommandLine, GivesTheNamesTheOptionsAndTheUsageErrors) {
  const CommandCase cases[] = {
      // Names alone, as before; a missing one is asked for at a prompt.
      {{}, Runs, false, false, {}, ""},
      {{"cust.pdf"}, Runs, false, false, {"cust.pdf"}, ""},
      {{"cust.pdf", "cust.ptd"}, Runs, false, false, {"cust.pdf", "cust.ptd"}, ""},
      {{""}, Runs, false, false, {""}, ""},
      // A lone "-" is a name, as GNU tools read it.
      {{"-", "out"}, Runs, false, false, {"-", "out"}, ""},
      // "-" as the declaration file is standard output: the run is quiet.
      {{"a", "-"}, Runs, true, false, {"a", "-"}, ""},
      {{"-", "-"}, Runs, true, false, {"-", "-"}, ""},
      {{"--strict", "-", "-"}, Runs, true, true, {"-", "-"}, ""},
      {{"-q", "a", "-"}, Runs, true, false, {"a", "-"}, ""},
      {{"", "-"}, Runs, true, false, {"", "-"}, ""},
      {{"-"}, Runs, false, false, {"-"}, ""},
      // The options, short, long and abbreviated, before or among the names.
      {{"-q", "a", "b"}, Runs, true, false, {"a", "b"}, ""},
      {{"--quiet", "a", "b"}, Runs, true, false, {"a", "b"}, ""},
      {{"--strict", "a"}, Runs, false, true, {"a"}, ""},
      {{"-q", "--strict", "a", "b"}, Runs, true, true, {"a", "b"}, ""},
      {{"--qu", "--s", "a", "b"}, Runs, true, true, {"a", "b"}, ""},
      {{"a", "-q", "b", "--strict"}, Runs, true, true, {"a", "b"}, ""},
      {{"-qq", "a", "b"}, Runs, true, false, {"a", "b"}, ""},
      // "--" ends the options: what follows is a name, whatever it looks like.
      {{"--", "-x", "--help"}, Runs, false, false, {"-x", "--help"}, ""},
      {{"-q", "--", "-a.pdf", "--"}, Runs, true, false, {"-a.pdf", "--"}, ""},
      {{"--strict", "a", "--", "-b"}, Runs, false, true, {"a", "-b"}, ""},
      // The answers, wherever they stand before "--" and whatever follows.
      {{"--help"}, Help, false, false, {}, ""},
      {{"-h"}, Help, false, false, {}, ""},
      {{"--version"}, Version, false, false, {}, ""},
      {{"--h"}, Help, false, false, {}, ""},
      {{"--help", "out.ptd"}, Help, false, false, {}, ""},
      {{"cust.pdf", "--version"}, Version, false, false, {"cust.pdf"}, ""},
      {{"--version", "--help"}, Version, false, false, {}, ""},
      {{"-qh"}, Help, true, false, {}, ""},
      {{"--help", "-x"}, Help, false, false, {}, ""},
      {{"--", "--help"}, Runs, false, false, {"--help"}, ""},
      // Anything else that begins with "-" before "--" is refused.
      {{"-x"}, Refused, false, false, {}, "unknown option '-x'"},
      {{"a", "b", "-x"}, Refused, false, false, {"a", "b"}, "unknown option '-x'"},
      // Letters together are read one by one, as they stand.
      {{"-help"}, Help, false, false, {}, ""},
      {{"-qx", "a", "b"}, Refused, true, false, {}, "unknown option '-x'"},
      {{"-xh"}, Refused, false, false, {}, "unknown option '-x'"},
      {{"-H"}, Refused, false, false, {}, "unknown option '-H'"},
      {{"-Q", "a", "b"}, Refused, false, false, {}, "unknown option '-Q'"},
      {{"--HELP"}, Refused, false, false, {}, "unknown option '--HELP'"},
      {{"--versions"}, Refused, false, false, {}, "unknown option '--versions'"},
      {{"--help "}, Refused, false, false, {}, "unknown option '--help '"},
      {{"---q"}, Refused, false, false, {}, "unknown option '---q'"},
      {{"--quiet=yes", "a", "b"}, Refused, false, false, {}, "option '--quiet' takes no value"},
      {{"--strict=", "a"}, Refused, false, false, {}, "option '--strict' takes no value"},
      {{"-x", "--help"}, Refused, false, false, {}, "unknown option '-x'"},
      // At most two names.
      {{"a", "b", "c"}, Refused, false, false, {"a", "b", "c"}, "a third file name, 'c'"},
      // A quiet run asks nothing, so both names are needed.
      {{"-q"}, Refused, true, false, {}, "--quiet needs the definition and declaration file names"},
      {{"-q", "a"}, Refused, true, false, {"a"}, "--quiet needs the declaration file name too"},
      {{"-q", "", "b"}, Refused, true, false, {"", "b"}, "--quiet needs names that are not empty"},
      {{"-q", "a", ""}, Refused, true, false, {"a", ""}, "--quiet needs names that are not empty"},
      {{"", ""}, Runs, false, false, {"", ""}, ""},
      // --describe takes any number of table files, and no option of a run.
      {{"--describe", "A.DB"}, Describes, false, false, {"A.DB"}, ""},
      {{"--describe", "A.DB", "B.DB", "C.DB"},
       Describes,
       false,
       false,
       {"A.DB", "B.DB", "C.DB"},
       ""},
      {{"A.DB", "--d"}, Describes, false, false, {"A.DB"}, ""},
      {{"--describe", "--", "-A.DB"}, Describes, false, false, {"-A.DB"}, ""},
      {{"--describe", "--help"}, Help, false, false, {}, ""},
      {{"--describe"}, Refused, false, false, {}, "--describe needs the table files to describe"},
      {{"--describe", "-q", "A.DB"},
       Refused,
       true,
       false,
       {"A.DB"},
       "--describe does not go with --quiet"},
      {{"--strict", "--describe", "A.DB"},
       Refused,
       false,
       true,
       {"A.DB"},
       "--describe does not go with --strict"},
      {{"--describe=A.DB"}, Refused, false, false, {}, "option '--describe' takes no value"},
      {{"--quiet", "--strict", "a"},
       Refused,
       true,
       true,
       {"a"},
       "--quiet needs the declaration file name too"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(Shown(c.Args));
    CommandLine line = ReadCommandLine(c.Args);
    EXPECT_EQ(line.Action, c.Action);
    EXPECT_EQ(line.Quiet, c.Quiet);
    EXPECT_EQ(line.Strict, c.Strict);
    if (c.Action != Help && c.Action != Version) {
      EXPECT_EQ(line.Names, c.Names);
    }
    if (c.Action == Refused) {
      EXPECT_EQ(line.Problem, "pdxdecl: " + c.Problem + "; try 'pdxdecl --help'\n");
    } else {
      EXPECT_EQ(line.Problem, "");
    }
  }
}

// On Windows "/?" asks for the help, as it does of the system's own
// programs, wherever it stands before "--"; elsewhere it is a file name.
TEST(ReadCommandLine, TakesSlashQuestionAsHelpOnWindowsOnly) {
  const Arguments cases[] = {{"/?"}, {"cust.pdf", "/?"}, {"-q", "/?"}};
  for (const Arguments& args : cases) {
    SCOPED_TRACE(Shown(args));
    CommandLine line = ReadCommandLine(args);
    if (SlashQuestionIsHelp) {
      EXPECT_EQ(line.Action, Help);
    } else {
      EXPECT_NE(line.Action, Help);
      EXPECT_EQ(line.Names.back(), "/?");
    }
  }
  // After "--" it is a name everywhere.
  CommandLine named = ReadCommandLine({"--", "/?"});
  EXPECT_EQ(named.Action, Runs);
  EXPECT_EQ(named.Names, Arguments{"/?"});
}

struct TablesCase {
  Arguments Args;
  CommandAction Action;
  std::string TablesDir;
  Arguments Names;
  std::string Problem;  // as above
};

// --tables takes a directory: after "=", or the next argument, whatever it is.
TEST(ReadCommandLine, TakesTheDirectoryOfTablesAfterItsOption) {
  const TablesCase cases[] = {
      {{"--tables", "data", "a.pdf"}, Runs, "data", {"a.pdf"}, ""},
      {{"--tables=data", "a.pdf", "a.ptd"}, Runs, "data", {"a.pdf", "a.ptd"}, ""},
      {{"-q", "--t", "data", "--strict", "a", "b"}, Runs, "data", {"a", "b"}, ""},
      {{"--tab=/x y", "a"}, Runs, "/x y", {"a"}, ""},
      {{"--tables", "-q", "a"}, Runs, "-q", {"a"}, ""},
      {{"--tables", "--", "a"}, Runs, "--", {"a"}, ""},
      {{"--tables", "one", "--tables", "two", "a"}, Runs, "two", {"a"}, ""},
      {{"--", "--tables", "a"}, Runs, "", {"--tables", "a"}, ""},
      {{"a", "--tables"},
       Refused,
       "",
       {"a"},
       "option '--tables' needs the directory of the table files"},
      {{"--tables=", "a"},
       Refused,
       "",
       {},
       "option '--tables' needs a directory name that is not empty"},
      {{"--tables", "", "a"},
       Refused,
       "",
       {},
       "option '--tables' needs a directory name that is not empty"},
      {{"--tables", "data", "--describe", "A.DB"},
       Refused,
       "data",
       {"A.DB"},
       "--describe does not go with --tables"},
      {{"--check", "--tables", "data", "a", "b"}, CommandAction::Check, "data", {"a", "b"}, ""},
  };
  for (const TablesCase& c : cases) {
    SCOPED_TRACE(Shown(c.Args));
    CommandLine line = ReadCommandLine(c.Args);
    EXPECT_EQ(line.Action, c.Action);
    EXPECT_EQ(line.TablesDir, c.TablesDir);
    EXPECT_EQ(line.Names, c.Names);
    EXPECT_EQ(line.Problem,
              c.Problem.empty() ? "" : "pdxdecl: " + c.Problem + "; try 'pdxdecl --help'\n");
  }
}

TEST(ReadCommandLine, TakesParadoxAndCheckWithTheirNames) {
  const struct {
    Arguments Args;
    CommandAction Action;
    bool Paradox;
    Arguments Names;
    std::string Problem;
  } cases[] = {
      {{"--paradox", "a"}, Runs, true, {"a"}, ""},
      {{"--p", "-q", "a", "b"}, Runs, true, {"a", "b"}, ""},
      {{"--check", "a.pdf"}, CommandAction::Check, false, {"a.pdf"}, ""},
      // Any number of definition files, and no declaration file.
      {{"--c", "a", "b", "c", "d"}, CommandAction::Check, false, {"a", "b", "c", "d"}, ""},
      {{"a", "--check", "--paradox", "b"}, CommandAction::Check, true, {"a", "b"}, ""},
      {{"--check", "--help"}, Help, false, {}, ""},
      {{"--check"}, Refused, false, {}, "--check needs one or more definition file names"},
      {{"--check", "a", ""}, Refused, false, {"a", ""}, "--check needs names that are not empty"},
      {{"--check=a"}, Refused, false, {}, "option '--check' takes no value"},
      {{"--paradox=yes", "a"}, Refused, false, {}, "option '--paradox' takes no value"},
      {{"a", "b", "c", "--paradox"}, Refused, true, {"a", "b", "c"}, "a third file name, 'c'"},
      // --check reads definitions, --describe writes one: never both, in
      // either order.
      {{"--check", "--describe", "A.DB"},
       Refused,
       false,
       {"A.DB"},
       "--describe does not go with --check"},
      {{"--describe", "A.DB", "--c"},
       Refused,
       false,
       {"A.DB"},
       "--describe does not go with --check"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.Args));
    CommandLine line = ReadCommandLine(c.Args);
    EXPECT_EQ(line.Action, c.Action);
    EXPECT_EQ(line.Paradox, c.Paradox);
    if (c.Action != Help) {
      EXPECT_EQ(line.Names, c.Names);
    }
    EXPECT_EQ(line.Problem,
              c.Problem.empty() ? "" : "pdxdecl: " + c.Problem + "; try 'pdxdecl --help'\n");
  }
}

// Every start of every long option names what the option names today. An
// option added later whose name begins as an old one does would make some of
// these starts ambiguous, and so fail here, rather than change in silence
// what a command line that worked means.
TEST(ReadCommandLine, EveryStartOfALongOptionKeepsItsMeaning) {
  const struct {
    std::string_view Name;
    CommandAction Action;
    bool CommandLine::*Flag;
  } options[] = {
      {"quiet", Runs, &CommandLine::Quiet},
      {"strict", Runs, &CommandLine::Strict},
      {"paradox", Runs, &CommandLine::Paradox},
      {"check", CommandAction::Check, nullptr},
      {"describe", Describes, nullptr},
      {"help", Help, nullptr},
      {"version", Version, nullptr},
  };
  for (const auto& option : options) {
    for (std::size_t length = 1; length <= option.Name.size(); ++length) {
      std::string written = "--" + std::string(option.Name.substr(0, length));
      SCOPED_TRACE(written);
      CommandLine line = ReadCommandLine({written, "a", "b"});
      EXPECT_EQ(line.Action, option.Action) << line.Problem;
      if (option.Flag != nullptr) {
        EXPECT_TRUE(line.*option.Flag);
      }
    }
  }
  for (std::size_t length = 1; length <= 6; ++length) {
    std::string written = "--" + std::string("tables").substr(0, length);
    SCOPED_TRACE(written);
    CommandLine line = ReadCommandLine({written, "dir", "a"});
    EXPECT_EQ(line.Action, Runs) << line.Problem;
    EXPECT_EQ(line.TablesDir, "dir");
  }
}

// A start that several options share names none of them: it is refused
// with them all, as getopt_long refuses it; an option written whole is
// itself even when it is the start of another.
TEST(MatchLongOption, TakesAStartOfOneOptionAloneAndListsTheSharedOnes) {
  const std::string_view names[] = {"tables", "tabs", "table", "quiet"};
  const struct {
    std::string_view Written;
    std::size_t Match;
    std::vector<std::string_view> Candidates;
  } cases[] = {
      {"q", 3, {}},
      {"quiet", 3, {}},
      {"tabs", 1, {}},
      {"tab", NoLongOption, {"tables", "tabs", "table"}},
      {"t", NoLongOption, {"tables", "tabs", "table"}},
      {"table", 2, {}},
      {"tabl", NoLongOption, {"tables", "table"}},
      {"tablesx", NoLongOption, {}},
      {"x", NoLongOption, {}},
      {"", NoLongOption, {}},
      {"Q", NoLongOption, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Written);
    std::vector<std::string_view> candidates{"left over"};
    EXPECT_EQ(MatchLongOption(c.Written, names, candidates), c.Match);
    EXPECT_EQ(candidates, c.Candidates);
  }
}

}  // namespace
