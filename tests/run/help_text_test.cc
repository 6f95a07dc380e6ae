// SPDX-License-Identifier: MIT
// The usage text and the version line, and which command lines get them.
#include "run/help_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "support/file_text.h"

namespace {

// Which command lines get which answer is the command line's own test; here
// each answer is the text it stands for.
TEST(InformationText, GivesTheUsageForHelpAndTheVersionLineForVersion) {
  EXPECT_EQ(InformationText(ReadCommandLine({"--help"})), UsageText());
  EXPECT_EQ(InformationText(ReadCommandLine({"-h", "cust.pdf"})), UsageText());
  EXPECT_EQ(InformationText(ReadCommandLine({"--version"})), VersionLine());
  EXPECT_FALSE(InformationText(ReadCommandLine({"cust.pdf"})).has_value());
  EXPECT_FALSE(InformationText(ReadCommandLine({"-x"})).has_value());
  EXPECT_FALSE(InformationText(ReadCommandLine({"--", "--help"})).has_value());
}

TEST(UsageText, GivesTheSynopsisKeysStatusesAndTheManualPage) {
  std::string usage(UsageText());
  EXPECT_EQ(usage.rfind("Usage: pdxdecl [--strict] [--paradox] [--tables DIR] [--]\n"
                        "               [DEFINITION[.pdf] [DECLARATIONS[.ptd]]]\n",
                        0),
            0u);
  for (const char* word : {"DEFINITION ",
                           "DECLARATIONS ",
                           "asked for at a prompt",
                           "Esc ",
                           "Ctrl-C ",
                           "  0 ",
                           "  1 ",
                           "  2 ",
                           "  255 ",
                           "Runtime error",
                           "-q, --quiet ",
                           "--strict ",
                           "  -- ",
                           "  --paradox ",
                           "  --check ",
                           "pdxdecl --check [--tables DIR] [--] DEFINITION[.pdf]...\n",
                           "  --tables DIR ",
                           "  --describe ",
                           "pdxdecl --describe [--] TABLE[.DB]...\n",
                           "DEFINITION:LINE: error: TEXT[: REASON] (LOST skipped)",
                           "\"tables A, B at line 6, C at line 10\", or \"no\n",
                           "~LEVEL 3, 4, 5 or 7"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  // It has to read well on an 80-column terminal.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  EXPECT_EQ(usage.back(), '\n');
}

// The keys, the names and the manual are those of the system it runs on.
TEST(UsageText, SpeaksOfThePlatformsOwnKeysNamesAndManual) {
  std::string usage(UsageText());
#ifdef _WIN32
  const char* present[] = {"/?",          "Ctrl-Z, Enter ",     "Ctrl-Break",
                           "console",     "C:\\WORK\\CUST.PDF", "\\\\SERVER\\SHARE",
                           "pdxdecl.html"};
  const char* absent[] = {"Ctrl-D", "terminal", "man pdxdecl", "pdxdecl(1)"};
#else
  const char* present[] = {"Ctrl-D ", "terminal", "man pdxdecl", "pdxdecl(1)"};
  const char* absent[] = {"/?", "Ctrl-Z", "Ctrl-Break", "C:\\", "pdxdecl.html"};
#endif
  for (const char* word : present) EXPECT_NE(usage.find(word), std::string::npos) << word;
  for (const char* word : absent) EXPECT_EQ(usage.find(word), std::string::npos) << word;
}

// The version is set once, in the project() call of the top CMakeLists.txt.
TEST(VersionLine, NamesTheProjectVersion) {
  std::smatch found;
  std::string source = SourceText("CMakeLists.txt");
  ASSERT_TRUE(
      std::regex_search(source, found, std::regex(R"(project\(pdxdecl\s+VERSION\s+([0-9.]+))")));
  EXPECT_EQ(VersionLine(), "pdxdecl " + found[1].str() + "\n");
}

}  // namespace
