// SPDX-License-Identifier: MIT
// Micro-benchmarks of the paths every definition line goes through: the word
// splitter, the record reader (in memory, with its screen echo), and the
// generation of one table's declarations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/plain_console.h"
#include "definition_text.h"
#include "generator/declaration_block.h"
#include "reader/field_block.h"
#include "reader/key_resolution.h"
#include "reader/record_reader.h"
#include "reader/table_header.h"
#include "run/run_state.h"
#include "support/memory_file_system.h"
#include "text/word_splitter.h"

namespace {

// A screen and a declaration file that drop what they are given (the file
// counts it), so only the tool's own work is measured.
class NullSink : public ByteSink {
 public:
  void Put(const char*, std::size_t) override {}
  bool GetLine(std::string&) override { return false; }
};

class NullFileSystem : public FileSystem {
 public:
  std::size_t Written = 0;

  int OpenRead(const std::string&, FileHandle&) override { return 2; }
  int Read(FileHandle, char*, std::size_t, std::size_t& got) override {
    got = 0;
    return 0;
  }
  int CloseRead(FileHandle) override { return 0; }
  int Create(const std::string&, FileHandle, FileHandle& handle) override {
    handle = 1;
    return 0;
  }
  int Write(FileHandle, const char*, std::size_t size) override {
    Written += size;
    return 0;
  }
  int CloseWrite(FileHandle) override { return 0; }
  void Abandon(FileHandle) override {}
  bool CanOpen(const std::string&, bool) override { return false; }
};

void SplitFieldLine(benchmark::State& state) {
  const std::string line = "CUSTNAME   A 30     Customer name as written on the invoice";
  WordList words;
  for (auto _ : state) {
    SplitWords(words, line);
    benchmark::DoNotOptimize(words);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(SplitFieldLine);

// Every record of a 1 MB definition file, as the run driver takes them.
void ReadRecords(benchmark::State& state) {
  const std::string text = MakeDefinitionText(1'000'000, 1);
  NullSink sink;
  PlainConsole screen(sink);
  MemoryFileSystem disk;
  disk.Files["defs.pdf"] = text;
  auto reader = std::make_unique<ReaderState>();
  WordList words;
  for (auto _ : state) {
    *reader = ReaderState();
    reader->Report.Screen = &screen;
    OpenDefinitionFile(reader->File, disk, "defs.pdf");
    while (!reader->EofRead && !AtEnd(*reader)) NextRecord(*reader, words, screen);
    CloseDefinitionFile(reader->File);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond);

// One table of `state.range(0)` fields with two keys, read into the store
// once and then generated again and again.
void GenerateOneTable(benchmark::State& state) {
  std::string text = "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX F1 F2\r\n~FIELDS\r\n";
  for (int i = 1; i <= state.range(0); ++i) {
    text += 'F';
    text += std::to_string(i);
    text += i % 2 ? " A 30 Customer name\r\n" : " N Customer number\r\n";
  }
  text += "~END\r\n";
  NullSink sink;
  PlainConsole screen(sink);
  MemoryFileSystem disk;
  disk.Files["defs.pdf"] = text;
  NullFileSystem nowhere;
  auto run = std::make_unique<RunState>(screen);
  OpenDefinitionFile(run->Reader.File, disk, "defs.pdf");
  CreateDeclarationFile(run->Out, nowhere, "decls.ptd", -1);
  NextRecord(run->Reader, run->Words, screen);
  StartTable(*run);
  NextRecord(run->Reader, run->Words, screen);
  run->Table.SaveAll = true;
  NextRecord(run->Reader, run->Words, screen);
  AddIndexRequests(*run);
  NextRecord(run->Reader, run->Words, screen);
  ReadFieldBlock(*run);
  if (run->ErrorCode != NoDiagnostic || run->Table.FieldCount != state.range(0)) {
    state.SkipWithError("the table was not read");
    return;
  }
  // As the driver writes a closed table: its keys resolved, then its block.
  auto generate = [&] {
    ResolveKeys(*run);
    GenerateTable(run->Table, run->Out);
  };
  std::size_t before = nowhere.Written + run->Out.Buffer.Size();
  generate();
  std::size_t bytesPerTable = nowhere.Written + run->Out.Buffer.Size() - before;
  for (auto _ : state) generate();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerTable));
  CloseDeclarationFile(run->Out);
  CloseDefinitionFile(run->Reader.File);
}
BENCHMARK(GenerateOneTable)->Arg(1)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
