// SPDX-License-Identifier: MIT
// How long finding names in another letter case takes in a large folder: a
// fresh directory holds FILES files (100,000 by default), among them the
// table files t0.db ... of TABLES tables (1,000) and DESCRIBED more (2,000),
// all in small letters. Then, once each, with the times printed:
//   - a check of a definition of TABLES tables against the folder
//     (--check --tables DIR), each table's file named T0.DB and found as t0.db;
//   - --describe of DESCRIBED names written in capitals (D0.DB for d0.db).
//
//   build/bench/pdxdecl_name_lookup_benchmark [FILES [TABLES [DESCRIBED]]]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/quiet_console.h"
#include "run/describe_tables.h"
#include "run/run_driver.h"
#include "support/table_file_bytes.h"

namespace {

std::string OneTable() {
  TableFileLayout layout;
  layout.Fields = {LayoutField("Id", TableFieldType::Number, 8),
                   LayoutField("Name", TableFieldType::Alpha, 20)};
  return TableFileBytes(layout);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// PREFIX, the number and SUFFIX: one name of the folder.
std::string Numbered(const char* prefix, int i, const char* suffix) {
  std::string name = prefix;
  name += std::to_string(i);
  name += suffix;
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  int tables = argc > 2 ? std::atoi(argv[2]) : 1000;
  int described = argc > 3 ? std::atoi(argv[3]) : 2000;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pdxdecl_lookup_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "tables");
  std::string table = OneTable();
  std::string definition;
  for (int i = 0; i < tables; ++i) {
    WriteFile(dir / "tables" / Numbered("t", i, ".db"), table);
    definition += Numbered("~NAME T", i, "\r\n~FIELDS\r\nId N\r\nName A 20\r\n~END\r\n");
  }
  Arguments names;
  for (int i = 0; i < described; ++i) {
    WriteFile(dir / "tables" / Numbered("d", i, ".db"), table);
    names.push_back((dir / "tables" / Numbered("D", i, ".DB")).string());
  }
  for (int i = tables + described; i < files; ++i) {
    WriteFile(dir / "tables" / Numbered("other", i, ".txt"), "");
  }
  WriteFile(dir / "tables.pdf", definition);

  auto start = std::chrono::steady_clock::now();
  QuietConsole quiet;
  StringSink lines;
  RunOptions check{&lines, &lines, true, false, true, (dir / "tables").string()};
  int status =
      RunTool(Arguments{(dir / "tables.pdf").string()}, quiet, PlatformFileSystem(), check);
  std::printf("check of %d tables against a folder of %d files: %.3f s (status %d)\n", tables,
              files, Seconds(start), status);
  if (status != 0) std::fputs(lines.Text.substr(0, 2000).c_str(), stderr);

  start = std::chrono::steady_clock::now();
  DescribedTables result = DescribeTables(PlatformFileSystem(), names);
  std::printf("--describe of %d names in another letter case: %.3f s (status %d)\n", described,
              Seconds(start), result.Status);
  if (result.Status != 0) std::fputs(result.Errors.substr(0, 2000).c_str(), stderr);
  std::filesystem::remove_all(dir);
  return status == 0 && result.Status == 0 ? 0 : 1;
}
