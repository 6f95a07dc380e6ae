// SPDX-License-Identifier: MIT
// Prints how many bytes wait unread in the input queue of a terminal: the
// terminal tests see by it that the keys sent to a window have come, and
// that the program in the window has taken them.
//
//   keys_waiting /dev/pts/N
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keys_waiting TERMINAL\n");
    return 2;
  }
  // Opened to ask only: never the controlling terminal, never waited on.
  int fd = open(argv[1], O_RDONLY | O_NOCTTY | O_NONBLOCK);
  int waiting = 0;
  if (fd < 0 || ioctl(fd, FIONREAD, &waiting) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  close(fd);
  std::printf("%d\n", waiting);
  return 0;
}
