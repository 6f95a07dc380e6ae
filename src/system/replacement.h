// SPDX-License-Identifier: MIT
// Replacing the declaration file, once for every platform. The old file
// keeps its text until the run has ended well: the new text is written to a
// new file beside it, which takes its place at once by a rename; where no
// file can be made beside it, the new text waits in a temporary file
// elsewhere and is copied over the old file at the end, with the stops that
// would end the run held off, a kill of the run not cutting the copy short
// where the platform allows, and another run that replaces the same file
// kept waiting until the copy is done. A name that is no file yet is written beside as well, or,
// where nothing can be made beside it, under the name itself, and taken
// away again unless the run completes.
//
// Each platform provides the steps (ReplaceSteps, one object per file
// being written); the order of the steps, and what follows a failure of
// each, is written here alone.
#pragma once

#include "system/file_system.h"

// Returned by MakeBeside when the name leads to another file than the old
// one that was opened: no file is tried beside it.
constexpr int NotBeside = -2;  // no error number, nor DefinitionFileNamed

// The steps of one replacement. Every step returns 0 or the error number.
class ReplaceSteps {
 public:
  virtual ~ReplaceSteps() = default;

  // Where the new text goes. A new file beside the file the name leads to,
  // with the old file's rights where there is one; a temporary file in the
  // folder of temporary files; a new file under the name itself.
  virtual int MakeBeside() = 0;
  virtual int MakeElsewhere() = 0;
  virtual int MakeFresh() = 0;

  // The file beside gets a name of its own and holds all that was written.
  virtual int Name() = 0;
  // It takes the name's place at once, the old file going.
  virtual int RenameOver() = 0;
  // The old file, open for writing, is still the one the name leads to
  // (the rename was refused, but the text can still be copied over it).
  virtual int FindOld() = 0;
  // A new file written under the name itself is kept as it is.
  virtual int Keep() = 0;
  // Closes everything still open; the new file goes unless `keep`. The
  // first error of a close, or 0.
  virtual int Release(bool keep) = 0;

  // The lock that a run holds on the old file while it copies its text
  // over it: `busy` while another run holds it. A file system that keeps
  // no locks gives it at once.
  virtual int TryLock(bool& busy) = 0;
  virtual void Unlock() = 0;
  // A short wait before the lock is tried again; Ctrl-C cuts it short.
  virtual void Pause() = 0;
  // The stops that end a run (and on Windows the console's close) wait
  // from HoldStops to ReleaseStops: no copy is cut short by them.
  virtual void HoldStops() = 0;
  virtual void ReleaseStops() = 0;
  // The sizes of the new text and of the old file.
  virtual int Sizes(long long& next, long long& old) = 0;
  // Takes the room on the disk for `size` bytes of the old file, holes
  // included; the file may grow to `size`, never shrinks. Fails where the
  // file system cannot promise the room.
  virtual int Reserve(long long size) = 0;
  // Sets the old file's end.
  virtual int SetEnd(long long size) = 0;
  // Copies the bytes of the new text from `begin` to `end` over the same
  // bytes of the old file.
  virtual int CopyRange(long long begin, long long end) = 0;
  // The old file, now holding the new text, gets a declaration file's
  // rights (never setuid or setgid).
  virtual void Settle() = 0;

  // Carries out `work` over these steps so that a kill of the run cannot
  // cut it short where the platform allows (on POSIX a child process does
  // it, which the run waits for, and which finishes it when the run is
  // killed, even by SIGKILL): the result of `work`, or the error number of
  // its carrier.
  using Work = int (*)(ReplaceSteps& steps);
  virtual int CarryOut(Work work) = 0;
};

// How the new text reaches the name at the end.
enum class ReplaceWay {
  Rename,    // a file beside the old one, renamed over it
  CopyOver,  // a temporary file elsewhere, copied over the old file
  Fresh,     // a new file written under the name itself
};

// Makes the file the new text is written to; `hasOld` when an old regular
// file of the name is open for writing. On a failure everything is closed
// again and the old file is untouched: the reason is the one the place
// beside the old file gives, where one was tried.
int StartReplacement(ReplaceSteps& steps, bool hasOld, ReplaceWay& way);

// Makes the new text the name's content, and closes everything. A copy
// that waits for another run says so once to `notice` (none: nothing is
// said); Ctrl-C ends the wait, with EINTR, and the old file stays.
int FinishReplacement(ReplaceSteps& steps, ReplaceWay way, ReplaceWaitNotice* notice);

// Gives the new text up after a failure: the old file stays as it was.
void AbandonReplacement(ReplaceSteps& steps);
