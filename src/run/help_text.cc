// SPDX-License-Identifier: MIT
#include "run/help_text.h"

#include <string>

#include "field_types/field_types.h"

#ifndef PDXDECL_VERSION
#error "PDXDECL_VERSION must be defined by the build"
#endif

namespace {

// The parts of the usage text that differ between platforms: the keys, the
// names and the manual are those of the system the tool runs on.
struct PlatformWords {
  // The text carries its own line end, because the pieces of the usage text are joined with
  // nothing put between them. The same holds for the other multi-line members here. The six
  // members are filled by position and all have one type, so two entries given in the wrong order
  // still compile and print under the wrong heading.
  std::string_view AnswerLine;  // the synopsis of the answers
  // Goes in after the paragraph on ~LEVEL and before the options. A text given here ends with a
  // blank line of its own, which keeps it apart from the "Options" heading that follows.
  std::string_view Names;       // how names are written, before the keys
  std::string_view Keys;
  std::string_view BreakStatus;  // the exit status 255
  std::string_view Manual;       // where the rest is found
  // Takes the place of the spelling with a slash in the options text; its length may differ from
  // that spelling.
  std::string_view TablesFile;   // the table file of --tables, DIR/NAME.DB
};

#ifdef _WIN32
// Each backslash is doubled for the compiler: the four before SERVER print as two, the two before
// SHARE as one. Line widths are therefore judged by the printed text, not by the source.
constexpr PlatformWords Platform = {
    "       pdxdecl --help | -h | /? | --version\n",
    "Names are those of Windows: a name without a drive (C:) gets the current\n"
    "drive, and one that does not start with \\ lies in the current folder of its\n"
    "drive; / is taken as \\. Network names (\\\\SERVER\\SHARE\\CUST) and \\\\?\\\n"
    "names are used as they are written. The dialogue shows the whole path in\n"
    "capitals: cust typed in C:\\Work gives C:\\WORK\\CUST.PDF. In the names of\n"
    "--check and --describe, * and ? in the last part stand for the files of\n"
    "that folder they match: pdxdecl --check C:\\work\\*.pdf.\n"
    "\n",
    "Keys while it runs:\n"
    "  Esc           stop after the current line, when the screen is the\n"
    "                console; the tables completed so far stay in the\n"
    "                declaration file\n"
    "  Ctrl-C, Ctrl-Break\n"
    "                stop at once; the declaration file is left as it was\n"
    "  Ctrl-Z, Enter end a definition typed at the console (a ~EOF line typed\n"
    "                ends it as well, at once)\n",
    "  255           the run was stopped with Ctrl-C or Ctrl-Break\n",
    "The definition file format and every diagnostic: pdxdecl.html, in the\n"
    "folder of pdxdecl.exe.\n",
    "DIR\\NAME.DB",
};
#else
// The entries follow the order of the members of PlatformWords. Leaving one out would still
// compile: each later text would move up one member and the last would be left without a value.
constexpr PlatformWords Platform = {
    "       pdxdecl --help | -h | --version\n",
    "",
    "Keys while it runs:\n"
    "  Esc           stop after the current line, when the screen is the\n"
    "                terminal; the tables completed so far stay in the\n"
    "                declaration file\n"
    "  Ctrl-C        stop at once; the declaration file is left as it was\n"
    "  Ctrl-D        end a definition typed at the terminal (a ~EOF line typed\n"
    "                ends it as well, at once)\n",
    "  255           the run was stopped with Ctrl-C\n",
    "The definition file format and every diagnostic: man pdxdecl, pdxdecl(1).\n",
    "DIR/NAME.DB",
};
#endif

// The options, the same on every platform: those before --paradox, the
// rules --paradox checks (each limit from its constant), and the rest.
constexpr std::string_view OptionsStart =
    "Options (before the names; any other word that begins with - is refused; a\n"
    "long option may be shortened to a start that is no other's, as --para):\n"
    "  -q, --quiet   for build scripts: nothing on standard output, no prompts;\n"
    "                each diagnostic and key warning is one line on standard\n"
    "                error, as compilers write them, in the order of the lines:\n"
    "                  DEFINITION:LINE: error: TEXT[: REASON] (LOST skipped)\n"
    "                  DEFINITION:LINE: warning: TEXT\n"
    "                LOST names the tables the fault lost: \"table A\", \"table B\n"
    "                at line 6\", \"tables A, B at line 6, C at line 10\", or \"no\n"
    "                table\"; REASON is why, where TEXT alone misleads\n"
    "  --strict      exit with 1 when a completed run skipped a table or warned\n"
    "                about a key, a rule of Paradox's or a table file\n"
    "  --paradox     also check each table against Paradox's own rules (its key\n";

// Continues a sentence in the middle: OptionsStart ends with "(its key" and this goes on with "is
// its first fields". OptionsEnd then takes up after "and warn". The three pieces make sense only
// when joined in this order with nothing between them. The line breaks are fixed, so a limit with
// more digits makes its line longer and does not wrap.
std::string ParadoxRulesText() {
  // Returns a std::string, which each + below needs on one side, since two bare literals cannot be
  // added.
  auto n = [](std::size_t limit) { return std::to_string(limit); };
  // The record size is the one of the level FirstLevel, not of every level. FindLevel must know
  // that level, because its result is dereferenced without a test.
  return "                is its first fields in order, at most " + n(MaxParadoxKeys) +
         "; field names of at\n                most " + n(MaxParadoxFieldName) +
         " characters that differ ignoring case; a record of at\n                most " +
         n(MaxRecordSize(*FindLevel(FirstLevel))) + " bytes; a name of at most " +
         n(MaxParadoxTableName) + " characters) and warn\n";
}

constexpr std::string_view OptionsEnd =
    "                where the declarations drop text of the definition; the\n"
    "                declaration file is the same\n"
    "  --tables DIR  also compare each table generated with its Paradox table\n"
    "                file DIR/NAME.DB (any letter case) and warn of every\n"
    "                difference: a field missing or extra, a name, a type or an\n"
    "                A length, the key, a type no definition can write, no file\n"
    "                or one that cannot be read; the declaration file is the same\n"
    "  --check       read each DEFINITION named, with --paradox, and write every\n"
    "                fault and warning as -q does; no declaration file, nothing\n"
    "                on standard output; exit with 0 when all are clean, 1 when\n"
    "                any is not\n"
    "  --describe    write on standard output a definition of the Paradox tables\n"
    "                TABLE.DB..., one after another in the order given, each\n"
    "                named after its file (a name without an extension gets .DB,\n"
    "                as DEFINITION gets .pdf); a file that cannot be read, or a\n"
    "                table a definition cannot hold (a memo field, a blank in a\n"
    "                field name, ...), is left out with its reasons on standard\n"
    "                error and the exit status is 1\n"
    "  --            end of the options: what follows is a file name\n"
    "\n";

// The exit statuses, around the platform's status of a stop.
constexpr std::string_view StatusStart =
    "\n"
    "Exit status:\n"
    "  0             the run completed, or was stopped with Esc\n"
    "  1             with --strict: the run completed, but skipped a table or\n"
    "                warned; with --check: a file had a fault or a warning; with\n"
    "                --describe: a table was left out\n"
    "  2             a usage error (an unknown or ambiguous option, a missing\n"
    "                name with -q, --check with --describe)\n";
// The row "other" covers what the numbered rows leave over, so it has to follow the platform's row
// for 255. The blank line at the end sets off the pointer to the manual.
constexpr std::string_view StatusEnd =
    "  other         a file operation failed: the number of the \"Runtime error\"\n"
    "                line (2 file not found, 13 access denied, 21 a directory,\n"
    "                100 read error, 101 write error), or of a --tables DIR\n"
    "                that cannot be searched (2, 13, 20 not a directory);\n"
    "                101 also when standard output could not be written\n"
    "\n";

// The options, with the table file's name written as the platform writes
// names.
std::string OptionsOf(const PlatformWords& words) {
  // The constant text is copied into a string because it is extended and edited below.
  std::string options(OptionsStart);
  options += ParadoxRulesText();
  options += OptionsEnd;
  // Only the first place found is replaced, which is enough while the options name the table file
  // once. The test keeps npos from reaching replace, which would throw for a position past the
  // end.
  if (std::size_t at = options.find("DIR/NAME.DB"); at != std::string::npos) {
    // 11 is the length of "DIR/NAME.DB": 4 for "DIR/", 4 for "NAME" and 3 for ".DB".
    options.replace(at, 11, words.TablesFile);
  }
  return options;
}

// Joins the pieces in the order they are read. Each brings its own line ends and blank lines, so
// moving a piece also moves the spacing around it.
std::string UsageOf(const PlatformWords& words) {
  std::string usage =
      "Usage: pdxdecl [--strict] [--paradox] [--tables DIR] [--]\n"
      "               [DEFINITION[.pdf] [DECLARATIONS[.ptd]]]\n"
      "       pdxdecl -q|--quiet [--strict] [--paradox] [--tables DIR] [--]\n"
      "               DEFINITION[.pdf] DECLARATIONS[.ptd]\n"
      "       pdxdecl --check [--tables DIR] [--] DEFINITION[.pdf]...\n"
      "       pdxdecl --describe [--] TABLE[.DB]...\n";
  // Closes the synopsis, so it has to come before the blank line that opens the next text.
  usage += words.AnswerLine;
  usage +=
      "\n"
      "Reads the table definitions in DEFINITION and writes a block of Pascal\n"
      "declarations for every table read without fault to DECLARATIONS.\n"
      "\n"
      "  DEFINITION    the definition file to read; a name without an extension\n"
      "                gets .pdf\n"
      "  DECLARATIONS  the declaration file to write, replaced by the run; a name\n"
      "                without an extension gets .ptd\n"
      "\n"
      "An added extension follows the letter case of the last part of the name: a\n"
      "last part with no small letter gets the capital form (CUST.PDF, 2024.PDF),\n"
      "any other the small one (Cust.pdf).\n"
      "\n"
      "A name that is missing is asked for at a prompt. An empty answer for the\n"
      "declaration file takes the definition file's name with its extension\n"
      "replaced by .ptd, by the same rule (CUST.PDF gives CUST.PTD).\n"
      "\n"
      "Every definition line is echoed with its number, and each fault is reported\n"
      "where it stands; the faulty table is skipped and the run goes on.\n"
      "\n"
      "A line ~LEVEL 3, 4, 5 or 7 names the Paradox table format (3.x to 7.x) of\n"
      "the tables after it: they may then have every field type of that format\n"
      "(memos and the other BLOBs from 4, long integers, auto-increment, logical,\n"
      "time, time stamp, BCD and bytes fields from 5) and field and key names in\n"
      "double quotes, with blanks (\"Customer #\" A 4). Without it a definition has\n"
      "the types A, N, $, D and S.\n"
      "\n";
  usage += words.Names;
  usage += OptionsOf(words);
  usage += words.Keys;
  usage += StatusStart;
  // Falls between the rows for 0 to 2 and the row "other", which keeps the statuses in rising
  // order.
  usage += words.BreakStatus;
  usage += StatusEnd;
  usage += words.Manual;
  return usage;
}

// Adjacent literals are joined by the compiler, so PDXDECL_VERSION must be defined as a quoted
// string: "1.2" would give "pdxdecl 1.2" and a line end. A bare number would not compile.
constexpr std::string_view Version = "pdxdecl " PDXDECL_VERSION "\n";

}  // namespace

std::string_view UsageText() {
  // Built on the first call and kept until the program ends. The view returned points into this
  // string, so a plain local would leave the caller with a dangling view.
  static const std::string usage = UsageOf(Platform);
  return usage;
}

std::string_view VersionLine() {
  return Version;
}

// Gives the text to print when the command line asks only for information, and nullopt for every
// other action, so that the caller can tell that there is nothing to show. The views refer to
// storage that outlives the call, so they may be kept without a copy.
std::optional<std::string_view> InformationText(const CommandLine& line) {
  if (line.Action == CommandAction::Help) return UsageText();
  if (line.Action == CommandAction::Version) return Version;
  return std::nullopt;
}
