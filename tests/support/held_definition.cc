// SPDX-License-Identifier: MIT
#include "support/held_definition.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// Whether `child` has ended; it is left to be waited for.
bool Ended(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid != 0;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

HeldDefinition::HeldDefinition(std::string path) : Path(std::move(path)) {
  unlink(Path.c_str());
  if (mkfifo(Path.c_str(), 0666) != 0 || chmod(Path.c_str(), 0666) != 0) {
    throw std::runtime_error("cannot make the FIFO " + Path);
  }
  // Open for reading too, so that the open waits for no reader and the run
  // never sees the definition end while the test holds it. Never read here.
  Fd = open(Path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) throw std::runtime_error("cannot open the FIFO " + Path);
  // One page of room, where the system allows it, so that a piece given is
  // read but for a little when Give returns.
  int room = -1;
#ifdef F_SETPIPE_SZ
  room = fcntl(Fd, F_SETPIPE_SZ, 4096);
  if (room < 0) room = fcntl(Fd, F_GETPIPE_SZ);
#endif
  // Elsewhere a pipe holds at most 64 KiB.
  Capacity = room > 0 ? static_cast<std::size_t>(room) : 65536;
}

HeldDefinition::~HeldDefinition() {
  End();
  unlink(Path.c_str());
}

bool HeldDefinition::Give(std::string_view text, pid_t reader) {
  while (!text.empty()) {
    ssize_t done = write(Fd, text.data(), text.size());
    if (done > 0) {
      text.remove_prefix(static_cast<std::size_t>(done));
      continue;
    }
    if (done < 0 && errno != EAGAIN && errno != EINTR) return false;
    // The FIFO is full: wait for the run to read, or to end.
    if (Ended(reader)) return false;
    pollfd room{Fd, POLLOUT, 0};
    poll(&room, 1, 100);
  }
  return true;
}

void HeldDefinition::End() {
  if (Fd >= 0) close(Fd);
  Fd = -1;
}

std::vector<StopPlan> SpreadStops(int runs, std::size_t size) {
  const int reading = runs - runs / 4;
  std::vector<StopPlan> plans;
  for (int i = 0; i < runs; ++i) {
    if (i < reading) {
      std::size_t part = size * static_cast<std::size_t>(2 * i + 1);
      plans.push_back({StopMoment::WhileReading, part / static_cast<std::size_t>(2 * reading)});
    } else {
      bool end = (i - reading) % 2 == 0;
      plans.push_back({end ? StopMoment::AtTheEnd : StopMoment::AfterTheReplacement, size});
    }
  }
  return plans;
}

bool BringToStop(HeldDefinition& held, const StopPlan& plan, std::string_view definition,
                 pid_t reader, const std::string& target, const std::string& replaced) {
  if (!held.Give(definition.substr(0, plan.Given), reader)) return false;
  if (plan.Moment == StopMoment::WhileReading) return true;
  held.End();
  if (plan.Moment == StopMoment::AtTheEnd) return true;
  // A state waited for, looked at every millisecond.
  for (int i = 0; i < 10000; ++i) {
    if (FileText(target) == replaced) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}
