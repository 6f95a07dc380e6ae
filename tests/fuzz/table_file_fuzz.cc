// SPDX-License-Identifier: MIT
// The fuzz target of the reader of table headers: any bytes as the start of
// a table file, with every check of the reader (besides the sanitizers).
//
//   pdxdecl_table_file_fuzz -max_total_time=60 WORK_CORPUS tests/fuzz/table_corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/table_header_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string fault = TableHeaderFault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "pdxdecl_table_file_fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
