// SPDX-License-Identifier: MIT
// Every input of the fuzz corpus, findings included, passes the run checks
// of the fuzz target: a finding once fixed stays fixed.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/definition_run_check.h"
#include "support/file_text.h"
#include "support/table_header_check.h"

TEST(FuzzCorpus, EveryInputPassesTheRunChecks) {
  std::filesystem::path corpus = std::filesystem::path(PDXDECL_SOURCE_DIR) / "tests/fuzz/corpus";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    EXPECT_EQ(DefinitionRunFault(FileText(entry.path())), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus is empty";
}

// The same for the corpus of the table header fuzz target.
TEST(FuzzCorpus, EveryTableInputPassesTheReaderChecks) {
  std::filesystem::path corpus =
      std::filesystem::path(PDXDECL_SOURCE_DIR) / "tests/fuzz/table_corpus";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    EXPECT_EQ(TableHeaderFault(FileText(entry.path())), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus is empty";
}
