// SPDX-License-Identifier: MIT
#include "support/many_tables.h"

#include "support/child_process.h"
#include "support/process_run.h"

// Builds definitions of numbered tables, and gets the tool's output for a definition by running
// the built binary in a scratch directory.
std::string ManyTables(int tables) {
  std::string text;
  for (int t = 0; t < tables; ++t) {
    // The number keeps the table names distinct.
    text += "~NAME T" + std::to_string(t) + " Table\r\n~INDEX ID\r\n~FIELDS\r\n";
    text += "ID N Key\r\nCODE A 12 Code\r\nWHEN D\r\nPRICE $ Net price\r\n~END\r\n";
  }
  return text;
}

std::string DeclarationsOf(const std::string& definition) {
  ScratchDir dir;
  dir.Write("in.pdf", definition);
  RunChild(PDXDECL_BINARY, {"-q", dir.Path() + "/in.pdf", dir.Path() + "/out.ptd"});
  return dir.Read("out.ptd");
}
