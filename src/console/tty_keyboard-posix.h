// The keyboard of the controlling terminal (/dev/tty), whatever standard
// input and output are: standard input stays free for a definition read
// from it, and Esc also stops a run whose output goes to a pipe.
//
// While the run is in the terminal's foreground process group the terminal
// is put in a mode that hands over each key at once and does not echo it;
// Ctrl-C and Ctrl-Z keep their signals. A run in a background group never
// changes the mode and never reads a key, so it is never stopped for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "console/keyboard.h"

class TtyKeyboard : public Keyboard {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the controlling terminal (or the terminal `path`); without one,
  // or with nullptr, no key is ever waiting.
  explicit TtyKeyboard(const char* path = "/dev/tty");
  // Puts the terminal's mode back.
  ~TtyKeyboard() override;
  TtyKeyboard(const TtyKeyboard&) = delete;
  TtyKeyboard& operator=(const TtyKeyboard&) = delete;

  bool Present() const { return Fd >= 0; }
  // True when the run owns the terminal now; takes the terminal's mode.
  bool Foreground();

  std::uint16_t PollKey() override;
  std::uint16_t WaitKey() override;
  void LendTerminal() override;

  // Waits up to `timeout` for the terminal's answer to a cursor-position
  // query that the caller has just sent. Keys that come first are kept.
  bool AwaitPosition(int& row, int& column, std::chrono::milliseconds timeout);

  // Called before every wait, so that all the screen shows what was written.
  std::function<void()> BeforeWait;

  // The longest time between two reads of the terminal while polling: a key
  // is seen this soon, and polling once per line costs no system call.
  static constexpr auto PollInterval = std::chrono::milliseconds(4);
  // How long a lone Esc waits for the rest of a key's sequence.
  static constexpr auto EscapeWait = std::chrono::milliseconds(25);

 private:
  void ReadWaiting();
  // Waits up to `timeout` (-1: no limit) for bytes; false when none came.
  bool WaitForBytes(int timeoutMs);
  // Decodes the waiting bytes into keys; an unfinished sequence waits for
  // its rest up to EscapeWait.
  void Decode(bool mayWait);
  std::uint16_t TakeKey();

  int Fd = -1;
  std::string Bytes;                  // read, not yet decoded
  std::deque<std::uint16_t> Decoded;  // keys decoded, not yet taken
  bool HavePosition = false;
  int PositionRow = 0;
  int PositionColumn = 0;
  Clock::time_point LastRead;
};
