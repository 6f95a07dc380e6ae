// SPDX-License-Identifier: MIT
// The manual page names every message the tool writes: a run over a definition
// that raises each of them, and each message line looked up in the rendered page.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "console/plain_console.h"
#include "field_types/field_types.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/process_run.h"
#include "support/run_directory.h"
#include "support/runtime_error_line.h"
#include "support/tool_run.h"

namespace {

// `text` with every run of blanks and line ends made one blank.
std::string OneBlankEach(const std::string& text) {
  std::string result;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (blank && (result.empty() || result.back() == ' ')) continue;
    result += blank ? ' ' : c;
  }
  return result;
}

// The page as a reader sees it, with every run of white space made one blank,
// so that a text broken over two lines is still found.
std::string RenderedManualPage() {
  ProcessRun run =
      RunProcess("/bin/sh", {"-c", "command -v mandoc >/dev/null || exit 77; mandoc -T ascii '" +
                                       std::string(PDXDECL_SOURCE_DIR) + "/docs/pdxdecl.1'"});
  if (run.Status != 0) return "";
  std::string text;
  const std::string& out = run.Out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Bold and underlined characters come as "X\bX" and "_\bX".
    if (i + 1 < out.size() && out[i + 1] == '\b') {
      ++i;
      continue;
    }
    text += out[i];
  }
  return OneBlankEach(text);
}

void ExpectEachInPage(const std::set<std::string>& messages, const std::string& page) {
  for (const auto& message : messages) {
    EXPECT_NE(page.find(message), std::string::npos) << "not in the manual page: " << message;
  }
}

std::string ScreenOf(const std::string& definition, bool withDefinition = true) {
  MemoryFileSystem disk;
  if (withDefinition) disk.Files["defs.pdf"] = definition;
  return RunPlain({"defs.pdf", "decls.ptd"}, disk).Screen;
}

// One table per message; the variable parts are called "table" and "name",
// as the page calls them.
std::string DefinitionRaisingEveryMessage() {
  std::string d;
  d += "~NAME table\n~NAME table\n~END\n";        // 1
  d += "~INDEX name\n~END\n";                     // 3
  d += "~FIELDS\n~END\n";                         // 4
  d += "~NAME table\n~FIELDS\n~INDEX a\n~END\n";  // 5
  d += "~NAME table\n~FIELDS\nname\n~END\n";      // 6
  d += "~NAME table\n~FIELDS\nname Q\n~END\n";    // 7
  d += "~NAME table\n~END\n";                     // 11
  d += "~NAME table\n~FIELDS\n";                  // 12
  for (int i = 1; i <= 128; ++i) d += "f" + std::to_string(i) + " N\n";
  d += "name N\n~END\n";
  d += "~NAME table\n";  // 13
  for (int line = 0; line < 7; ++line) {
    d += "~INDEX";
    for (int i = 0; i < 20; ++i) d += " k";
    d += "\n";
  }
  d += "~END\n";
  d += "~NAME 1table\n~END\n";                            // 14
  d += "~NAME keys\n~INDEX name\n~FIELDS\na N\n~END\n";   // the key warning
  d += "~NAME other\n~BOGUS\n~END\n";                     // the invalid command
  d += "~END\n~NAME KEYS\n~FIELDS\na N\n~END\n";          // 15
  d += "~LEVEL 6\n";                                      // 16
  d += "~NAME table\n~LEVEL 5\n~END\n";                   // 17
  d += "~LEVEL 3\n~NAME table\n~FIELDS\nname T\n~END\n";  // 18
  d += "~NAME table\n~FIELDS\n\"name\n~END\n";            // 19
  d += "~NAME table\n~FIELDS\na N\n~EOF\n";               // 10, which ends the run
  return d;
}

TEST(ManualPage, NamesEveryMessageOfTheRun) {
  std::string page = RenderedManualPage();
  if (page.empty()) GTEST_SKIP() << "mandoc is not installed";

  std::istringstream screen(ScreenOf(DefinitionRaisingEveryMessage()));
  std::set<std::string> messages;
  for (std::string line; std::getline(screen, line);) {
    if (line.rfind("*", 0) == 0 || line.rfind("Processing for table", 0) == 0 ||
        line.find("Index Request Ignored") != std::string::npos ||
        line.find("Generation Completed") != std::string::npos) {
      // "*** text ***" is listed by its text alone.
      if (line.size() > 8 && line.rfind("*** ", 0) == 0 && line.ends_with(" ***")) {
        line = line.substr(4, line.size() - 8);
      }
      while (line.rfind(" ", 0) == 0) line.erase(0, 1);
      // The page names the type and level of 18 "T" and "n", and shows the
      // name of 19 without the quote it was written with.
      line = std::regex_replace(line, std::regex("type T needs LEVEL 5"), "type T needs LEVEL n");
      line = std::regex_replace(line, std::regex("Field \"name"), "Field name");
      messages.insert(OneBlankEach(line));
    }
  }
  // Sixteen diagnostics, the invalid command, the key warning and its second
  // line, the terminated line, the completion line.
  EXPECT_EQ(messages.size(), 21u);
  ExpectEachInPage(messages, page);
}

// One table per warning of --paradox.
std::string DefinitionBreakingEveryRule() {
  std::string d;
  d += "~NAME table\n~INDEX b\n~FIELDS\na N\nb N\n~END\n";  // a key out of place
  d += "~NAME tabl2\n~INDEX a A\n~FIELDS\na N\n~END\n";     // named twice
  d += "~NAME tabl3\n~INDEX";                               // 17 keys
  for (int i = 1; i <= 17; ++i) d += " f" + std::to_string(i);
  d += "\n~FIELDS\n";
  for (int i = 1; i <= 17; ++i) d += "f" + std::to_string(i) + " N\n";
  d += "~END\n";
  d += "~NAME tabl4\n~FIELDS\n" + std::string(26, 'n') + " N\nName N\nNAME N\n~END\n";
  d += "~NAME tabl5\n~FIELDS\n";  // the record size
  for (int i = 1; i <= 17; ++i) d += "f" + std::to_string(i) + " A 255\n";
  d += "~END\n";
  d += "~NAME tabl7\n~INDEX f1 f2 f3 f4 f5 f6\n~FIELDS\n";  // the key size
  for (int i = 1; i <= 6; ++i) d += "f" + std::to_string(i) + " A 255\n";
  d += "~END\n";
  d += "~NAME con\n~FIELDS\na N\n~END\n";  // a device's name
  d += "~NAME tablename\n~FIELDS\na N\n~END\n~NAME\n~FIELDS\na N\n~END\n";
  d += "~NAME " + std::string(79, 't') + " " + std::string(43, 'd') + "\n~FIELDS\na N\n~END\n";
  d += "~NAME tabl6\n~INDEX " + std::string(26, 'k') + " a\tb";
  for (int i = 0; i < 20; ++i) d += " x";
  d += "\n~FIELDS\na N " + std::string(32, 'w') + " " + std::string(30, 'c');
  for (int i = 0; i < 20; ++i) d += " x";
  d += "\nb N" + std::string(260, ' ') + "x\n~END\n";
  d += "~LEVEL 4\n~NAME tabl8\n~INDEX m\n~FIELDS\nm M 10\n~END\n";  // a BLOB key
  return d;
}

TEST(ManualPage, NamesEveryWarningOfParadoxsRules) {
  std::string page = RenderedManualPage();
  if (page.empty()) GTEST_SKIP() << "mandoc is not installed";
  MemoryFileSystem disk;
  disk.Files["defs.pdf"] = DefinitionBreakingEveryRule();
  RecordingConsole screen;
  StringSink lines;
  RunTool({"defs.pdf", "decls.ptd"}, screen, disk,
          RunOptions{&lines, nullptr, false, true, false, {}});
  std::istringstream found(lines.Text);
  std::set<std::string> texts;
  for (std::string line; std::getline(found, line);) {
    std::size_t at = line.find(": warning: ");
    if (at == std::string::npos || line.find("Requested Index Field") != std::string::npos) {
      continue;
    }
    // The place ("Field a of table tabl6") is named in the page once, for all.
    std::string text = line.substr(at + 11);
    text = text.substr(text.find(": ") + 2);
    texts.insert(text);
    // The numbers and names in parentheses stand as words in the page.
    std::string pieces = std::regex_replace(text, std::regex("\\([^)]*\\)|[0-9]+"), "|");
    std::istringstream split(pieces);
    for (std::string piece; std::getline(split, piece, '|');) {
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == ',')) piece.pop_back();
      while (!piece.empty() && (piece.front() == ' ' || piece.front() == ',')) piece.erase(0, 1);
      if (piece.size() >= 12) {
        EXPECT_NE(page.find(piece), std::string::npos) << "not in the manual page: " << piece;
      }
    }
  }
  // Every rule and every drop of text has its warning.
  EXPECT_EQ(texts.size(), 20u) << lines.Text;
}

TEST(ManualPage, NamesTheMessagesOfTheFileDialogue) {
  std::string page = RenderedManualPage();
  if (page.empty()) GTEST_SKIP() << "mandoc is not installed";
  RunDirectory work;
  std::set<std::string> messages;
  // A hyphen is outside the characters of a file name; the second file is missing.
  for (const char* name : {"my-cust.pdf", "missing.pdf"}) {
    ProcessRun run = RunProcess(PDXDECL_BINARY, {name, "x.ptd"}, work.Path());
    std::istringstream screen(run.Out);
    for (std::string line; std::getline(screen, line);) {
      if (line.rfind("*", 0) == 0) messages.insert(OneBlankEach(line));
    }
  }
  EXPECT_EQ(messages.size(), 2u);
  ExpectEachInPage(messages, page);
}

TEST(ManualPage, ShowsTheRuntimeErrorLineInItsForm) {
  std::string page = RenderedManualPage();
  if (page.empty()) GTEST_SKIP() << "mandoc is not installed";
  std::string screen = ScreenOf("", false);
  // The last line has the form "Runtime error NNN at SSSS:OOOO.": three
  // decimal digits, then two groups of four hexadecimal digits.
  const std::string form = "Runtime error ddd at hhhh:hhhh.";
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.back(), '\n') << screen;
  std::string last = LastLine(screen);
  ASSERT_EQ(last.size(), form.size()) << screen;
  for (std::size_t i = 0; i < form.size(); ++i) {
    char c = last[i];
    bool fits = form[i] == 'd'   ? std::isdigit(static_cast<unsigned char>(c)) != 0
                : form[i] == 'h' ? std::isxdigit(static_cast<unsigned char>(c)) != 0 &&
                                       !std::islower(static_cast<unsigned char>(c))
                                 : c == form[i];
    EXPECT_TRUE(fits) << "column " << i + 1 << " of " << last;
  }
  EXPECT_NE(page.find("Runtime error nnn at ssss:oooo."), std::string::npos);
}

// The lines a quiet run writes, in their form, and the make rule for build
// scripts.
TEST(ManualPage, ShowsTheQuietLinesAndTheMakeRule) {
  std::string page = RenderedManualPage();
  if (page.empty()) GTEST_SKIP() << "mandoc is not installed";
  ExpectEachInPage(
      {"DEFINITION:LINE: error: text (lost skipped)", "DEFINITION:LINE: warning: text",
       "Requested Index Field 'name' NOT Found in Field Name List",
       "tables A, B at line 6, C at line 10", ": the type is one of $ D N S A",
       "pdxdecl: FILE: reason (Runtime error nnn at ssss:oooo.)",
       "%.ptd: %.pdf pdxdecl -q --strict $< $@", ".DELETE_ON_ERROR:", "-q, --quiet", "--strict"},
      page);
}

// The page's table of field types is the tool's own: each type's name, the
// level that first has it, the lengths it takes and its bytes in the record.
TEST(ManualPage, TypeTableIsTheOneOfTheTool) {
  std::ifstream file(std::string(PDXDECL_SOURCE_DIR) + "/docs/pdxdecl.1", std::ios::binary);
  std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t start = source.find(".EX\ntype  name");
  ASSERT_NE(start, std::string::npos);
  std::istringstream table(source.substr(start, source.find(".EE", start) - start));
  std::string line;
  std::getline(table, line);  // .EX
  std::getline(table, line);  // the heading
  std::size_t rows = 0;
  for (; std::getline(table, line); ++rows) {
    line = std::regex_replace(line, std::regex("\\\\-"), "-");
    SCOPED_TRACE(line);
    const FieldType& type = TypeOfLetter(line[0]);
    ASSERT_NE(type.Letter, 0);
    EXPECT_EQ(line.substr(6, type.Name.size()), type.Name);
    EXPECT_EQ(line.substr(22, 1), std::to_string(type.Level));
    std::string lengths =
        type.TakesLength ? std::to_string(type.MinLength) + "-" + std::to_string(type.MaxLength)
                         : "";
    EXPECT_EQ(line.substr(29, lengths.size()), lengths);
    EXPECT_EQ(line[37], type.Letter);
    std::string bytes = !type.LengthInRecord ? std::to_string(type.Bytes)
                        : type.Bytes == 0    ? "the length"
                                             : std::to_string(type.Bytes) + " and the length";
    EXPECT_EQ(line.substr(47), bytes);
  }
  EXPECT_EQ(rows, FieldTypeCount);
}

}  // namespace
