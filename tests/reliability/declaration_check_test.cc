// SPDX-License-Identifier: MIT
// The Pascal checks of the fuzz target catch each kind of broken block: a
// block of the customer example passes, and each mutation of it is caught.
#include "support/declaration_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tool_run.h"

namespace {

// Runs the tool on a small two-field table and hands the resulting block to DeclarationFault,
// which answers with an empty string for a sound block and with a description for a broken one.
// One test pins what must pass; the other edits one spot of a fresh block per case through Replace
// and looks for the expected words in the answer. The search texts depend on the exact spacing of
// the tool's output.
std::string CustomerBlock() {
  return RunOnText(
             "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno name\r\n~FIELDS\r\n"
             "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n")
      .Declarations;
}

// Changes the first occurrence only. A missing `from` gives back a marker text instead of the
// untouched block, so a stale search text cannot pass for a mutation.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return "replace: no " + from;
  return text.replace(at, from.size(), to);
}

TEST(DeclarationCheck, PassesGeneratedBlocks) {
  EXPECT_EQ(DeclarationFault(CustomerBlock()), "");
  // Both blocks declare the same names, so a repeated name is a fault only within one block.
  EXPECT_EQ(DeclarationFault(CustomerBlock() + CustomerBlock()), "");
  EXPECT_EQ(DeclarationFault(""), "");
  // A NUL written as a character code between two quoted pieces is one string.
  EXPECT_EQ(DeclarationFault(Replace(CustomerBlock(), "'CUSTNO'", "'CUST'#0'NO'")), "");
  EXPECT_EQ(DeclarationFault(Replace(CustomerBlock(), "'CUSTNO'", "''#0#0''")), "");
}

TEST(DeclarationCheck, CatchesEachKindOfBrokenBlock) {
  struct Case {
    // Fault is a fragment of the message. The block has two fields and two key fields, so a count
    // of 3 or 1 disagrees with its arrays of 2. The NUL case passes its length, 9, because a plain
    // literal would end at the NUL.
    std::string From, To, Fault;
  } cases[] = {
      {"{  Customer number }", "{  Customer number ", "comment is not closed"},
      {"{  Customer number }", "{  Customer { number }", "a { inside a comment"},
      {"'CUSTNO'", "'CUST'NO'", "string literal is not closed"},
      {"'CUSTNO'", "'CUSTNO", "string literal is not closed"},
      {"'CUSTNO'", std::string("'CUST\0NO'", 9), "a NUL byte inside a string literal"},
      {"'CUSTNO'", "'CUST'#'NO'", "a # without a character code"},
      {"'CUSTNO'", "'CUST'#0 'NO'", "array elements not separated"},
      {"'N  ' ,", "'N  ' ", "array elements not separated"},
      {"CUSTTblFldCntC  = 2", "CUSTTblFldCntC  = 3", "has 2 elements"},
      {"CUSTTblPkCntC   = 2", "CUSTTblPkCntC   = 1", "has 2 elements"},
      {"(1,2);", "(1,2;", "a ; inside parentheses"},
      {"(1,2);", "(1,2));", "a ) without its ("},
      {"CUSTTblActive", "CUST.TblActive", "character code 46"},
      {"CUSTTblActive", "CUSTTblName", "declared twice"},
      {"CUSTTblActive   : Boolean", "9CUSTTblActive  : Boolean", "a number runs into a name"},
      {"Integer = CUSTTblPkCntC", "Integer = CUSTTblPkCntX", "not a constant of the block"},
      {"{--- End ", "{--- Ende", "no end banner"},
      {"file ---------------------}", "file ----------------------", "banner"},
      {"{ Table Path String      }", "{ Table Path String      } (* x", "(* opens a comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.To);
    std::string broken = Replace(CustomerBlock(), c.From, c.To);
    EXPECT_NE(DeclarationFault(broken).find(c.Fault), std::string::npos)
        << DeclarationFault(broken);
  }
  // The added line is 256 characters long, one more than the 255 the message must mention.
  EXPECT_NE(DeclarationFault(CustomerBlock() + std::string(256, ' ') + "\n").find("255"),
            std::string::npos);
  EXPECT_NE(DeclarationFault("Var\n").find("outside a declaration block"), std::string::npos);
}

}  // namespace
