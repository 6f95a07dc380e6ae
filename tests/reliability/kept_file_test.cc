// SPDX-License-Identifier: MIT
// What a run keeps of the old declaration file and of its rights, wherever
// the file lies: in a read-only directory, on a file system without a free
// inode, in a sticky directory, behind a descriptor of the shell, with an
// access list and extended attributes; and what it does with closed
// standard streams. Each case runs the built tool as a user would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/held_definition.h"
#include "support/many_tables.h"
#include "support/process_run.h"
#include "support/shared_scratch.h"

namespace {

// The build checks addresses at run time (g++ and clang++ say so each in their way).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizedBuild = true;
#else
constexpr bool SanitizedBuild = false;
#endif
#else
constexpr bool SanitizedBuild = false;
#endif

constexpr const char* Definitions =
    "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
    "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n";
constexpr const char* OldDeclarations = "PRECIOUS: the declarations of the run before\n";

// TMPDIR for the runs started while it lives.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& dir) {
    const char* found = std::getenv("TMPDIR");
    Had = found != nullptr;
    if (Had) Old = found;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TemporaryDirectory() {
    if (Had) {
      setenv("TMPDIR", Old.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

 private:
  bool Had = false;
  std::string Old;
};

// A read-only directory holding a writable old file: no new file can be
// made beside it. Stopped by a signal at moments spread over the run, it
// leaves the old file or the whole new one, and nothing in TMPDIR. While
// the run reads, its definition is held open (a FIFO): it cannot complete
// before the signal, and keeps the old file. The last runs are stopped as
// soon as the whole definition has been given (in the copy over the old
// file, or before or after it) or once the old file holds the new text.
TEST(KeptFile, ReadOnlyDirectoryStoppedAtAnyMomentKeepsTheOldFileOrTheWholeNewOne) {
  const std::string definition = ManyTables(6000);
  const std::string completed = DeclarationsOf(definition);
  SharedScratch dir;
  dir.Write("in.pdf", definition);
  mkdir((dir / "tmp").c_str(), 0777);
  chmod((dir / "tmp").c_str(), 0777);
  mkdir((dir / "r").c_str(), 0777);
  TemporaryDirectory tmp(dir / "tmp");
  std::vector<std::string> args{"-q", dir / "in.pdf", dir / "r/old.ptd"};
  ChildOptions unprivileged{.WorkDir = "", .Unprivileged = true, .Stderr = -1};
  {
    dir.Write("r/old.ptd", OldDeclarations);
    chmod((dir / "r/old.ptd").c_str(), 0666);
    chmod((dir / "r").c_str(), 0555);
    EXPECT_EQ(WaitChild(StartChild(PDXDECL_BINARY, args, unprivileged)).Status, 0);
    EXPECT_EQ(dir.Read("r/old.ptd"), completed);
  }
  for (const StopPlan& plan : SpreadStops(12, definition.size())) {
    for (int signal : {SIGTERM, SIGINT, SIGQUIT}) {
      chmod((dir / "r").c_str(), 0777);
      dir.Write("r/old.ptd", OldDeclarations);
      chmod((dir / "r").c_str(), 0555);
      HeldDefinition held(dir / "in.pdf");
      pid_t child = StartChild(PDXDECL_BINARY, args, unprivileged);
      SCOPED_TRACE("stop " + std::to_string(static_cast<int>(plan.Moment)) + " after " +
                   std::to_string(plan.Given) + " bytes, signal " + std::to_string(signal));
      EXPECT_TRUE(BringToStop(held, plan, definition, child, dir / "r/old.ptd", completed))
          << "the run ended before the signal";
      kill(child, signal);
      WaitChild(child);
      held.End();
      std::string left = dir.Read("r/old.ptd");
      EXPECT_TRUE(left == OldDeclarations || left == completed)
          << "a mix of " << left.size() << " bytes";
      if (plan.Moment == StopMoment::WhileReading) {
        EXPECT_EQ(left, OldDeclarations) << "replaced by a run stopped while it read";
      } else if (plan.Moment == StopMoment::AfterTheReplacement) {
        EXPECT_EQ(left, completed);
      }
      EXPECT_EQ(DirectoryNames(dir / "tmp"), std::vector<std::string>{});
    }
  }
  chmod((dir / "r").c_str(), 0777);
}

// No temporary file can be made anywhere: the run fails before it reads
// the definition, with the old file untouched.
TEST(KeptFile, NoTemporaryFileAnywhereFailsBeforeReading) {
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  mkdir((dir / "r").c_str(), 0777);
  dir.Write("r/old.ptd", OldDeclarations);
  chmod((dir / "r/old.ptd").c_str(), 0666);
  chmod((dir / "r").c_str(), 0555);
  TemporaryDirectory tmp(dir / "none");
  ChildRun run = RunChild(PDXDECL_BINARY, {dir / "in.pdf", dir / "r/old.ptd"},
                          {.WorkDir = "", .Unprivileged = true});
  chmod((dir / "r").c_str(), 0777);
  EXPECT_EQ(run.Status, 13) << run.Out;
  EXPECT_EQ(run.Out.find("   1 ~NAME"), std::string::npos) << run.Out;
  EXPECT_EQ(dir.Read("r/old.ptd"), OldDeclarations);
}

// A small file system with no free inode: the new text is copied over the
// old file where it fits; where it does not, the old file stays as it was.
TEST(KeptFile, NoFreeInodeCopiesOverTheOldFileOnlyWhenTheNewTextFits) {
  if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file system";
  SharedScratch dir;
  const std::string mounted = dir / "m";
  mkdir(mounted.c_str(), 0777);
  if (mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k,nr_inodes=3") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  std::string random;
  for (int i = 0; i < 20000; ++i) random.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
  struct Case {
    const char* What;
    int Tables;
    int Status;
  };
  for (const Case& c : {Case{"too large", 400, 101}, Case{"fits", 20, 0}}) {
    SCOPED_TRACE(c.What);
    dir.Write("m/old.ptd", random);
    dir.Write("m/x", "");
    dir.Write("in.pdf", ManyTables(c.Tables));
    ChildRun run = RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", dir / "m/old.ptd"});
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(dir.Read("m/old.ptd"), c.Status == 0 ? DeclarationsOf(ManyTables(c.Tables)) : random);
    EXPECT_EQ(DirectoryNames(mounted), (std::vector<std::string>{"old.ptd", "x"}));
  }
  umount(mounted.c_str());
}

// A sticky directory holding another user's writable file: the rename is
// refused at the end, and the new text is copied over the file instead;
// also where the file's rights let no one read it, which the new file,
// read back for the copy, has too.
TEST(KeptFile, StickyDirectoryWithAnotherUsersFileIsWrittenOver) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (mode_t mode : {0666, 0222}) {
    SCOPED_TRACE(mode);
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    mkdir((dir / "s").c_str(), 0777);
    chmod((dir / "s").c_str(), 01777);
    dir.Write("s/old.ptd", OldDeclarations);
    chmod((dir / "s/old.ptd").c_str(), mode);
    ASSERT_EQ(chown((dir / "s/old.ptd").c_str(), 12345, 12345), 0);
    ChildRun run = RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", dir / "s/old.ptd"},
                            {.WorkDir = "", .Unprivileged = true});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(dir.Read("s/old.ptd"), DeclarationsOf(Definitions));
    struct stat info;
    ASSERT_EQ(stat((dir / "s/old.ptd").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(DirectoryNames(dir / "s"), std::vector<std::string>{"old.ptd"});
  }
}

// Where no /proc is mounted, the new file that has no name cannot be linked
// through it: its text gets a file with a name beside the old one all the
// same, with the old file's rights, and nothing is left beside it.
TEST(KeptFile, WithoutProcTheNewTextStillReplacesTheOldFile) {
  if (geteuid() != 0 || access("/usr/bin/unshare", X_OK) != 0) {
    GTEST_SKIP() << "only root hides /proc, in a mount namespace of its own (unshare)";
  }
  if (SanitizedBuild) {
    // The sanitizers read their options and end the run with a leak check
    // through /proc: without it the run fails whatever the tool does.
    GTEST_SKIP() << "a sanitized build needs /proc";
  }
  // A mount namespace of its own cannot be made everywhere root runs (not in
  // a chroot, whose root is no mount of its own): there /proc stays.
  const std::string hideProc = "umount -l /proc && test ! -e /proc/self";
  ChildRun probe = RunChild("/usr/bin/unshare", {"-m", "/bin/sh", "-c", hideProc});
  if (probe.Status != 0) {
    GTEST_SKIP() << "no mount namespace with /proc hidden can be made here: " << probe.Out;
  }
  for (bool hadOld : {true, false}) {
    SCOPED_TRACE(hadOld ? "an old file" : "a new name");
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    if (hadOld) {
      dir.Write("out.ptd", OldDeclarations);
      chmod((dir / "out.ptd").c_str(), 0640);
    }
    ChildRun run =
        RunChild("/usr/bin/unshare", {"-m", "/bin/sh", "-c", hideProc + " && exec \"$0\" \"$@\"",
                                      PDXDECL_BINARY, "-q", dir / "in.pdf", dir / "out.ptd"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(dir.Read("out.ptd"), DeclarationsOf(Definitions));
    struct stat info;
    ASSERT_EQ(stat((dir / "out.ptd").c_str(), &info), 0);
    if (hadOld) {
      EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(DirectoryNames(dir.Path()), (std::vector<std::string>{"in.pdf", "out.ptd"}));
  }
}

// A name of an open descriptor of the shell is written through it, at its
// place: the lines before and after stay.
TEST(KeptFile, ADescriptorNameIsWrittenThroughTheDescriptor) {
  const std::string declarations = DeclarationsOf(Definitions);
  const char* Names[] = {"/dev/stdout.", "/dev/fd/1.", "/proc/self/fd/1."};
  for (const char* name : Names) {
    SCOPED_TRACE(name);
    SharedScratch dir;
    dir.Write("in.pdf", Definitions);
    dir.Write("log", "earlier\n");
    const std::string script =
        "\"$0\" -q \"$1\" \"$2\" >> \"$3\" && (echo before; \"$0\" -q \"$1\" \"$2\"; echo after) "
        "> \"$4\"";
    ChildRun run = RunChild(
        "/bin/sh", {"-c", script, PDXDECL_BINARY, dir / "in.pdf", name, dir / "log", dir / "f"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(dir.Read("log"), "earlier\n" + declarations);
    EXPECT_EQ(dir.Read("f"), "before\n" + declarations + "after\n");
  }
}

// Closed standard streams are not given to the declaration file.
TEST(KeptFile, ClosedStandardStreamsNeverBecomeTheDeclarationFile) {
  const std::string declarations = DeclarationsOf(Definitions);
  const char* Redirections[] = {"\"$0\" \"$1\" \"$2\" <&- >&-", "\"$0\" -q \"$1\" \"$2\" >&- 2>&-",
                                "\"$0\" \"$1\" \"$2\" <&- >&- 2>&-"};
  for (const char* script : Redirections) {
    SCOPED_TRACE(script);
    SharedScratch dir;
    dir.Write("in.pdf", Definitions + std::string("~NAME BAD\r\n~END\r\n"));
    ChildRun run =
        RunChild("/bin/sh", {"-c", script, PDXDECL_BINARY, dir / "in.pdf", dir / "out.ptd"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(dir.Read("out.ptd"), declarations);
  }
}

// The text of `command` run on `path` (getfacl, getfattr), without the
// line that names the file.
std::string Listing(const std::vector<std::string>& command, const std::string& path) {
  std::vector<std::string> args(command.begin() + 1, command.end());
  args.push_back(path);
  std::string text = RunProcess(command[0], args).Out;
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind("# file:", 0) != 0) kept += line + "\n";
    at = end + 1;
  }
  return kept;
}

bool Runs(const std::vector<std::string>& command) {
  std::vector<std::string> args(command.begin() + 1, command.end());
  return RunProcess(command[0], args).Status == 0;
}

const std::vector<std::string> GetAcl{"/usr/bin/getfacl", "-cp"};
const std::vector<std::string> GetAttributes{"/usr/bin/getfattr", "-d", "-m", "-"};

// The replacement keeps the old file's access list and extended
// attributes, and so does not widen the group's rights.
TEST(KeptRights, TheAccessListAndTheExtendedAttributesOfTheOldFileStay) {
  if (access(GetAcl[0].c_str(), X_OK) != 0 || access(GetAttributes[0].c_str(), X_OK) != 0) {
    GTEST_SKIP() << "getfacl or getfattr (the acl and attr packages) missing";
  }
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  dir.Write("out.ptd", OldDeclarations);
  const std::string old = dir / "out.ptd";
  chmod(old.c_str(), 0640);
  if (!Runs({"/usr/bin/setfacl", "-m", "u:12345:rw-,g::r--", old}) ||
      !Runs({"/usr/bin/setfattr", "-n", "user.origin", "-v", "kept", old})) {
    GTEST_SKIP() << "the file system here keeps no access list or attribute";
  }
  std::string acl = Listing(GetAcl, old);
  std::string attributes = Listing(GetAttributes, old);
  ASSERT_NE(acl.find("group::r--"), std::string::npos) << acl;
  EXPECT_EQ(RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", old}).Status, 0);
  EXPECT_EQ(dir.Read("out.ptd"), DeclarationsOf(Definitions));
  EXPECT_EQ(Listing(GetAcl, old), acl);
  EXPECT_EQ(Listing(GetAttributes, old), attributes);
}

// A new file gets what the directory's default access list gives any new
// file, as one that `touch` makes beside it.
TEST(KeptRights, ANewFileGetsTheDefaultAccessListOfItsDirectory) {
  if (access(GetAcl[0].c_str(), X_OK) != 0) GTEST_SKIP() << "getfacl (acl) missing";
  SharedScratch dir;
  dir.Write("in.pdf", Definitions);
  mkdir((dir / "d").c_str(), 0777);
  if (!Runs({"/usr/bin/setfacl", "-d", "-m", "u::rw-,g::rw-,o::r--,u:12345:rw-", dir / "d"})) {
    GTEST_SKIP() << "the file system here keeps no access list";
  }
  ASSERT_TRUE(Runs({"/usr/bin/touch", dir / "d/touched"}));
  EXPECT_EQ(RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", dir / "d/new.ptd"}).Status, 0);
  EXPECT_EQ(Listing(GetAcl, dir / "d/new.ptd"), Listing(GetAcl, dir / "d/touched"));
}

// Whoever replaces a setuid or setgid file, the declarations never carry
// those bits.
TEST(KeptRights, SetuidAndSetgidBitsAreNeverSetOnTheDeclarationFile) {
  for (bool unprivileged : {false, true}) {
    for (bool readOnlyDirectory : {false, true}) {
      SCOPED_TRACE(std::string(unprivileged ? "unprivileged" : "as is") +
                   (readOnlyDirectory ? ", read-only directory" : ""));
      SharedScratch dir;
      dir.Write("in.pdf", Definitions);
      mkdir((dir / "d").c_str(), 0777);
      dir.Write("d/out.ptd", OldDeclarations);
      chmod((dir / "d/out.ptd").c_str(), 06777);
      if (readOnlyDirectory) chmod((dir / "d").c_str(), 0555);
      ChildRun run = RunChild(PDXDECL_BINARY, {"-q", dir / "in.pdf", dir / "d/out.ptd"},
                              {.WorkDir = "", .Unprivileged = unprivileged});
      chmod((dir / "d").c_str(), 0777);
      EXPECT_EQ(run.Status, 0);
      struct stat info;
      ASSERT_EQ(stat((dir / "d/out.ptd").c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0777u);
      EXPECT_EQ(dir.Read("d/out.ptd"), DeclarationsOf(Definitions));
    }
  }
}

}  // namespace
