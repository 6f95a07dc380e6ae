// SPDX-License-Identifier: MIT
// The keyboard of the controlling terminal (/dev/tty), used only while
// standard output is that terminal: a run whose output goes to a file or a
// pipe (a pager above all) leaves the terminal alone. Standard input stays
// free for a definition read from it; one typed at the terminal has the
// terminal's own line mode for good, and no key is read any more.
//
// While the run is in the terminal's foreground process group the terminal
// is put in a mode that hands over each key at once and does not echo it;
// Ctrl-C and Ctrl-Z keep their signals. A run in a background group never
// changes the mode and never reads a key, so it is never stopped for it.
#pragma once

#include <chrono>
#include <cstdint>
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
  // True when the run owns the terminal now and reads keys; takes the
  // terminal's mode.
  bool Foreground();
  // The terminal went away while a key was awaited.
  bool HungUp() const { return Gone; }
  // Keys are no longer read: the definition is typed at the terminal.
  bool GivenWay() const { return Lent; }
  // True when the terminal, in the mode in force, shows a Ctrl-C typed on it
  // as ^C itself: its own line mode, while a definition is typed.
  bool EchoesBreak() const;

  std::uint16_t PollKey() override { return PollKeyAt(Clock::now()); }
  // PollKey at the time `now`, read by the caller for its own use as well.
  std::uint16_t PollKeyAt(Clock::time_point now) {
    // Read the terminal only every few milliseconds: polled once per line,
    // a read each time would cost a system call per line.
    if (Fd < 0 || (Decoded.empty() && Bytes.empty() && now - LastRead < PollInterval)) return 0;
    return ReadKey();
  }
  // Also 0 when a signal broke the wait off (Ctrl-C, a window change, the
  // run going on after Ctrl-Z), and when a wait that began in the background
  // goes on in the foreground.
  std::uint16_t WaitKey() override;
  // True once after a wait for a key that began in the background went on in
  // the foreground (fg): the screen under the run has changed.
  bool BroughtForwardWaiting() const { return BroughtForward; }
  bool TakeBroughtForward() {
    bool forward = BroughtForward;
    BroughtForward = false;
    return forward;
  }
  void LendTerminal() override;
  bool GiveWayToTypedInput() override;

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

  // A key decoded already, without a look at the terminal; 0 when none is.
  bool KeyDecoded() const { return !Decoded.empty(); }
  std::uint16_t TakeDecodedKey() { return TakeKey(Decoded); }

 private:
  // PollKey once the terminal is due to be read, or a key waits.
  std::uint16_t ReadKey();
  void ReadWaiting();
  // Waits up to `timeout` (-1: no limit) for bytes; false when none came.
  bool WaitForBytes(int timeoutMs);
  // Decodes the waiting bytes into keys; an unfinished sequence waits for
  // its rest up to EscapeWait.
  void Decode(bool mayWait);

  int Fd = -1;
  bool Gone = false;
  bool Lent = false;
  bool BroughtForward = false;
  std::string Bytes;    // read, not yet decoded
  DecodedKeys Decoded;  // keys decoded, not yet taken
  bool HavePosition = false;
  int PositionRow = 0;
  int PositionColumn = 0;
  Clock::time_point LastRead;
};
