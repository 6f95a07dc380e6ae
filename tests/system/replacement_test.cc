// SPDX-License-Identifier: MIT
// The replacement of the declaration file, over steps kept in memory that
// fail one at a time: whichever step fails, and wherever a kill lands
// between two steps, the name holds the whole old text or the whole new
// one, and nothing is left beside it. Only the disk failing while the old
// bytes are overwritten can leave a mix, and the run then fails.
#include "system/replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "system/signals.h"

namespace {

constexpr const char* OldText = "the declarations of the run before\n";

// One file system in memory: the file of the name, with the room on its
// disk byte by byte (a sparse file has bytes without room), and the new
// file the run writes.
struct MemorySteps : ReplaceSteps {
  // The name's file, or none; which of its bytes have room on the disk.
  std::optional<std::string> Target;
  std::vector<bool> Backed;
  long long Room = 1 << 20;  // free bytes on the disk of the name
  // Where files can be made, and whether the rename is refused.
  bool BesideRefused = false;
  bool ElsewhereRefused = false;
  bool RenameRefused = false;

  std::string NewText;       // what the run writes
  bool NewExists = false;    // the new file is on the disk
  bool NewIsTarget = false;  // the new file is the name's own (written in place)
  bool GoesOnKill = false;   // a kill now takes the new file away
  bool OldOpen = false;

  // The `FailAt`-th step that can fail does, with EIO (0: none).
  int FailAt = 0;
  int Steps = 0;
  bool StopsHeld = false;
  // What a kill between two steps would have left, when it was neither
  // the old text nor the new one.
  std::vector<std::string> Faults;
  std::string Old;  // the old text, empty for a new name
  // How often the run said that it waits for another run.
  struct CountingNotice : ReplaceWaitNotice {
    int Times = 0;
    void Waiting() override { ++Times; }
  } Told;

  bool Failed = false;
  bool Fails() {
    bool fails = ++Steps == FailAt;
    Failed = Failed || fails;
    return fails;
  }

  // What the name holds once a kill has landed now.
  std::optional<std::string> AfterKill() const {
    if (NewIsTarget && GoesOnKill) return std::nullopt;
    return Target;
  }
  void CheckKill(const char* step) {
    if (StopsHeld || (Failed && Overwritten)) return;
    std::optional<std::string> left = AfterKill();
    bool whole = left ? (!Old.empty() && *left == Old) || *left == NewText : Old.empty();
    if (!whole) Faults.push_back(std::string("a kill before ") + step + " leaves a mix");
  }
  void Touch(const char* step) {
    if (!StopsHeld) Faults.push_back(std::string(step) + " changes the old file, stops not held");
    if (!Locked) Faults.push_back(std::string(step) + " changes the old file, not locked");
    if (!CarriedOut) {
      Faults.push_back(std::string(step) + " changes the old file where a kill cuts it short");
    }
    if (Target && Old.size() > 0 && Target->compare(0, Old.size(), Old) != 0) Overwritten = true;
  }
  // An old byte has been overwritten: from here, only the disk failing can
  // leave a mix, and the run says so.
  bool Overwritten = false;

  int MakeBeside() override {
    CheckKill("MakeBeside");
    if (Fails()) return EIO;
    if (BesideRefused) return EACCES;
    NewExists = GoesOnKill = true;
    OldOpen = false;  // the platform may close it: the rename needs no handle
    return 0;
  }
  int MakeElsewhere() override {
    CheckKill("MakeElsewhere");
    if (Fails()) return EIO;
    if (ElsewhereRefused) return ENOENT;
    NewExists = GoesOnKill = true;
    return 0;
  }
  int MakeFresh() override {
    CheckKill("MakeFresh");
    if (Fails()) return EIO;
    Target = "";
    NewExists = NewIsTarget = GoesOnKill = true;
    return 0;
  }
  int Name() override {
    CheckKill("Name");
    if (Fails()) return EIO;
    return 0;
  }
  int RenameOver() override {
    CheckKill("RenameOver");
    if (Fails()) return EIO;
    if (RenameRefused) return EACCES;
    Target = NewText;
    Backed.assign(NewText.size(), true);
    NewExists = false;
    return 0;
  }
  int FindOld() override {
    CheckKill("FindOld");
    if (Fails()) return EIO;
    if (!Target || *Target != Old || Old.empty()) return ENOENT;
    OldOpen = true;
    return 0;
  }
  int Keep() override {
    CheckKill("Keep");
    if (Fails()) return EIO;
    GoesOnKill = false;
    return 0;
  }
  int Release(bool keep) override {
    CheckKill("Release");
    bool fails = Fails();
    if (!keep && NewIsTarget) Target.reset();
    NewExists = NewIsTarget && keep;
    GoesOnKill = false;
    OldOpen = false;
    return fails ? EIO : 0;
  }
  // Another run holds the old file's lock for `OtherRunPauses` pauses;
  // Ctrl-C comes in the pause `BreakAtPause` (0: never).
  int OtherRunPauses = 0;
  int BreakAtPause = 0;
  int Pauses = 0;
  bool Locked = false;
  int TryLock(bool& busy) override {
    if (Fails()) return EIO;
    busy = OtherRunPauses > 0;
    Locked = !busy;
    return 0;
  }
  void Unlock() override { Locked = false; }
  void Pause() override {
    --OtherRunPauses;
    if (++Pauses == BreakAtPause) BreakFlag.store(true);
  }
  void HoldStops() override { StopsHeld = true; }
  void ReleaseStops() override {
    StopsHeld = false;
    CheckKill("ReleaseStops");
  }
  int Sizes(long long& next, long long& old) override {
    if (Fails()) return EIO;
    next = static_cast<long long>(NewText.size());
    old = static_cast<long long>(Target->size());
    return 0;
  }
  int Reserve(long long size) override {
    Touch("Reserve");
    if (Fails()) return EIO;
    long long needed = 0;
    for (long long at = 0; at < size; ++at) {
      needed += at >= static_cast<long long>(Backed.size()) || !Backed[at];
    }
    if (needed > Room) return ENOSPC;
    Room -= needed;
    if (size > static_cast<long long>(Target->size())) Target->resize(size, '\0');
    Backed.resize(std::max<std::size_t>(Backed.size(), size), true);
    for (long long at = 0; at < size; ++at) Backed[at] = true;
    return 0;
  }
  int SetEnd(long long size) override {
    Touch("SetEnd");
    if (Fails()) return EIO;
    for (long long at = size; at < static_cast<long long>(Backed.size()); ++at) Room += Backed[at];
    Target->resize(size, '\0');
    Backed.resize(size, false);
    return 0;
  }
  // A byte without room takes one from the disk; with none left, the copy
  // stops there, with what it wrote so far.
  int CopyRange(long long begin, long long end) override {
    Touch("CopyRange");
    if (Fails()) return EIO;
    for (long long at = begin; at < end; ++at) {
      if (at >= static_cast<long long>(Target->size())) {
        Target->resize(at + 1, '\0');
        Backed.resize(at + 1, false);
      }
      if (!Backed[at]) {
        if (Room == 0) return ENOSPC;
        --Room;
        Backed[at] = true;
      }
      (*Target)[at] = NewText[at];
    }
    return 0;
  }
  void Settle() override {}
  // The work carried out where a kill of the run cannot cut it short.
  bool CarriedOut = false;
  int CarryOut(Work work) override {
    CarriedOut = true;
    int error = work(*this);
    CarriedOut = false;
    return error;
  }
};

// Where the old file lies, and what the run writes.
struct Case {
  const char* Name;
  bool HasOld;
  bool BesideRefused;
  bool RenameRefused;
  std::string NewText;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

// The old file, with room for each of its bytes.
void PutOld(MemorySteps& disk, const std::string& text) {
  disk.Old = text;
  disk.Target = text;
  disk.Backed.assign(text.size(), true);
  disk.OldOpen = true;
}

// A whole run on `disk` after its set-up: made, written, finished (or,
// with `abandon`, given up after the writes). The status.
int RunOn(MemorySteps& disk, const std::string& text, bool abandon = false) {
  ReplaceWay way = ReplaceWay::Rename;
  disk.NewText = text;
  int error = StartReplacement(disk, disk.OldOpen, way);
  if (error != 0) return error;
  if (disk.NewIsTarget) disk.Target = text;
  if (abandon) {
    AbandonReplacement(disk);
    return EIO;
  }
  return FinishReplacement(disk, way, &disk.Told);
}

MemorySteps DiskOf(const Case& c) {
  MemorySteps disk;
  if (c.HasOld) PutOld(disk, OldText);
  disk.BesideRefused = c.BesideRefused;
  disk.RenameRefused = c.RenameRefused;
  return disk;
}

const std::string Longer = std::string(OldText) + "and many more declarations of this run\n";
const Case Cases[] = {
    {"RenamedBeside", true, false, false, Longer},
    {"RenameRefusedCopiedOver", true, false, true, Longer},
    {"CopiedOverALongerText", true, true, false, Longer},
    {"CopiedOverAShorterText", true, true, false, "short\n"},
    {"CopiedOverAnEmptyText", true, true, false, ""},
    {"NewNameBeside", false, false, false, Longer},
    {"NewNameInPlace", false, true, false, Longer},
};

class ReplacementWays : public testing::TestWithParam<Case> {};

TEST_P(ReplacementWays, EveryStepFailingInTurnKeepsTheOldTextOrTheWholeNewOne) {
  const Case& c = GetParam();
  MemorySteps clean = DiskOf(c);
  ASSERT_EQ(RunOn(clean, c.NewText), 0);
  EXPECT_EQ(clean.Target, c.NewText);
  EXPECT_TRUE(clean.Faults.empty()) << clean.Faults.front();
  for (int at = 1; at <= clean.Steps; ++at) {
    for (bool abandon : {false, true}) {
      SCOPED_TRACE("step " + std::to_string(at) + (abandon ? ", run given up" : ""));
      MemorySteps disk = DiskOf(c);
      disk.FailAt = at;
      int status = RunOn(disk, c.NewText, abandon);
      std::optional<std::string> old;
      if (c.HasOld) old = OldText;
      bool whole = disk.Target == old || (disk.Target == c.NewText && !abandon);
      EXPECT_TRUE(whole || (disk.Overwritten && status != 0))
          << "the name holds " << (disk.Target ? "\"" + *disk.Target + "\"" : "no file");
      if (status == 0) {
        EXPECT_EQ(disk.Target, c.NewText);
      }
      EXPECT_FALSE(disk.NewExists && !disk.NewIsTarget) << "the new file is left beside";
      for (const std::string& fault : disk.Faults) ADD_FAILURE() << fault;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Each, ReplacementWays, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) {
                           return param.param.Name;
                         });

TEST(Replacement, NoTemporaryFileAnywhereFailsAtOnceWithTheReasonBesideIt) {
  MemorySteps disk;
  PutOld(disk, OldText);
  disk.BesideRefused = disk.ElsewhereRefused = true;
  ReplaceWay way = ReplaceWay::Rename;
  EXPECT_EQ(StartReplacement(disk, true, way), EACCES);
  EXPECT_EQ(disk.Target, OldText);
  EXPECT_FALSE(disk.OldOpen);
}

// The copy meets a full disk: the old file is cut back to what it was.
TEST(Replacement, NoRoomForALongerTextLeavesTheOldFile) {
  MemorySteps disk;
  PutOld(disk, OldText);
  disk.BesideRefused = true;
  disk.Room = 5;
  EXPECT_EQ(RunOn(disk, Longer), ENOSPC);
  EXPECT_EQ(disk.Target, OldText);
  EXPECT_FALSE(disk.NewExists);
}

// A sparse old file, longer than the new text, on a disk without the room
// its holes need: the room for the whole new text is reserved before an
// old byte is overwritten, and the old file stays as it was.
TEST(Replacement, ASparseOldFileWithoutRoomForTheNewTextStaysAsItWas) {
  MemorySteps disk;
  const std::string sparse = OldText + std::string(200, '\0');
  PutOld(disk, sparse);
  for (std::size_t at = std::string(OldText).size(); at < sparse.size(); ++at) {
    disk.Backed[at] = false;
  }
  disk.BesideRefused = true;
  disk.Room = 10;
  EXPECT_EQ(RunOn(disk, Longer), ENOSPC);
  EXPECT_EQ(disk.Target, sparse);
  EXPECT_FALSE(disk.NewExists);
}

// Another run copies its text over the same old file: the run waits for
// it, says so once, and then copies its own whole text.
TEST(Replacement, ACopyWaitsForAnotherRunReplacingTheSameFile) {
  for (bool renameRefused : {false, true}) {
    MemorySteps disk;
    PutOld(disk, OldText);
    disk.BesideRefused = !renameRefused;
    disk.RenameRefused = renameRefused;
    disk.OtherRunPauses = 3;
    EXPECT_EQ(RunOn(disk, Longer), 0);
    EXPECT_EQ(disk.Told.Times, 1);
    EXPECT_EQ(disk.Pauses, 3);
    EXPECT_EQ(disk.Target, Longer);
    for (const std::string& fault : disk.Faults) ADD_FAILURE() << fault;
  }
}

// Ctrl-C while the run waits: the old file stays as it was, and so does
// the other run's lock.
TEST(Replacement, CtrlCEndsTheWaitForAnotherRunAndKeepsTheOldFile) {
  MemorySteps disk;
  PutOld(disk, OldText);
  disk.BesideRefused = true;
  disk.OtherRunPauses = 1000;
  disk.BreakAtPause = 2;
  EXPECT_EQ(RunOn(disk, Longer), EINTR);
  BreakFlag.store(false);
  EXPECT_EQ(disk.Pauses, 2);
  EXPECT_EQ(disk.Told.Times, 1);
  EXPECT_EQ(disk.Target, OldText);
  EXPECT_FALSE(disk.NewExists);
  EXPECT_FALSE(disk.OldOpen);
}

}  // namespace
