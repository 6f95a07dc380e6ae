// SPDX-License-Identifier: MIT
// A run that runs out of memory ends as the tool's other faults do: the
// heap-overflow error of the Pascal runtimes on the screen, one line on
// standard error, its status, and the old declaration file as it was.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"
#include "support/runtime_error_line.h"
#include "support/tool_run.h"

namespace {

constexpr const char* Definitions =
    "~NAME CUST Customer master file\r\n~FIELDS\r\nCUSTNO N Customer number\r\n~END\r\n"
    "~NAME ORDERS Orders\r\n~FIELDS\r\nORDERNO N Order number\r\n~END\r\n";

// A file system on which the `At`-th read or write finds no memory left.
class NoMemoryLeft : public MemoryFileSystem {
 public:
  bool OnRead = false;
  int At = 1;
  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    if (OnRead && --At == 0) throw std::bad_alloc();
    return MemoryFileSystem::Read(handle, into, size, got);
  }
  int Write(FileHandle handle, const char* data, std::size_t size) override {
    if (!OnRead && --At == 0) throw std::bad_alloc();
    return MemoryFileSystem::Write(handle, data, size);
  }
};

TEST(OutOfMemory, EndsWithRuntimeError203AndKeepsTheOldFile) {
  for (bool onRead : {true, false}) {
    for (bool quiet : {false, true}) {
      SCOPED_TRACE(std::string(onRead ? "reading" : "writing") + (quiet ? ", quiet" : ""));
      NoMemoryLeft disk;
      disk.OnRead = onRead;
      disk.Files[DefinitionName] = Definitions;
      disk.Files[DeclarationName] = "the declarations of the run before\n";
      RecordingConsole screen;
      StringSink errors;
      RunOptions options;
      options.StandardError = &errors;
      if (quiet) options.QuietLines = &errors;
      int status = RunTool(Arguments{DefinitionName, DeclarationName}, screen, disk, options);
      EXPECT_EQ(status, 203);
      std::string line = "Runtime error 203 at " + SiteText(IoSite::OutOfMemory) + ".";
      if (quiet) {
        EXPECT_EQ(errors.Text, "pdxdecl: out of memory (" + line + ")\n");
      } else {
        EXPECT_EQ(RuntimeErrorFault(PlainText(screen.Raw), 203, {IoSite::OutOfMemory}), "");
        EXPECT_EQ(errors.Text, "pdxdecl: out of memory\n");
      }
      EXPECT_EQ(disk.Files[DeclarationName], "the declarations of the run before\n");
      EXPECT_EQ(disk.Abandoned, 1);
      EXPECT_FALSE(disk.AnyOpen());
    }
  }
}

}  // namespace
