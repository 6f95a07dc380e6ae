// SPDX-License-Identifier: MIT
// How long --describe takes for 10,000 table files on disk: the files are
// written to a fresh directory (keyed and unkeyed tables of 7.x and 4.x, 12
// fields), then described three times; each time and the best are printed.
// The aim is less than a second. With DIR the files are written there and
// kept, for a run of the tool itself on them (bench/many_files_benchmark.sh).
//
//   build/bench/pdxdecl_describe_benchmark [COUNT [DIR]]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run/describe_tables.h"
#include "support/table_file_bytes.h"

namespace {

TableFileLayout Layout(int i) {
  using Type = TableFieldType;
  TableFileLayout layout;
  layout.Version = i % 2 == 0 ? 12 : 5;
  layout.Keyed = i % 3 != 0;
  layout.KeyFieldCount = layout.Keyed ? 2 : 0;
  layout.RecordCount = static_cast<std::uint32_t>(i % 50);
  for (int f = 0; f < 12; ++f) {
    std::string name = "Field";
    name += std::to_string(f);
    switch (f % 4) {
      case 0:
        layout.Fields.push_back(LayoutField(name, Type::Number, 8));
        break;
      case 1:
        layout.Fields.push_back(LayoutField(name, Type::Alpha, 40));
        break;
      case 2:
        layout.Fields.push_back(LayoutField(name, Type::Date, 4));
        break;
      default:
        layout.Fields.push_back(LayoutField(name, Type::Currency, 8));
        break;
    }
  }
  return layout;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const bool keep = argc > 2;
  std::filesystem::path dir = keep ? std::filesystem::path(argv[2])
                                   : std::filesystem::temp_directory_path() /
                                         ("pdxdecl_describe_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Arguments names;
  for (int i = 0; i < count; ++i) {
    std::string file = "T";
    file += std::to_string(i);
    file += ".DB";
    names.push_back((dir / file).string());
    std::ofstream(names.back(), std::ios::binary) << TableFileBytes(Layout(i));
  }
  if (keep) {
    std::printf("%d table files written to %s\n", count, dir.c_str());
    return 0;
  }
  double best = 0;
  for (int run = 1; run <= 3; ++run) {
    auto start = std::chrono::steady_clock::now();
    DescribedTables described = DescribeTables(PlatformFileSystem(), names);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (described.Status != 0) {
      std::fputs(described.Errors.c_str(), stderr);
      return 1;
    }
    std::printf("run %d: %d table files described in %.3f s (%zu bytes of definition)\n", run,
                count, took.count(), described.Definition.size());
    if (run == 1 || took.count() < best) best = took.count();
  }
  std::printf("best: %.3f s for %d table files (%.1f us a file)\n", best, count,
              best * 1e6 / count);
  std::filesystem::remove_all(dir);
  return 0;
}
