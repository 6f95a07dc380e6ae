// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "system/standard_streams.h"

void OpenMissingStandardStreams() {
  // One look at all three: a closed descriptor answers POLLNVAL at once.
  pollfd streams[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  bool looked = poll(streams, 3, 0) >= 0;
  for (int fd = 0; fd <= 2; ++fd) {
    bool present = looked ? (streams[fd].revents & POLLNVAL) == 0 : fcntl(fd, F_GETFD) != -1;
    if (present) continue;
    // The lowest free descriptor is the one just found closed.
    int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}
