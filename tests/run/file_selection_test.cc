// SPDX-License-Identifier: MIT
// Choosing the two run files: names from the command line or typed at the
// prompt, their full paths in capitals, the host names that are opened, the
// statuses, and what the dialogue writes on the plain stream.
#include "run/file_selection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/plain_console.h"
#include "run/name_lookup.h"
#include "support/child_process.h"
#include "support/memory_file_system.h"
#include "support/run_directory.h"
#include "support/tool_run.h"

namespace {

// The tests choose the two run files from arguments and typed answers, then compare the names,
// host names, message names, statuses and screen text with tables of expected values. Most go
// through Select, which feeds the typed text to a console in memory and hands back both the choice
// and the screen. The disk behind it is either a real temporary directory, seen through
// InDirectory from a current directory of the case's choice, or a MemoryFileSystem, which can also
// have drive letters. Files must be made before Select runs, since the letter case and the
// statuses come from what is on the disk. The last two tests run the built tool as a child process
// in such a temporary directory.
constexpr const char* Definitions =
    "~NAME CUST Customer master file\r\n~SAVEALL\r\n~INDEX custno\r\n~FIELDS\r\n"
    "CUSTNO N Customer number\r\nNAME A 30 Customer name\r\n~END\r\n";

// A run directory that anyone may enter and write, for the runs as the
// unprivileged user. Its own path holds only characters that names may hold,
// so only what a case puts below it decides the statuses.
class TempRoot : public RunDirectory {
 public:
  // chmod sets the mode exactly, whereas a mode given when a directory is created is cut by the
  // umask.
  TempRoot() { chmod(Path().c_str(), 0777); }

  // The parts are joined as plain text and nothing is normalised, so an empty `name` gives the
  // root with a slash at its end. The rows with an empty WorkDir use that as their current
  // directory.
  std::string operator/(const std::string& name) const { return Path() + "/" + name; }

  // Makes `name` below the root with its directories: a directory when it
  // ends with "/", else a file holding `text`.
  void Make(const std::string& name, const std::string& text = Definitions) const {
    // The operator above makes the text, which then becomes a path. A "/" at the end of `name`
    // stays in it, and the loop over the parents below has to cope with that.
    std::filesystem::path path = *this / name;
    // back() needs a name that is not empty.
    if (name.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(path.parent_path());
      // Binary mode keeps the "\r\n" line ends as they are written in `text`. The temporary stream
      // is closed at the end of this statement, so the text is on disk before the modes are set.
      std::ofstream(path, std::ios::binary) << text;
    }
    // Climbs from the new entry to just below the root, because a user without privileges needs
    // access to the directories on the way as well as to the file. The loop ends when the path is
    // no longer than the root's: "work/sub/cust.pdf" visits cust.pdf, sub and work. For "work/"
    // the first step only drops the slash, so that directory gets its mode twice, which changes
    // nothing.
    for (auto dir = path; dir.string().size() > Path().size(); dir = dir.parent_path()) {
      // The condition groups as (ends with "/" or not the entry itself), so directories get 0777,
      // which includes the right to enter them, and only a file made here gets 0666.
      chmod(dir.c_str(), name.back() == '/' || dir != path ? 0777 : 0666);
    }
  }

  // `pattern` with each "~" replaced by the root as it is (host) or in capitals.
  std::string Host(const std::string& pattern) const { return Replace(pattern, Path()); }
  // Only the root put in for "~" is turned into capitals; the rest of the pattern must already be
  // written as expected. With a root of /tmp/ab, "~/WORK/CUST.PDF" becomes
  // "/TMP/AB/WORK/CUST.PDF".
  std::string Upper(const std::string& pattern) const {
    return Replace(pattern, std::string(UpperPath(Path()).View()));
  }

 private:
  // `text` is taken by value and changed in place, so the pattern in the case table stays as it
  // was. A pattern without "~", such as "/dev/null" or an empty name, comes back unchanged.
  static std::string Replace(std::string text, const std::string& by) {
    // The search starts again from the front after each replacement, so `by` must not hold a "~"
    // itself, or the loop would never end.
    for (std::size_t at; (at = text.find('~')) != std::string::npos;) text.replace(at, 1, by);
    return text;
  }
};

// The platform's file system seen from a current directory of the test's
// choice, so that cases need not change the process's own.
class InDirectory : public FileSystem {
 public:
  // Nothing checks or creates `dir` here; the test makes it beforehand, through TempRoot, when the
  // case needs files in it.
  explicit InDirectory(std::string dir) : Dir(std::move(dir)) {}

  // Handles come from the platform's file system and go back to it unchanged, so the calls that
  // read, write, close or abandon can pass them straight on.
  int OpenRead(const std::string& name, FileHandle& handle) override {
    return Disk.OpenRead(name, handle);
  }
  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    return Disk.Read(handle, into, size, got);
  }
  int CloseRead(FileHandle handle) override { return Disk.CloseRead(handle); }
  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    return Disk.Create(name, input, handle);
  }
  int Write(FileHandle handle, const char* data, std::size_t size) override {
    return Disk.Write(handle, data, size);
  }
  int CloseWrite(FileHandle handle) override { return Disk.CloseWrite(handle); }
  void Abandon(FileHandle handle) override { Disk.Abandon(handle); }
  bool CanOpen(const std::string& name, bool forWriting) override {
    return Disk.CanOpen(name, forWriting);
  }
  // The one answer that is not the platform's. A relative name given to the other calls would
  // still be resolved from the process's own directory, so the cases hold only when the selection
  // puts this directory in front of a name before it touches the disk.
  std::string CurrentDirectory() override { return Dir; }
  bool Exists(const std::string& name) override { return Disk.Exists(name); }
  bool IsDirectory(const std::string& name) override { return Disk.IsDirectory(name); }
  WriteTarget TargetOf(const std::string& name) override { return Disk.TargetOf(name); }
  bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    return Disk.ListDirectory(dir, names);
  }

 private:
  // A reference to the platform's object, which this class does not own; instances made by
  // different tests may share it.
  FileSystem& Disk = PlatformFileSystem();
  std::string Dir;
};

// What SelectRunFiles chose, and the plain stream it wrote.
struct Selection {
  // Holds for each of the two files the full name in capitals, the host name that is opened, the
  // name for messages and the status.
  RunFiles Files;
  std::string Screen;
};

// Gives SelectRunFiles a console whose input is `typed` and whose output is collected in memory.
// `typed` needs one line for each prompt that the arguments leave open; where it ends early, the
// prompts get empty answers.
Selection Select(FileSystem& disk, const Arguments& args, const std::string& typed) {
  Selection result;
  StringSink sink;
  sink.Input = typed;
  {
    // The inner block ends the console's life before sink.Text is copied, so anything it writes up
    // to its end is part of the result.
    PlainConsole screen(sink);
    SelectRunFiles(result.Files, args, screen, disk);
  }
  result.Screen = sink.Text;
  return result;
}

// One chosen name: "~" stands for the root, in capitals in the name.
struct Chosen {
  // Expanded with TempRoot::Upper, so the part after "~" has to be written in capitals in the
  // tables.
  const char* Name;
  // Expanded with TempRoot::Host and compared exactly, so it carries the letter case found on
  // disk, not the one the user typed.
  const char* Host;
  int Status;
};

// One row is one call of Select on a fresh root. Args and Typed together answer both names: a name
// missing from Args is taken from the next line of Typed.
struct SelectionCase {
  const char* What;
  // Made in this order through TempRoot::Make, with the directories above them; files get the text
  // of Definitions.
  std::vector<std::string> Made;  // below the root; "dir/" makes a directory
  // May be empty, which makes the root itself the current directory.
  const char* WorkDir;            // the current directory below the root
  Arguments Args;                 // "~" stands for the root
  const char* Typed;              // the answers to the prompts
  Chosen In;
  Chosen Out;
};

// An empty answer for the declaration file derives its name from the definition's host name, so
// typing "my-cust" where My-Cust.pdf exists gives My-Cust.ptd. A derived name keeps the status
// EmptyAnswer even when the file is there, while the same name given by the user gets
// OutputExists. The exact letter case wins if it exists; otherwise the first in sorting order is
// taken: for "CUST.pdf" the candidates CUST.PDF, Cust.pdf and cust.PDF sort in that order, so
// CUST.PDF is chosen.
const SelectionCase SelectionCases[] = {
    {"a relative name gets the current directory and the default extension",
     {"work/cust.pdf"},
     "work",
     {"cust"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", EmptyAnswer}},
    {"both names given, the declaration file already there",
     {"work/cust.pdf", "work/cust.ptd"},
     "work",
     {"cust", "cust"},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", OutputExists}},
    {"a new declaration file given",
     {"work/Cust.pdf"},
     "work",
     {"Cust", "New"},
     "",
     {"~/WORK/CUST.PDF", "~/work/Cust.pdf", NameAccepted},
     {"~/WORK/NEW.PTD", "~/work/New.ptd", NameAccepted}},
    {"a name in capitals gets its extension in capitals",
     {"work/CUST.PDF"},
     "work",
     {"CUST"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/CUST.PDF", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/CUST.PTD", EmptyAnswer}},
    {"a name with its own extension keeps it",
     {"work/cust.def"},
     "work",
     {"cust.def"},
     "\n",
     {"~/WORK/CUST.DEF", "~/work/cust.def", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", EmptyAnswer}},
    {"a current directory with a full stop",
     {"v1.0/cust.pdf"},
     "v1.0",
     {"cust"},
     "\n",
     {"~/V1.0/CUST.PDF", "~/v1.0/cust.pdf", NameAccepted},
     {"~/V1.0/CUST.PTD", "~/v1.0/cust.ptd", EmptyAnswer}},
    {"a trailing full stop is an empty extension",
     {"work/cust"},
     "work",
     {"cust."},
     "\n",
     {"~/WORK/CUST", "~/work/cust", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", EmptyAnswer}},
    {"backslashes separate directories",
     {"work/sub/cust.pdf"},
     "work",
     {"sub\\cust", "..\\work\\sub\\out"},
     "",
     {"~/WORK/SUB/CUST.PDF", "~/work/sub/cust.pdf", NameAccepted},
     {"~/WORK/SUB/OUT.PTD", "~/work/sub/out.ptd", NameAccepted}},
    // The characters checked are those the user wrote, not the current
    // directory's that the expansion puts in front.
    {"a hyphen in the current directory: a relative name is accepted",
     {"my-work/cust.pdf"},
     "my-work",
     {"cust"},
     "\n",
     {"~/MY-WORK/CUST.PDF", "~/my-work/cust.pdf", NameAccepted},
     {"~/MY-WORK/CUST.PTD", "~/my-work/cust.ptd", EmptyAnswer}},
    {"a blank in the current directory: a relative name is accepted",
     {"my work/cust.pdf"},
     "my work",
     {"cust", "out"},
     "",
     {"~/MY WORK/CUST.PDF", "~/my work/cust.pdf", NameAccepted},
     {"~/MY WORK/OUT.PTD", "~/my work/out.ptd", NameAccepted}},
    // Only the file's own name is checked: the folders before it are the system's.
    {"a hyphen in a folder the user wrote is not the file's own name",
     {"work/", "my-dir/cust.pdf"},
     "work",
     {"../my-dir/cust"},
     "\n",
     {"~/MY-DIR/CUST.PDF", "~/my-dir/cust.pdf", NameAccepted},
     {"~/MY-DIR/CUST.PTD", "~/my-dir/cust.ptd", EmptyAnswer}},
    // A character outside the set is reported; the name is completed all the same.
    {"a hyphen in the file's own name of an absolute name is reported",
     {"my dir/my-cust.pdf"},
     "",
     {"~/my dir/my-cust"},
     "\n",
     {"~/MY DIR/MY-CUST.PDF", "~/my dir/my-cust.pdf", InvalidCharacter},
     {"~/MY DIR/MY-CUST.PTD", "~/my dir/my-cust.ptd", EmptyAnswer}},
    {"a hyphen in the current directory, an absolute name accepted",
     {"my-work/", "work/cust.pdf"},
     "my-work",
     {"~/work/cust"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", EmptyAnswer}},
    {"a hyphen in a typed name, found in its letter case on disk",
     {"work/My-Cust.pdf"},
     "work",
     {},
     "my-cust\n\n",
     {"~/WORK/MY-CUST.PDF", "~/work/My-Cust.pdf", InvalidCharacter},
     {"~/WORK/MY-CUST.PTD", "~/work/My-Cust.ptd", EmptyAnswer}},
    {"names that differ only in case: the one that sorts first",
     {"work/Cust.pdf", "work/CUST.PDF", "work/cust.PDF"},
     "work",
     {"CUST.pdf"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/CUST.PDF", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/CUST.PTD", EmptyAnswer}},
    {"directories found without regard to case",
     {"Work/Data/Cust.pdf"},
     "",
     {"work/data/cust"},
     "\n",
     {"~/WORK/DATA/CUST.PDF", "~/Work/Data/Cust.pdf", NameAccepted},
     {"~/WORK/DATA/CUST.PTD", "~/Work/Data/Cust.ptd", EmptyAnswer}},
    {"the written case wins where it exists",
     {"work/cust.pdf", "work/CUST.PDF"},
     "work",
     {"cust"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/cust.ptd", EmptyAnswer}},
    {"a derived declaration file found without regard to case is overwritten",
     {"work/cust.pdf", "work/CUST.PTD"},
     "work",
     {"cust"},
     "\n",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/CUST.PTD", EmptyAnswer}},
    {"a given declaration file found without regard to case exists",
     {"work/cust.pdf", "work/CUST.PTD"},
     "work",
     {"cust", "cust"},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/CUST.PTD", "~/work/CUST.PTD", OutputExists}},
    {"a definition file that is not there",
     {"work/"},
     "work",
     {"none"},
     "\n",
     {"~/WORK/NONE.PDF", "~/work/none.pdf", InputNotFound},
     {"~/WORK/NONE.PTD", "~/work/none.ptd", EmptyAnswer}},
    {"a directory is no definition file",
     {"work/sub.pdf/"},
     "work",
     {"sub.pdf"},
     "\n",
     {"~/WORK/SUB.PDF", "~/work/sub.pdf", InputNotFound},
     {"~/WORK/SUB.PTD", "~/work/sub.ptd", EmptyAnswer}},
    {"a declaration name that ends in a separator is a directory",
     {"work/cust.pdf"},
     "work",
     {"cust", "out/"},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/OUT", "~/work/out", OutputIsDirectory}},
    {"the current directory as the declaration file takes no extension",
     {"work/cust.pdf"},
     "work",
     {"cust", "."},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK", "~/work", OutputIsDirectory}},
    {"a directory found after the extension rule",
     {"work/cust.pdf", "work/out.ptd/"},
     "work",
     {"cust", "out"},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"~/WORK/OUT.PTD", "~/work/out.ptd", OutputIsDirectory}},
    {"a device is used and shown as given",
     {"work/cust.pdf"},
     "work",
     {"cust", "/dev/null"},
     "",
     {"~/WORK/CUST.PDF", "~/work/cust.pdf", NameAccepted},
     {"/dev/null", "/dev/null", OutputExists}},
    {"a device as the definition gets no extension",
     {"work/"},
     "work",
     {"/dev/null", "out"},
     "",
     {"/dev/null", "/dev/null", NameAccepted},
     {"~/WORK/OUT.PTD", "~/work/out.ptd", NameAccepted}},
    {"empty answers on both prompts",
     {"work/"},
     "work",
     {},
     "\n\n",
     {"", "", EmptyAnswer},
     {"~/WORK/.PTD", "~/work/.PTD", EmptyAnswer}},
};

// The six values of a row are checked with EXPECT, so one wrong name does not hide the others, and
// the trace names the row that failed.
TEST(SelectRunFiles, ChoosesNamesHostNamesAndStatuses) {
  for (const auto& row : SelectionCases) {
    SCOPED_TRACE(row.What);
    // A new root for each row, so files made for one case cannot be found by the lookup in the
    // next.
    TempRoot root;
    for (const auto& name : row.Made) root.Make(name);
    InDirectory disk(root / row.WorkDir);
    Arguments args;
    // Arguments are expanded with the root in its real letter case, as a user would type them,
    // while the expected names below use capitals.
    for (const auto& arg : row.Args) args.push_back(root.Host(arg));
    Selection chosen = Select(disk, args, row.Typed);
    EXPECT_EQ(chosen.Files.InName.View(), root.Upper(row.In.Name));
    EXPECT_EQ(chosen.Files.InHost.View(), root.Host(row.In.Host));
    EXPECT_EQ(chosen.Files.InStatus, row.In.Status);
    EXPECT_EQ(chosen.Files.OutName.View(), root.Upper(row.Out.Name));
    EXPECT_EQ(chosen.Files.OutHost.View(), root.Host(row.Out.Host));
    EXPECT_EQ(chosen.Files.OutStatus, row.Out.Status);
  }
}

// The names every message gives: the user's own, with the extension and the
// letter case found on disk.
struct MessageCase {
  // A row has no current directory of its own: the test uses "work" throughout, so each row has to
  // make that directory or something in it.
  const char* What;
  std::vector<std::string> Made;
  Arguments Args;  // "~" stands for the root
  const char* Typed;
  // Passed through TempRoot::Host, which leaves names without "~" alone, so a relative name is
  // expected to stay relative.
  const char* In;  // "~" stands for the root
  const char* Out;
};

// The extension that is added follows the letters of the name before it, not those of the old
// extension: cust finds Cust.PDF, and the derived file is Cust.ptd. Backslashes turn into slashes,
// but a path such as "./sub/../out" is not shortened and only gains ".ptd". The streams, devices
// and a directory ending in "/" gain nothing.
const MessageCase MessageCases[] = {
    {"the extension and the letter case on disk",
     {"work/Cust.PDF"},
     {"cust"},
     "\n",
     "Cust.PDF",
     "Cust.ptd"},
    {"a relative path stays relative, with slashes",
     {"work/sub/Cust.pdf"},
     {"sub\\cust", "./sub/../out"},
     "",
     "sub/Cust.pdf",
     "./sub/../out.ptd"},
    {"an absolute path",
     {"work/cust.pdf"},
     {"~/work/cust"},
     "\n",
     "~/work/cust.pdf",
     "~/work/cust.ptd"},
    {"typed with blanks around it",
     {"work/cust.pdf"},
     {},
     "  cust \n  out \n",
     "cust.pdf",
     "out.ptd"},
    {"an odd character", {"work/my-cust.pdf"}, {"my-cust"}, "\n", "my-cust.pdf", "my-cust.ptd"},
    {"the standard streams", {"work/"}, {"-", "-"}, "", "-", "-"},
    {"a device as given", {"work/cust.pdf"}, {"cust", "/dev/null"}, "", "cust.pdf", "/dev/null"},
    {"a directory as written", {"work/cust.pdf"}, {"cust", "out/"}, "", "cust.pdf", "out/"},
};

// Only the message names are compared here; the full names and statuses of similar choices are
// covered by SelectionCases.
TEST(SelectRunFiles, NamesEachFileForMessagesAsTheUserWroteIt) {
  for (const auto& row : MessageCases) {
    SCOPED_TRACE(row.What);
    TempRoot root;
    for (const auto& name : row.Made) root.Make(name);
    InDirectory disk(root / "work");
    Arguments args;
    for (const auto& arg : row.Args) args.push_back(root.Host(arg));
    Selection chosen = Select(disk, args, row.Typed);
    EXPECT_EQ(chosen.Files.InMessage.View(), root.Host(row.In));
    EXPECT_EQ(chosen.Files.OutMessage.View(), root.Host(row.Out));
  }
}

TEST(SelectRunFiles, KeepsAPathLongerThanSeventyNineCharacters) {
  // This text alone has 83 characters, so the limit is passed whatever the length of the temporary
  // root.
  const std::string LongDir =
      "a_directory_name_that_alone_is_longer_than_the_old_limit_of_seventy_nine_characters";
  TempRoot root;
  root.Make("work/" + LongDir + "x/Cust.pdf");
  InDirectory disk(root / "work");
  // The argument ends the directory in "X" where the disk has "x", and writes "cust" for Cust.pdf.
  // Both parts of a long path must therefore be found without regard to case, not merely copied
  // from the argument.
  Selection chosen = Select(disk, {LongDir + "X/cust"}, "\n");
  std::string host = root / ("work/" + LongDir + "x/Cust.pdf");
  // Stops the test if the path is too short to show anything about the old limit.
  ASSERT_GT(host.size(), 79u);
  EXPECT_EQ(chosen.Files.InHost.View(), host);
  EXPECT_EQ(chosen.Files.InName.View(), UpperPath(host).View());
  EXPECT_EQ(chosen.Files.InStatus, NameAccepted);
  // The empty answer derives the declaration file from the host name that was found, so the
  // directory keeps its "x" and the file its capital "C".
  EXPECT_EQ(chosen.Files.OutHost.View(), root / ("work/" + LongDir + "x/Cust.ptd"));
}

// What the dialogue writes on the plain stream, in memory, with the current
// directory /work.
struct DialogueCase {
  const char* What;
  // Full names as the memory file system holds them, in their own letter case. The directories
  // need no entry of their own.
  std::vector<std::string> Files;
  Arguments Args;
  const char* Typed;
  // The whole text of the stream, compared exactly, blanks and empty lines included. What was
  // typed does not appear in it, because the plain stream echoes nothing.
  const char* Screen;
};

// A name with an invalid character is shown between the arrows as a full path before its extension
// is added, and takes the place of both the "Input  File Path" line and the "Not Found" report,
// even though no such file exists in that row. The declaration name is still asked for and derived
// from it. An empty definition name, or "-", leaves nothing to derive from, so an empty second
// answer gives a bare .PTD in the current directory.
const DialogueCase DialogueCases[] = {
    {"both names given and both files there",
     {"/work/cust.pdf", "/work/cust.ptd"},
     {"cust", "cust"},
     "",
     "Input  File Path: /WORK/CUST.PDF\n"
     "Output File Path: /WORK/CUST.PTD\n"
     "\n"},
    {"both names typed",
     {"/work/cust.pdf"},
     {},
     "cust\nout\n",
     "Enter Input  File Path/Name:  \n"
     "Input  File Path: /WORK/CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/OUT.PTD\n"
     "\n"},
    {"a name typed, then an empty line",
     {"/work/cust.pdf"},
     {},
     "cust\n\n",
     "Enter Input  File Path/Name:  \n"
     "Input  File Path: /WORK/CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/CUST.PTD\n"
     "\n"},
    {"an invalid character",
     {},
     {"my-cust"},
     "\n",
     "*** Invalid Character in File Path\\Name ***\n"
     "-->/WORK/MY-CUST,<--\n"
     "\n"
     "Allowable characters are ['a'..'z','A'..'Z''0'..'9','_',':','\\','.''$','!','@','&']\n"
     "\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/MY-CUST.PTD\n"
     "\n"},
    {"a definition file that is not there",
     {},
     {"none", "out"},
     "",
     "Input  File Path: /WORK/NONE.PDF\n"
     "\n"
     "***** Input  File Not Found *****\n"
     "\n"
     "Output File Path: /WORK/OUT.PTD\n"
     "\n"},
    {"'-' for both standard streams",
     {},
     {"-", "-"},
     "",
     "Input  File Path: -\n"
     "Output File Path: -\n"
     "\n"},
    {"'-' typed for the definition: the declaration file as after an empty answer",
     {},
     {},
     "-\n\n",
     "Enter Input  File Path/Name:  \n"
     "Input  File Path: -\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/.PTD\n"
     "\n"},
    {"blanks before and after typed names are dropped",
     {"/work/cust.pdf"},
     {},
     "  cust \n out  \n",
     "Enter Input  File Path/Name:  \n"
     "Input  File Path: /WORK/CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/OUT.PTD\n"
     "\n"},
    {"standard input at its end answers with empty lines",
     {},
     {},
     "",
     "Enter Input  File Path/Name:  \n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: /WORK/.PTD\n"
     "\n"},
};

TEST(SelectRunFiles, WritesTheDialogueOnThePlainStream) {
  for (const auto& row : DialogueCases) {
    SCOPED_TRACE(row.What);
    // A new file system for each row; what one row puts in it does not reach the next.
    MemoryFileSystem disk;
    disk.WorkDir = "/work";
    // The text of the files plays no part in the dialogue; they only have to exist.
    for (const auto& name : row.Files) disk.Files[name] = Definitions;
    EXPECT_EQ(Select(disk, row.Args, row.Typed).Screen, row.Screen);
  }
}

// The same dialogue on a file system with drives, C:\WORK current and D:
// standing in D:\DATA.
const DialogueCase DriveDialogueCases[] = {
    {"both names given and both files there",
     {"C:\\WORK\\cust.pdf", "C:\\WORK\\cust.ptd"},
     {"cust", "cust"},
     "",
     "Input  File Path: C:\\WORK\\CUST.PDF\n"
     "Output File Path: C:\\WORK\\CUST.PTD\n"
     "\n"},
    {"another drive and slashes",
     {"D:\\DATA\\sub\\cust.pdf"},
     {"d:sub/cust"},
     "\n",
     "Input  File Path: D:\\DATA\\SUB\\CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: D:\\DATA\\SUB\\CUST.PTD\n"
     "\n"},
    {"an invalid character",
     {},
     {"my-cust"},
     "\n",
     "*** Invalid Character in File Path\\Name ***\n"
     "-->C:\\WORK\\MY-CUST,<--\n"
     "\n"
     "Allowable characters are ['a'..'z','A'..'Z''0'..'9','_',':','\\','.''$','!','@','&']\n"
     "\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: C:\\WORK\\MY-CUST.PTD\n"
     "\n"},
    {"an empty answer to both prompts",
     {},
     {},
     "\n\n",
     "Enter Input  File Path/Name:  \n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: C:\\WORK\\.PTD\n"
     "\n"},
};

// The screen of a dialogue on a file system with drive letters, current
// directory `workDir` and D:\DATA as the current directory of drive D.
std::string DriveDialogueScreen(const DialogueCase& row, const std::string& workDir) {
  // Nothing here touches the real disk, so names with drives and backslashes can be tested on any
  // platform.
  MemoryFileSystem disk;
  disk.Drives = true;
  disk.WorkDir = workDir;
  // A name with a drive but no separator after it starts from that drive's own directory:
  // "d:sub/cust" becomes D:\DATA\sub\cust.pdf, whatever `workDir` is.
  disk.DriveDirs['D'] = "D:\\DATA";
  for (const auto& name : row.Files) disk.Files[name] = Definitions;
  // Only the text is handed on; the chosen names are dropped with the rest of the Selection.
  return Select(disk, row.Args, row.Typed).Screen;
}

TEST(SelectRunFiles, WritesDriveLettersAndBackslashesOnAFileSystemWithDrives) {
  for (const auto& row : DriveDialogueCases) {
    SCOPED_TRACE(row.What);
    // Drive C is current here, which makes "cust" mean C:\WORK\cust.pdf.
    EXPECT_EQ(DriveDialogueScreen(row, "C:\\WORK"), row.Screen);
  }
}

// Blanks, hyphens and "?" are outside the allowed set, and each row has at least one of them
// somewhere in its full path. Only the second row is reported, because only there does one stand
// in the file's own name. That file does exist, which shows that the report does not depend on
// whether the name can be found.
const DialogueCase DriveCurrentDirectoryCases[] = {
    {"a relative name is accepted and gets its extension",
     {"C:\\MY WORK-1\\cust.pdf"},
     {"cust"},
     "\n",
     "Input  File Path: C:\\MY WORK-1\\CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: C:\\MY WORK-1\\CUST.PTD\n"
     "\n"},
    {"a hyphen the user wrote is refused",
     {"C:\\MY WORK-1\\my-cust.pdf"},
     {"my-cust"},
     "\n",
     "*** Invalid Character in File Path\\Name ***\n"
     "-->C:\\MY WORK-1\\MY-CUST,<--\n"
     "\n"
     "Allowable characters are ['a'..'z','A'..'Z''0'..'9','_',':','\\','.''$','!','@','&']\n"
     "\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: C:\\MY WORK-1\\MY-CUST.PTD\n"
     "\n"},
    {"a folder with a blank and a hyphen the user wrote is not checked",
     {"C:\\MY DEFS-2\\cust.pdf"},
     {"C:\\My Defs-2\\cust"},
     "\n",
     "Input  File Path: C:\\MY DEFS-2\\CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: C:\\MY DEFS-2\\CUST.PTD\n"
     "\n"},
    {"nor the prefix of the system's own names",
     {"\\\\?\\C:\\WORK\\cust.pdf"},
     {"\\\\?\\C:\\WORK\\cust.pdf"},
     "\n",
     "Input  File Path: \\\\?\\C:\\WORK\\CUST.PDF\n"
     "Enter Output File Path/Name:  \n"
     "Output File Path: \\\\?\\C:\\WORK\\CUST.PTD\n"
     "\n"},
};

// With drive letters too, only the file's own name is checked: a current
// directory holding a hyphen and a blank stops no name, nor do the folders
// and the prefix written before the file's own name.
TEST(SelectRunFiles, ChecksTheFilesOwnNameOnAFileSystemWithDrives) {
  for (const auto& row : DriveCurrentDirectoryCases) {
    SCOPED_TRACE(row.What);
    // The current directory itself holds a blank and a hyphen, so a check of the full path instead
    // of the file's own name would report the plain "cust" of the first row.
    EXPECT_EQ(DriveDialogueScreen(row, "C:\\MY WORK-1"), row.Screen);
  }
}

// A drive alone, or with "." or "..", names a directory of that drive: the
// declaration file it names is a directory, and gets no extension.
TEST(SelectRunFiles, TakesADriveAloneForItsCurrentDirectory) {
  // Each pair is the name as written and the directory it must stand for. "C:.." goes up from
  // C:\WORK\SUB to C:\WORK, and "D:.\" loses both the full stop and the separator at its end. A
  // small drive letter comes out as a capital.
  const std::pair<const char*, const char*> cases[] = {
      {"C:", "C:\\WORK\\SUB"}, {"c:.", "C:\\WORK\\SUB"}, {"C:..", "C:\\WORK"},
      {"d:", "D:\\DATA"},      {"D:.\\", "D:\\DATA"},
  };
  for (const auto& [written, directory] : cases) {
    SCOPED_TRACE(written);
    MemoryFileSystem disk;
    disk.Drives = true;
    disk.WorkDir = "C:\\WORK\\SUB";
    disk.DriveDirs['D'] = "D:\\DATA";
    disk.Files["C:\\WORK\\SUB\\cust.pdf"] = Definitions;
    disk.Files["D:\\DATA\\other.pdf"] = Definitions;
    // Both names are arguments, so no prompt is reached and the typed text can be empty.
    RunFiles files = Select(disk, {"cust", written}, "").Files;
    EXPECT_EQ(files.OutName.View(), directory);
    // This status also shows that no ".PTD" was added: with an extension the name would no longer
    // be that of the directory.
    EXPECT_EQ(files.OutStatus, OutputIsDirectory);
  }
}

// A name is taken whole up to the longest the tool holds, typed or given;
// a longer one is refused, never cut to the name of another file. The full
// path counts: a relative name that fits can grow past it.
TEST(SelectRunFiles, TakesANameUpToTheLongestAndRefusesALongerOne) {
  MemoryFileSystem disk;
  disk.WorkDir = "/w";
  const std::string fits(MaxNameLength - 7, 'c');  // "/w/" and ".pdf" make it the longest
  // The file exists under the longest name, so a choice that lost even its last character would
  // end as not found instead of accepted.
  disk.Files["/w/" + fits + ".pdf"] = Definitions;
  const std::string typed304(304, 't');
  disk.Files["/w/" + typed304 + ".pdf"] = Definitions;
  // The first line answers the prompt for the definition; the empty second one leaves the
  // declaration name to be derived.
  RunFiles files = Select(disk, {}, typed304 + "\n\n").Files;
  EXPECT_EQ(files.InHost.View(), "/w/" + typed304 + ".pdf");
  EXPECT_EQ(files.InStatus, NameAccepted);
  files = Select(disk, {}, fits + "\n\n").Files;
  EXPECT_EQ(files.InHost.View(), "/w/" + fits + ".pdf");
  EXPECT_EQ(files.InStatus, NameAccepted);
  // The same length given as an argument. One prompt is left, so one line end is enough.
  EXPECT_EQ(Select(disk, {fits}, "\n").Files.InStatus, NameAccepted);

  struct LongCase {
    const char* What;
    Arguments Args;
    std::string Typed;
    // The expected statuses of the two files. Out is 0 in the rows where the definition name is
    // already too long, since the choice stops there.
    int In;
    int Out;
  };
  // Too long by itself, before a directory or an extension is added.
  const std::string over(MaxNameLength + 1, 'c');
  // The limit applies to the finished path. `fits` plus one letter is MaxNameLength - 6 long;
  // "/w/" brings it to MaxNameLength - 3, still within the limit, and ".pdf" to MaxNameLength + 1,
  // one too many. In the rows about the declaration file the definition is `fits`, which exists on
  // `disk`, so the first status is NameAccepted and the second name is reached.
  const LongCase cases[] = {
      {"a typed answer", {}, over + "\n", NameTooLong, 0},
      {"a typed answer far too long", {}, std::string(9000, 'c') + "\n", NameTooLong, 0},
      {"a definition file name", {over}, "", NameTooLong, 0},
      {"a name whose full path is too long", {fits.substr(1) + "cc"}, "", NameTooLong, 0},
      {"a name too long with its extension", {fits + "c"}, "", NameTooLong, 0},
      {"a declaration file name", {fits, over}, "", NameAccepted, NameTooLong},
      {"a typed declaration file name", {fits}, over + "\n", NameAccepted, NameTooLong},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The rows share one `disk`, which works because choosing names creates and changes no file.
    Selection chosen = Select(disk, c.Args, c.Typed);
    EXPECT_EQ(chosen.Files.InStatus, c.In);
    EXPECT_EQ(chosen.Files.OutStatus, c.Out);
    // No other name is asked for after a definition file name that is too long.
    if (c.In == NameTooLong) {
      // The screen is searched for the second prompt, because a status of 0 alone would not show
      // that no question was asked.
      EXPECT_EQ(chosen.Screen.find("Enter Output"), std::string::npos) << chosen.Screen;
    }
  }
}

TEST(FileExists, TestsReadingForInputAndWritingForOutput) {
  MemoryFileSystem disk;
  disk.Files["/w/locked.pdf"] = Definitions;
  // Reading still succeeds on such a file but opening it for writing does not, so the same name
  // exists as a definition and not as a declaration.
  disk.ReadOnly.insert("/w/locked.pdf");
  EXPECT_TRUE(FileExists(disk, "/w/locked.pdf", FileRole::Definition));
  EXPECT_FALSE(FileExists(disk, "/w/locked.pdf", FileRole::Declaration));
  // The name is taken as the file system has it: the lookup of another
  // letter case is the dialogue's.
  EXPECT_FALSE(FileExists(disk, "/w/LOCKED.PDF", FileRole::Definition));
  EXPECT_FALSE(FileExists(disk, "/w/none.pdf", FileRole::Definition));
  // "/w" is the directory of the file above, and a directory does not count as an existing file.
  EXPECT_FALSE(FileExists(disk, "/w", FileRole::Definition));
  // An empty name is answered with false rather than treated as an error.
  EXPECT_FALSE(FileExists(disk, "", FileRole::Definition));
}

TEST(SelectRunFiles, TakesAReadOnlyDeclarationFileForANewOne) {
  // It cannot be opened for writing, so it does not count as existing; the
  // run's creation of it then fails with the access error.
  MemoryFileSystem disk;
  disk.WorkDir = "/w";
  disk.Files["/w/cust.pdf"] = Definitions;
  disk.Files["/w/cust.ptd"] = "";
  // Read-only as well, to show that the two roles differ: the definition only has to be readable
  // and is accepted as usual.
  disk.ReadOnly.insert("/w/cust.pdf");
  disk.ReadOnly.insert("/w/cust.ptd");
  RunFiles files = Select(disk, {"cust", "cust"}, "").Files;
  EXPECT_EQ(files.InStatus, NameAccepted);
  // Had the file counted as existing, the status would be OutputExists, as for the writable one in
  // SelectionCases.
  EXPECT_EQ(files.OutStatus, NameAccepted);
}

struct RoleCase {
  FileRole Role;
  // Both arguments of a command line, since SelectFile picks the one that belongs to Role itself.
  Arguments Args;
  int Status;
  const char* Screen;
};

// SelectFile is called directly here, for one role at a time, without the other file being chosen
// first.
TEST(SelectFile, TakesTheArgumentLabelAndExtensionOfItsRole) {
  // In each row the argument of the role is "new" and the other is "old", so taking the wrong
  // position would show OLD on the screen. Neither file exists, which is fine for a declaration
  // but gives InputNotFound for a definition.
  const RoleCase cases[] = {
      {FileRole::Declaration, {"old", "new"}, NameAccepted, "Output File Path: /W/NEW.PTD\n"},
      {FileRole::Definition,
       {"new", "old"},
       InputNotFound,
       "Input  File Path: /W/NEW.PDF\n\n***** Input  File Not Found *****\n\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(RoleLabel(row.Role));
    MemoryFileSystem disk;
    disk.WorkDir = "/w";
    StringSink sink;
    // The names start with text in them, as if used before, so a choice that added to the old
    // contents instead of replacing them would show in the path on the screen.
    PathName name("left over"), host("left over"), message("left over");
    std::uint16_t status = 99;
    {
      // As in Select, the console ends before the text is compared.
      PlainConsole screen(sink);
      status = SelectFile(name, host, message, row.Role, row.Args, screen, disk);
    }
    EXPECT_EQ(status, row.Status);
    EXPECT_EQ(sink.Text, row.Screen);
  }
}

// The built tool as a user runs it.

TEST(Pdxdecl, ReadsAReadOnlyDefinitionFile) {
  TempRoot root;
  root.Make("work/cust.pdf");
  // Make gave the file 0666, so this has to come after it.
  chmod((root / "work/cust.pdf").c_str(), 0444);
  ChildOptions options;
  options.WorkDir = root / "work";
  // Root may write to a file whatever its mode, so the read-only mode means something only in a
  // run as an ordinary user. That user also has to enter the directory and create cust.ptd there,
  // which the modes set by TempRoot allow.
  options.Unprivileged = true;
  ChildRun run = RunChild(PDXDECL_BINARY, {"cust"}, options);
  EXPECT_EQ(run.Status, 0) << run.Out;
  // Looks for the report's words separately from the status, so a definition wrongly tested for
  // writing would be seen here.
  EXPECT_EQ(run.Out.find("Not Found"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Input  File Path: " + root.Upper("~/WORK/CUST.PDF") + "\n"),
            std::string::npos)
      << run.Out;
  // The declaration name was derived from the argument, and its content shows that the definition
  // was really read, not just found.
  EXPECT_NE(root.Read("work/cust.ptd").find("CUSTTblName"), std::string::npos);
}

TEST(Pdxdecl, ReadsTheDefinitionFromStandardInputAfterTwoEmptyAnswers) {
  TempRoot root;
  root.Make("work/");
  // The first two line ends answer the prompts, and the definition follows in the same stream. The
  // dialogue must therefore take exactly two lines and leave the rest for the run to read.
  root.Make("answers", std::string("\n\n") + Definitions);
  // O_CLOEXEC keeps this descriptor itself from staying open in a program that is started; a copy
  // made with dup2 for standard input does not carry the flag.
  int answers = open((root / "answers").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(answers, 0);
  ChildOptions options;
  options.WorkDir = root / "work";
  options.Stdin = answers;
  ChildRun run = RunChild(PDXDECL_BINARY, {}, options);
  // The test opened the descriptor and closes it itself, only after the run is over.
  close(answers);
  EXPECT_EQ(run.Status, 0) << run.Out;
  // rfind with position 0 can match only at the very start, so a result of 0 means that the output
  // begins with this text. The definition's first line is numbered 1, which shows that the two
  // answers before it are not counted as lines of the definition.
  EXPECT_EQ(run.Out.rfind("\n\nEnter Input  File Path/Name:  \nEnter Output File Path/Name:  \n"
                          "Output File Path: " +
                              root.Upper("~/WORK/.PTD") + "\n\n   1 ~NAME CUST",
                          0),
            0u)
      << run.Out;
  // With no definition name to build on, the declarations go to a file named just .PTD in the
  // current directory.
  EXPECT_NE(root.Read("work/.PTD").find("CUSTTblName"), std::string::npos);
}

}  // namespace
