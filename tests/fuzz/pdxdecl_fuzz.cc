// SPDX-License-Identifier: MIT
// The fuzz target: the whole tool on an in-memory definition file, with every
// check of a run on any input (besides the sanitizers).
//
//   pdxdecl_fuzz -max_total_time=120 WORK_CORPUS tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/definition_run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string fault =
      DefinitionRunFault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "pdxdecl_fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
