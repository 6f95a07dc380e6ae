// SPDX-License-Identifier: MIT
// A definition that a test gives a run of the built tool piece by piece,
// through a FIFO that the test holds open: the run meets the definition's
// end only when the test ends it, so a signal sent before that lands while
// the run is still reading, however fast or busy the machine.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class HeldDefinition {
 public:
  // Makes the FIFO `path` (in place of any file of that name), open to
  // every user, as the run may be another user's, and holds it open.
  explicit HeldDefinition(std::string path);
  ~HeldDefinition();
  HeldDefinition(const HeldDefinition&) = delete;
  HeldDefinition& operator=(const HeldDefinition&) = delete;

  // Writes `text` for the run `reader`. Returns once the run has read all of
  // it but at most Holds() bytes, or false when the run has ended first.
  bool Give(std::string_view text, pid_t reader);
  // Ends the definition: the run meets its end after what it was given.
  void End();
  // The most the FIFO holds that the run has not read.
  std::size_t Holds() const { return Capacity; }

 private:
  std::string Path;
  int Fd = -1;
  std::size_t Capacity = 0;
};

// The moments at which a test stops a run.
enum class StopMoment {
  WhileReading,         // the definition given in part and held open
  AtTheEnd,             // as soon as the whole definition has been given
  AfterTheReplacement,  // once the declaration file holds the new text
};

struct StopPlan {
  StopMoment Moment = StopMoment::WhileReading;
  std::size_t Given = 0;  // the bytes of the definition given before the stop
};

// Stops for `runs` runs of a definition of `size` bytes, spread over the
// whole run: three in four while it reads, each after a larger part, then
// at the end and after the replacement in turn.
std::vector<StopPlan> SpreadStops(int runs, std::size_t size);

// Brings the run `reader` to the moment of `plan`: gives it its part of
// `definition`, ends the definition for a stop at its end or after it, and
// for a stop after the replacement waits (ten seconds at most) for the file
// `target` to hold `replaced`. False when the run ended first, or the file
// never held it.
bool BringToStop(HeldDefinition& held, const StopPlan& plan, std::string_view definition,
                 pid_t reader, const std::string& target, const std::string& replaced);
