// SPDX-License-Identifier: MIT
#include "console/tty_keyboard-posix.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/key_decoder.h"
#include "console/terminal_state-posix.h"
#include "system/fd_io-posix.h"
#include "system/signals.h"

namespace {

int MillisecondsUntil(TtyKeyboard::Clock::time_point until) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(until - TtyKeyboard::Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TtyKeyboard::TtyKeyboard(const char* path) {
  if (path == nullptr) return;
  // Non-blocking: a poll never waits, whatever mode the terminal is in.
  Fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) return;
  termios found;
  if (tcgetattr(Fd, &found) != 0) {
    close(Fd);
    Fd = -1;
    return;
  }
  KeepFoundMode(Fd, found);
  Foreground();
}

TtyKeyboard::~TtyKeyboard() {
  if (Fd < 0) return;
  RestoreFoundMode();
  close(Fd);
}

bool TtyKeyboard::Foreground() {
  if (Fd < 0 || Lent || tcgetpgrp(Fd) != getpgrp()) return false;
  if (ModeChanged()) return true;
  // Taken afresh each time: after Ctrl-Z the user may have changed the
  // mode, and that is the mode to leave behind.
  termios mode;
  if (tcgetattr(Fd, &mode) != 0) return true;
  KeepFoundMode(Fd, mode);
  // Each key at once and not echoed; Enter as CR. ISIG stays, so Ctrl-C and
  // Ctrl-Z still give their signals.
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  mode.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (tcsetattr(Fd, TCSANOW, &mode) == 0) NoteModeChanged(true);
  return true;
}

void TtyKeyboard::ReadWaiting() {
  LastRead = Clock::now();
  // A read from the background would stop the run (SIGTTIN).
  if (!Foreground()) return;
  char chunk[256];
  for (;;) {
    std::size_t got = 0;
    // None waiting, or the terminal is gone.
    if (ReadRetrying(Fd, chunk, sizeof(chunk), got) != 0 || got == 0) return;
    Bytes.append(chunk, got);
    if (got < sizeof(chunk)) return;
  }
}

bool TtyKeyboard::WaitForBytes(int timeoutMs) {
  pollfd waiting{Fd, POLLIN, 0};
  return poll(&waiting, 1, timeoutMs) > 0 && (waiting.revents & POLLIN) != 0;
}

void TtyKeyboard::Decode(bool mayWait) {
  while (!Bytes.empty()) {
    DecodedKey key = DecodeKey(Bytes, false);
    if (key.What == DecodedKey::Incomplete) {
      if (!mayWait) return;
      // A lone Esc, or the start of a key's sequence: the rest of a
      // sequence follows at once, so a short wait tells them apart.
      if (BeforeWait) BeforeWait();
      std::size_t had = Bytes.size();
      auto until = Clock::now() + EscapeWait;
      while (Bytes.size() == had) {
        int left = MillisecondsUntil(until);
        if (left == 0 || !WaitForBytes(left)) break;
        ReadWaiting();
      }
      if (Bytes.size() > had) continue;
      key = DecodeKey(Bytes, true);
    }
    Bytes.erase(0, key.Length);
    if (key.What == DecodedKey::Position) {
      // An answer to a cursor-position query is no key; a late one is dropped.
      HavePosition = true;
      PositionRow = key.Row;
      PositionColumn = key.Column;
      continue;
    }
    Decoded.push_back(key.Code);
  }
}

std::uint16_t TtyKeyboard::ReadKey() {
  if (Decoded.empty() && Bytes.empty()) ReadWaiting();
  Decode(true);
  return TakeKey(Decoded);
}

std::uint16_t TtyKeyboard::WaitKey() {
  if (Fd < 0 || Gone || Lent) return 0;
  for (bool behind = false;;) {
    if (behind && Foreground()) {
      // Brought back (fg): the shell has written on the screen meanwhile.
      BroughtForward = true;
      return 0;
    }
    ReadWaiting();
    Decode(true);
    if (!Decoded.empty()) return TakeKey(Decoded);
    if (BreakRequested()) return 0;
    if (BeforeWait) BeforeWait();
    if (Foreground()) {
      // A signal (Ctrl-C, a window change, fg) ends the wait too.
      pollfd waiting{Fd, POLLIN, 0};
      int ready = poll(&waiting, 1, -1);
      if (ready < 0) return 0;
      if (ready > 0 && (waiting.revents & POLLIN) == 0) {
        Gone = true;
        return 0;
      }
      continue;
    }
    // In the background a job that waits for the keyboard is stopped until
    // it is brought back, as any program that reads the terminal is.
    behind = true;
    char c;
    ssize_t got = read(Fd, &c, 1);
    if (got == 1) {
      Bytes.push_back(c);
    } else if (!Foreground()) {
      // SIGTTIN is ignored (or the group is orphaned): the read failed at
      // once, so wait a little before looking again.
      poll(nullptr, 0, 100);
    }
  }
}

bool TtyKeyboard::EchoesBreak() const {
  termios mode;
  if (Fd < 0 || tcgetattr(Fd, &mode) != 0) return false;
#ifdef ECHOCTL
  constexpr tcflag_t Shown = ISIG | ECHO | ECHOCTL;
  return (mode.c_lflag & Shown) == Shown;
#else
  return false;
#endif
}

void TtyKeyboard::LendTerminal() {
  RestoreFoundMode();
}

bool TtyKeyboard::GiveWayToTypedInput() {
  if (Fd < 0 || !isatty(STDIN_FILENO)) return false;
  // What is typed from now on is the definition; keys already read stay
  // unused, as the rest of a run's keys do.
  RestoreFoundMode(false);
  Lent = true;
  Decoded.clear();
  Bytes.clear();
  return true;
}

bool TtyKeyboard::AwaitPosition(int& row, int& column, std::chrono::milliseconds timeout) {
  if (Fd < 0) return false;
  HavePosition = false;
  auto until = Clock::now() + timeout;
  for (;;) {
    ReadWaiting();
    Decode(false);
    if (HavePosition) {
      row = PositionRow;
      column = PositionColumn;
      return true;
    }
    int left = MillisecondsUntil(until);
    if (left == 0 || !WaitForBytes(left)) return false;
  }
}
