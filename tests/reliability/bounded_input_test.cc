// SPDX-License-Identifier: MIT
// Whatever the input, the run's memory stays bounded: a definition file of
// a few hundred MB, generated on the fly and piped into the tool (never
// stored), mixing hundreds of thousands of tables, binary data, a line of
// many MB and a last line without a line end, is read to its end with the
// same peak memory as a small file, and gives exactly the declarations its
// valid tables ask for.
//
// PDXDECL_BIG_INPUT_MB sets the size (default 300).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/child_process.h"
#include "support/process_run.h"
#include "support/tool_run.h"

namespace {

// The valid tables are numbered: a name used twice would not be generated.
// The numbers have the same width, so that every block is the first one with
// its name replaced.
constexpr const char* FirstValidName = "BIG000000";
std::string ValidTable(int number) {
  std::string name = std::to_string(number);
  name = "BIG" + std::string(6 - name.size(), '0') + name;
  return "~NAME " + name +
         " Valid table\r\n~INDEX ID\r\n~FIELDS\r\nID N Key\r\nTEXT A 40 Text\r\n~END\r\n";
}
// Each of these ends with diagnostic 11 and writes nothing.
constexpr const char* EmptyTable = "~NAME E\r\n~END\r\n";
constexpr int ValidEvery = 1000;

struct Generated {
  std::uint64_t Size = 0;
  int ValidTables = 0;
};

// Writes the definition file in pieces; `emit` takes each piece.
template <typename Emit>
Generated Generate(std::uint64_t size, Emit emit) {
  Generated made;
  std::string piece;
  auto put = [&](bool last = false) {
    if (piece.size() >= (1u << 20) || (last && !piece.empty())) {
      made.Size += piece.size();
      emit(piece);
      piece.clear();
    }
  };
  // A quarter of tables: nearly all of them faulty, one in a thousand valid.
  for (int t = 0; made.Size + piece.size() < size / 4; ++t) {
    if (t % ValidEvery == 0) {
      piece += ValidTable(made.ValidTables);
      ++made.ValidTables;
    } else {
      piece += EmptyTable;
    }
    put();
  }
  // A quarter of binary data (no Ctrl-Z, which would end the file).
  std::uint64_t state = 88172645463325252u;
  while (made.Size + piece.size() < size / 2) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    char c = static_cast<char>(state >> 56);
    piece += c == 26 ? 'z' : c;
    put();
  }
  piece += "\r\n";
  // A quarter in one line with its line end, the rest in one line without.
  while (made.Size + piece.size() < 3 * size / 4) {
    piece.append(4096, 'L');
    put();
  }
  piece += "\r\n";
  while (made.Size + piece.size() < size) {
    piece.append(4096, 'W');
    put();
  }
  put(true);
  return made;
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

struct BigRun {
  ChildEnd End;
  Generated Input;
  std::uint64_t ScreenBytes = 0;
  std::string ScreenTail;
};

// Runs the tool on a generated definition file of `size` bytes read from a
// pipe, its screen read and counted as it comes.
BigRun RunOnGenerated(std::uint64_t size, const std::string& out) {
  Pipe input, screen;
  pid_t tool = StartChild(
      PDXDECL_BINARY, {"/dev/stdin.", out},
      {.WorkDir = "", .Unprivileged = false, .Stdin = input.Read, .Stdout = screen.Write});
  input.CloseRead();
  screen.CloseWrite();
  pid_t generator = fork();
  if (generator == 0) {
    Generate(size, [&](const std::string& piece) {
      if (!WriteAll(input.Write, piece)) _exit(1);
    });
    _exit(0);
  }
  input.CloseWrite();
  BigRun run;
  run.Input = Generate(size, [](const std::string&) {});
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = read(screen.Read, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.ScreenBytes += static_cast<std::uint64_t>(got);
    run.ScreenTail.append(buffer, static_cast<std::size_t>(got));
    if (run.ScreenTail.size() > (1u << 17)) run.ScreenTail.erase(0, run.ScreenTail.size() - 4096);
  }
  run.End = WaitChild(tool);
  EXPECT_EQ(WaitChild(generator).Status, 0);
  return run;
}

TEST(BoundedInput, AHugeGeneratedInputRunsInTheMemoryOfASmallOne) {
  const char* setting = std::getenv("PDXDECL_BIG_INPUT_MB");
  std::uint64_t megabytes = setting != nullptr ? std::strtoull(setting, nullptr, 10) : 300;
  ScratchDir dir;
  std::string block = RunOnText(ValidTable(0)).Declarations;

  BigRun small = RunOnGenerated(1u << 20, dir.Path() + "/small.ptd");
  BigRun big = RunOnGenerated(megabytes << 20, dir.Path() + "/big.ptd");
  for (const BigRun* run : {&small, &big}) {
    EXPECT_EQ(run->End.Status, 0);
    EXPECT_EQ(run->ScreenTail.substr(run->ScreenTail.size() - 40),
              "\nParadox Table(s) Generation Completed\n\n");
  }
  std::string written = dir.Read("big.ptd");
  EXPECT_EQ(written.size(), block.size() * static_cast<std::size_t>(big.Input.ValidTables));
  bool allBlocks = true;
  int number = 0;
  for (std::size_t at = 0; allBlocks && at < written.size(); at += block.size()) {
    std::string expected = block;
    std::string digits = std::to_string(number++);
    digits = std::string(6 - digits.size(), '0') + digits;
    for (std::size_t k = expected.find(FirstValidName); k != std::string::npos;
         k = expected.find(FirstValidName, k + 1)) {
      expected.replace(k + 3, 6, digits);
    }
    allBlocks = written.compare(at, block.size(), expected) == 0;
  }
  EXPECT_TRUE(allBlocks);
  // Nothing grows with the input: the same peak memory, give or take what
  // the sanitizers' own bookkeeping adds (a few MB; the input is 300).
  EXPECT_LT(big.End.PeakKiB, small.End.PeakKiB + 8192);
  std::printf(
      "bounded input: %llu MB in, %llu MB of screen, %d tables written; "
      "peak memory %ld KiB (small input: %ld KiB)\n",
      static_cast<unsigned long long>(big.Input.Size >> 20),
      static_cast<unsigned long long>(big.ScreenBytes >> 20), big.Input.ValidTables,
      big.End.PeakKiB, small.End.PeakKiB);
}

}  // namespace
