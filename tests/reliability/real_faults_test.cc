// SPDX-License-Identifier: MIT
// Real file faults, end to end through the built tool: each ends the run
// with the runtime error line of the platform's number, leaves no file
// behind and keeps what was there. Access rights are tested as the
// unprivileged user, since root reads and writes everything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/process_run.h"
#include "support/runtime_error_line.h"
#include "support/shared_scratch.h"

namespace {

// Drives the built tool through real file system states and judges it by exit status, output and
// what is left on disk. The failing cases sit in a table whose setup functions build a scratch
// directory and return the arguments; one loop runs them all and compares file contents read
// before and after the run. The Replacing tests cover runs that succeed, and compare the result
// with the text of one plain run that is kept for the whole process. Each case gets its own
// scratch directory, so only that text is shared.
constexpr const char* Definitions =
    "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
    "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n";
constexpr const char* OldDeclarations = "{ kept from the run before }\n";

// The mask drops the file type but keeps the setuid, setgid and sticky bits: a regular file with
// st_mode 0100640 gives 0640. A failed stat gives 0, which no test here expects.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FaultCase {
  const char* What;
  // Prepares the scratch directory; returns the two file arguments.
  std::function<std::vector<std::string>(const SharedScratch&)> Setup;
  // True in the three cases that rest on permission bits alone, which would not stop root.
  bool Unprivileged;
  // Used twice: as the expected exit status and as the number looked for in the error line.
  int Number;
  std::vector<IoSite> Sites;
  // Compared as a whole list, so the order counts too. Only the top level is listed: "locked"
  // appears, not what lies in it.
  std::vector<std::string> NamesAfter;  // the directory after the run
};

const FaultCase FaultCases[] = {
    {"output on /dev/full through a symbolic link",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       // Opening /dev/full succeeds and only writing to it fails (ENOSPC). With buffered output
       // that can surface at a line or as late as the close, hence the two sites.
       symlink("/dev/full", (dir / "full.ptd").c_str());
       return std::vector<std::string>{dir / "in.pdf", dir / "full.ptd"};
     },
     false,
     101,
     {IoSite::WriteLine, IoSite::CloseDeclaration},
     {"full.ptd", "in.pdf"}},
    {"a missing definition file",
     [](const SharedScratch& dir) {
       return std::vector<std::string>{dir / "none.pdf", dir / "out.ptd"};
     },
     false,
     2,
     {IoSite::OpenDefinition},
     {}},
    {"an unreadable definition file",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       // No one has the read bit, so the open fails with EACCES (13).
       chmod((dir / "in.pdf").c_str(), 0200);
       return std::vector<std::string>{dir / "in.pdf", dir / "out.ptd"};
     },
     true,
     13,
     {IoSite::OpenDefinition},
     {"in.pdf"}},
    {"a directory as the definition file",
     [](const SharedScratch& dir) {
       // On Linux a directory can be opened for reading and only read() fails with EISDIR (21);
       // the error is still expected at the opening of the definition.
       mkdir((dir / "in.pdf").c_str(), 0777);
       return std::vector<std::string>{dir / "in.pdf", dir / "out.ptd"};
     },
     false,
     21,
     {IoSite::OpenDefinition},
     {"in.pdf"}},
    {"a directory as the declaration file",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       mkdir((dir / "out.ptd").c_str(), 0777);
       return std::vector<std::string>{dir / "in.pdf", dir / "out.ptd"};
     },
     false,
     21,
     {IoSite::CreateDeclaration},
     {"in.pdf", "out.ptd"}},
    {"a declaration file in a directory that does not exist",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       // ENOENT (2), as for the missing definition file; only the site tells the two cases apart.
       return std::vector<std::string>{dir / "in.pdf", dir / "none/out.ptd"};
     },
     false,
     2,
     {IoSite::CreateDeclaration},
     {"in.pdf"}},
    {"a read-only declaration file",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       dir.Write("out.ptd", OldDeclarations);
       // A rename asks for write permission on the directory, not on the file it replaces, so the
       // refusal has to come from the file's own rights.
       chmod((dir / "out.ptd").c_str(), 0444);
       return std::vector<std::string>{dir / "in.pdf", dir / "out.ptd"};
     },
     true,
     13,
     {IoSite::CreateDeclaration},
     {"in.pdf", "out.ptd"}},
    {"a new declaration file in a read-only directory",
     [](const SharedScratch& dir) {
       mkdir((dir / "locked").c_str(), 0777);
       dir.Write("in.pdf", Definitions);
       // There is no old file to write over here, so the run has to fail, unlike in
       // WritesInPlaceWhereNoFileCanBeMadeBesideIt.
       chmod((dir / "locked").c_str(), 0555);
       return std::vector<std::string>{dir / "in.pdf", dir / "locked/out.ptd"};
     },
     true,
     13,
     {IoSite::CreateDeclaration},
     {"in.pdf", "locked"}},
    {"the declaration file naming the definition file",
     [](const SharedScratch& dir) {
       dir.Write("in.ptd", Definitions);
       // Nothing in the file's rights forbids this: the 13 has to come from the tool noticing that
       // both arguments are one file.
       return std::vector<std::string>{dir / "in.ptd", dir / "in.ptd"};
     },
     false,
     13,
     {IoSite::CreateDeclaration},
     {"in.ptd"}},
    {"the declaration file reaching the definition file through a link",
     [](const SharedScratch& dir) {
       dir.Write("in.pdf", Definitions);
       // The target is relative to the link's own directory. The two names differ, so comparing
       // the arguments as text would not show that they reach the same file.
       symlink("in.pdf", (dir / "out.ptd").c_str());
       return std::vector<std::string>{dir / "in.pdf", dir / "out.ptd"};
     },
     false,
     13,
     {IoSite::CreateDeclaration},
     {"in.pdf", "out.ptd"}},
};

TEST(RealFaults, EachEndsWithItsRuntimeErrorAndLeavesTheFilesAsTheyWere) {
  for (const FaultCase& fault : FaultCases) {
    SCOPED_TRACE(fault.What);
    SharedScratch dir;
    std::vector<std::string> args = fault.Setup(dir);
    // The definition is called in.ptd in one case and in.pdf in the others, so both names are
    // read.
    std::string input = dir.Read("in.pdf") + dir.Read("in.ptd");
    std::string old = dir.Read("out.ptd");
    ChildRun run =
        RunChild(PDXDECL_BINARY, args, {.WorkDir = "", .Unprivileged = fault.Unprivileged});
    EXPECT_EQ(run.Status, fault.Number);
    EXPECT_EQ(RuntimeErrorFault(run.Out, fault.Number, fault.Sites), "") << run.Out;
    EXPECT_EQ(DirectoryNames(dir.Path()), fault.NamesAfter);
    EXPECT_EQ(dir.Read("in.pdf") + dir.Read("in.ptd"), input);
    EXPECT_EQ(dir.Read("out.ptd"), old);
  }
}

// What a completed run on `Definitions` writes; the first run makes it.
std::string NewDeclarations() {
  // Made in a directory of its own without an old file, so the caller's directory listing is not
  // disturbed.
  static std::string text = [] {
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "out.ptd"});
    return dir.Read("out.ptd");
  }();
  return text;
}

TEST(Replacing, KeepsThePermissionBitsOfTheOldFile) {
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  dir.Write("out.ptd", OldDeclarations);
  // Under the common umask 022 a newly made file would get 0644, so 0640 shows that the bits were
  // carried over.
  chmod((dir / "out.ptd").c_str(), 0640);
  ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "out.ptd"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(ModeOf(dir / "out.ptd"), 0640u);
  EXPECT_EQ(dir.Read("out.ptd"), NewDeclarations());
  EXPECT_EQ(DirectoryNames(dir.Path()), (std::vector<std::string>{"in.pdf", "out.ptd"}));
}

TEST(Replacing, KeepsTheOwnerWhenRootReplacesSomeoneElsesFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  dir.Write("out.ptd", OldDeclarations);
  // A file that root creates belongs to root, so a replacement keeps 65534 only if the owner is
  // handed on.
  ASSERT_EQ(chown((dir / "out.ptd").c_str(), 65534, 65534), 0);
  EXPECT_EQ(RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "out.ptd"}).Status, 0);
  struct stat info;
  ASSERT_EQ(stat((dir / "out.ptd").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST(Replacing, FollowsASymbolicLinkAndReplacesItsTarget) {
  for (bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "the target exists" : "the link dangles");
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    mkdir((dir / "real").c_str(), 0777);
    // Without the target the directory "real" still exists, so the run can create the file the
    // link points to.
    if (targetExists) dir.Write("real/out.ptd", OldDeclarations);
    symlink("real/out.ptd", (dir / "link.ptd").c_str());
    ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "link.ptd"});
    EXPECT_EQ(run.Status, 0);
    struct stat info;
    // lstat looks at the link itself; a rename onto the link's name would have left a regular file
    // there.
    ASSERT_EQ(lstat((dir / "link.ptd").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(dir.Read("real/out.ptd"), NewDeclarations());
    EXPECT_EQ(DirectoryNames(dir / "real"), std::vector<std::string>{"out.ptd"});
  }
}

TEST(Replacing, WritesInPlaceWhereNoFileCanBeMadeBesideIt) {
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  mkdir((dir / "locked").c_str(), 0777);
  dir.Write("locked/out.ptd", OldDeclarations);
  chmod((dir / "locked/out.ptd").c_str(), 0666);
  // Comes after the file is in place, since 0555 forbids making or renaming entries. The file's
  // own 0666 still lets the unprivileged run write into it.
  chmod((dir / "locked").c_str(), 0555);
  ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "locked/out.ptd"},
                          {.WorkDir = "", .Unprivileged = true});
  EXPECT_EQ(run.Status, 0) << run.Out;
  EXPECT_EQ(dir.Read("locked/out.ptd"), NewDeclarations());
  EXPECT_EQ(DirectoryNames(dir / "locked"), std::vector<std::string>{"out.ptd"});
}

TEST(Replacing, WritesAFileThatIsNoRegularFileDirectly) {
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  // Standard output is a pipe here: the declarations join the screen stream.
  // The trailing full stop keeps the default extension off the device names.
  ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", "/dev/stdout."});
  EXPECT_EQ(run.Status, 0);
  // Searched for, not compared, because the same pipe also carries the screen output.
  EXPECT_NE(run.Out.find(NewDeclarations()), std::string::npos);
  EXPECT_EQ(RunChild(PDXDECL_BINARY, {dir / "in.pdf", "/dev/null."}).Status, 0);
  EXPECT_EQ(DirectoryNames(dir.Path()), std::vector<std::string>{"in.pdf"});
}

}  // namespace
