#include <gtest/gtest.h>

#include "console/plain_console.h"
#include "run/run_driver.h"
#include "support/memory_file_system.h"

TEST(RunTool, WritesNothingForADefinitionWithoutCommands) {
  MemoryFileSystem disk;
  disk.Files["a.pdf"] = "hello\r\n";
  StringSink sink;
  int status;
  {
    PlainConsole screen(sink);
    status = RunTool({"a.pdf", "a.ptd"}, screen, disk);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(disk.Files["a.ptd"], "");
  EXPECT_EQ(sink.Text,
            "\n\nInput  File Path: A.PDF\nOutput File Path: A.PTD\n\n"
            "   1 hello\n\nParadox Table(s) Generation Completed\n\n");
}
