// SPDX-License-Identifier: MIT
// Golden cases: every folder below tests/cases holds a definition file
// (input.pdf), the declaration file the tool must write for it
// (expected.ptd) and the plain screen stream it must show (expected.screen),
// plus expected.status where the run does not end with 0, and expected.quiet
// where the lines of a quiet run are the point: then the input is also run
// with -q --paradox, whose standard error must be that file, and whose
// declaration file and status are the same as without. The built tool is
// run on a copy of the input in a fresh directory, and both outputs are
// compared byte for byte, after the run directory's path in the file
// dialogue has been replaced by "@WORKDIR@". Adding a case is adding a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/file_text.h"
#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

namespace fs = std::filesystem;

fs::path CasesDir() {
  return fs::path(PDXDECL_SOURCE_DIR) / "tests" / "cases";
}

// The cases whose folder holds `file`: every case has its input.pdf, some
// an expected.quiet as well.
std::vector<std::string> CaseNames(const char* file) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CasesDir())) {
    if (entry.is_directory() && fs::exists(entry.path() / "input.pdf") &&
        fs::exists(entry.path() / file)) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Shows a byte so that control characters and bytes above 127 stay readable.
std::string Visible(const std::string& line) {
  std::string shown;
  for (unsigned char c : line) {
    if (c >= 32 && c < 127) {
      shown += static_cast<char>(c);
    } else {
      static const char Hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += Hex[c >> 4];
      shown += Hex[c & 15];
    }
  }
  return shown;
}

// Empty when the texts are equal; otherwise the first line where they part.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::istringstream want(expected), got(actual);
  std::string a, b;
  for (int line = 1;; ++line) {
    bool moreWant = static_cast<bool>(std::getline(want, a));
    bool moreGot = static_cast<bool>(std::getline(got, b));
    if (!moreWant && !moreGot) break;
    if (moreWant && moreGot && a == b) continue;
    std::ostringstream report;
    report << "line " << line << "\n  expected: ";
    if (moreWant) {
      report << '[' << Visible(a) << ']';
    } else {
      report << "(end)";
    }
    report << "\n  actual:   ";
    if (moreGot) {
      report << '[' << Visible(b) << ']';
    } else {
      report << "(end)";
    }
    return report.str();
  }
  return "the texts differ only in their last line end";
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, WritesTheExpectedDeclarationsAndScreen) {
  const fs::path dir = CasesDir() / GetParam();
  ASSERT_TRUE(fs::exists(dir / "expected.ptd")) << dir;
  ASSERT_TRUE(fs::exists(dir / "expected.screen")) << dir;
  int expectedStatus = 0;
  if (fs::exists(dir / "expected.status")) {
    std::istringstream(FileText(dir / "expected.status")) >> expectedStatus;
  }

  RunDirectory work;
  work.Write("input.pdf", FileText(dir / "input.pdf"));
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"input.pdf", "output.ptd"}, work.Path());

  EXPECT_EQ(run.Status, expectedStatus);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(FirstDifference(FileText(dir / "expected.screen"), work.WithWorkDir(run.Out)), "")
      << "screen";
  EXPECT_EQ(FirstDifference(FileText(dir / "expected.ptd"), work.Read("output.ptd")), "")
      << "declaration file";
  // The definition file is only read, and the run leaves no other file behind.
  EXPECT_EQ(work.Read("input.pdf"), FileText(dir / "input.pdf"));
  const std::vector<std::string> made = {"input.pdf", "output.ptd"};
  EXPECT_EQ(DirectoryNames(work.Path()),
            expectedStatus == 0 ? made : std::vector<std::string>{"input.pdf"});
}

// The cases that also give the lines of a quiet run with --paradox.
class GoldenQuietCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenQuietCase, WritesTheExpectedQuietLines) {
  const fs::path dir = CasesDir() / GetParam();
  int expectedStatus = 0;
  if (fs::exists(dir / "expected.status")) {
    std::istringstream(FileText(dir / "expected.status")) >> expectedStatus;
  }
  RunDirectory work;
  work.Write("input.pdf", FileText(dir / "input.pdf"));
  ProcessRun run =
      RunProcess(PDXDECL_BINARY, {"-q", "--paradox", "input.pdf", "output.ptd"}, work.Path());
  EXPECT_EQ(run.Status, expectedStatus);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(FirstDifference(FileText(dir / "expected.quiet"), run.Err), "") << "standard error";
  if (expectedStatus == 0) {
    EXPECT_EQ(FirstDifference(FileText(dir / "expected.ptd"), work.Read("output.ptd")), "")
        << "declaration file";
  }
}

std::string CaseName(const testing::TestParamInfo<std::string>& test) {
  return test.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(CaseNames("input.pdf")), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, GoldenQuietCase, testing::ValuesIn(CaseNames("expected.quiet")),
                         CaseName);

}  // namespace
