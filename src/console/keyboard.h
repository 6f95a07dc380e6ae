// SPDX-License-Identifier: MIT
// The keyboard of the run, apart from the screen it echoes on: the plain
// stream and the terminal both take their keys from it.
#pragma once

#include <cstdint>
#include <deque>

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Never waits, but for the few milliseconds that tell a lone Esc from the
  // start of a key's sequence. 0 when no key is waiting; otherwise the key
  // code as ReadKeyCode gives it.
  virtual std::uint16_t PollKey() = 0;
  // Waits for one key. 0 when there is no keyboard or the wait was broken
  // off (Ctrl-C).
  virtual std::uint16_t WaitKey() = 0;
  // Gives the terminal its own mode back for a line typed on standard input
  // (echo and line editing by the terminal); the next key read takes it again.
  virtual void LendTerminal() {}
  // Standard input is read from now on: when it is the keyboard's terminal,
  // the terminal gets its own mode back for good and no key is read again.
  // True when it is: what is read from now on is typed by a person.
  virtual bool GiveWayToTypedInput() { return false; }
};

// The keys a keyboard has decoded and not yet handed on, first in first out.
using DecodedKeys = std::deque<std::uint16_t>;

// Takes the first key waiting in `keys`: 0 when there is none.
inline std::uint16_t TakeKey(DecodedKeys& keys) {
  if (keys.empty()) return 0;
  std::uint16_t key = keys.front();
  keys.pop_front();
  return key;
}
