/*
 * Runs the tool on an in-memory disk with one text line and checks its status, its screen and the
 * empty declaration file it leaves.
 */
#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/tool_run.h"

TEST(RunTool, WritesNothingForADefinitionWithoutCommands) {
  MemoryFileSystem disk;
  disk.Files["a.pdf"] = "hello\r\n";
  PlainRun run = RunPlain({"a.pdf", "a.ptd"}, disk);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(disk.Files["a.ptd"], "");
  EXPECT_EQ(run.Screen,
            "\n\nInput  File Path: A.PDF\nOutput File Path: A.PTD\n\n"
            "   1 hello\n\nParadox Table(s) Generation Completed\n\n");
}
