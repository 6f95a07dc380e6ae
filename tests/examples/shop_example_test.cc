// The shipped example: the tool, run on examples/shop.pdf, writes exactly
// examples/shop.ptd and reports the one faulty table of the example.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/process_run.h"
#include "support/run_directory.h"

namespace {

std::string ExampleFile(const std::string& name) {
  std::ifstream in(std::string(PDXDECL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShopExample, ReproducesTheShippedDeclarations) {
  const std::string definitions = ExampleFile("shop.pdf");
  const std::string declarations = ExampleFile("shop.ptd");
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
