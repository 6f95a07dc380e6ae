// SPDX-License-Identifier: MIT
// The shipped example: the tool, run on examples/shop.pdf, writes exactly
// examples/shop.ptd and reports the one faulty table of the example.
#include <gtest/gtest.h>

#include <string>

#include "support/file_text.h"
#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

TEST(ShopExample, ReproducesTheShippedDeclarations) {
  const std::string definitions = SourceText("examples/shop.pdf");
  const std::string declarations = SourceText("examples/shop.ptd");
  ASSERT_FALSE(definitions.empty());
  ASSERT_FALSE(declarations.empty());

  RunDirectory work;
  work.Write("shop.pdf", definitions);
  ProcessRun run = RunProcess(PDXDECL_BINARY, {"shop.pdf", "shop.ptd"}, work.Path());

  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(work.Read("shop.ptd"), declarations);
  // Five tables are declared; the sixth, Tax, is reported and skipped.
  EXPECT_NE(run.Out.find("*** Processing Field Rate: Invalid type code ***\n"), std::string::npos);
  EXPECT_NE(run.Out.find("Processing for Tax Terminated\n"), std::string::npos);
  EXPECT_EQ(declarations.find("TaxTbl"), std::string::npos);
  const std::string completed = "\nParadox Table(s) Generation Completed\n\n";
  ASSERT_GE(run.Out.size(), completed.size());
  EXPECT_EQ(run.Out.substr(run.Out.size() - completed.size()), completed);
}

}  // namespace
