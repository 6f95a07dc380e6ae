// SPDX-License-Identifier: MIT
#include "system/replacement.h"

#include <algorithm>
#include <cerrno>

#include "system/signals.h"

namespace {

// The copy of the new text over the old file, stops held. The room for the
// whole new text is reserved first, the holes of a sparse old file
// included, and the part beyond the old end is written before any old byte
// is overwritten, which also holds on a file system that only notes a new
// end: where there is no room, the old file is cut back to its old size and
// left as it was. Only a failure of the disk once old bytes are overwritten
// can leave a mix of the two.
int CopyHeld(ReplaceSteps& steps) {
  long long next = 0, old = 0;
  int error = steps.Sizes(next, old);
  if (error != 0) return error;
  error = steps.Reserve(next);
  if (error == 0 && next > old) error = steps.CopyRange(old, next);
  if (error == 0) error = steps.CopyRange(0, std::min(old, next));
  if (error != 0) {
    // Nothing more can be done: where no old byte was written, the old
    // file is whole again.
    if (next > old) steps.SetEnd(old);
    return error;
  }
  if (next < old) error = steps.SetEnd(next);
  if (error == 0) steps.Settle();
  return error;
}

// Waits while another run copies its text over the same old file, and says
// so once; Ctrl-C ends the wait.
int TakeLock(ReplaceSteps& steps, ReplaceWaitNotice* notice) {
  for (bool told = false;; told = true) {
    bool busy = false;
    int error = steps.TryLock(busy);
    if (error != 0 || !busy) return error;
    if (!told && notice != nullptr) notice->Waiting();
    if (BreakRequested()) return EINTR;
    steps.Pause();
    // Ctrl-C in the pause ends the wait, even where the lock is free now.
    if (BreakRequested()) return EINTR;
  }
}

int CopyOver(ReplaceSteps& steps, ReplaceWaitNotice* notice) {
  int error = TakeLock(steps, notice);
  if (error != 0) return error;
  steps.HoldStops();
  // Everything that changes the old file, the reservation (which may set a
  // longer end) included, is carried out where a kill cannot cut it short.
  error = steps.CarryOut(CopyHeld);
  steps.Unlock();
  steps.ReleaseStops();
  return error;
}

// The file beside the old one takes its place. Where the rename is refused
// while the name still leads to the old file (a sticky directory holding
// another user's file, a program holding the old file open on Windows),
// the text is copied over the old file instead.
int FinishBeside(ReplaceSteps& steps, ReplaceWaitNotice* notice) {
  int error = steps.Name();
  bool renamed = false;
  if (error == 0) {
    error = steps.RenameOver();
    renamed = error == 0;
    if (!renamed && steps.FindOld() == 0) error = CopyOver(steps, notice);
  }
  int closed = steps.Release(renamed);
  return error != 0 ? error : closed;
}

}  // namespace

int StartReplacement(ReplaceSteps& steps, bool hasOld, ReplaceWay& way) {
  int beside = steps.MakeBeside();
  way = ReplaceWay::Rename;
  if (beside == 0) return 0;
  // The reason no file can be made there (a missing or read-only folder) is
  // the one creating the file itself gives.
  if (!hasOld) {
    way = ReplaceWay::Fresh;
    return steps.MakeFresh();
  }
  way = ReplaceWay::CopyOver;
  int elsewhere = steps.MakeElsewhere();
  if (elsewhere == 0) return 0;
  // No temporary file anywhere: the run fails now, the old file untouched.
  steps.Release(false);
  return beside != NotBeside ? beside : elsewhere;
}

int FinishReplacement(ReplaceSteps& steps, ReplaceWay way, ReplaceWaitNotice* notice) {
  if (way == ReplaceWay::Rename) return FinishBeside(steps, notice);
  // The data is not forced to the disk first: the declarations are made
  // again from their definition by the next run, and a sync would cost
  // every run a wait on the disk.
  int error = way == ReplaceWay::CopyOver ? CopyOver(steps, notice) : steps.Keep();
  // A temporary file elsewhere goes; a new file under the name stays when
  // the run completed.
  int closed = steps.Release(way == ReplaceWay::Fresh && error == 0);
  return error != 0 ? error : closed;
}

void AbandonReplacement(ReplaceSteps& steps) {
  steps.Release(false);
}
