// SPDX-License-Identifier: MIT
// The screen and the keyboard of the run. Every screen write of the tool goes
// through a Console, so the run never knows whether it writes to a terminal,
// a pipe or a test's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "console/screen_characters.h"
#include "field_types/limits.h"
#include "system/signals.h"
#include "text/line_text.h"

// Control characters that screen texts carry.
constexpr char Bel = 7;
constexpr char Bs = 8;
constexpr char Lf = 10;
constexpr char Cr = 13;
constexpr char EscKey = 27;

// The most bytes a typed line holds: one more than the longest file name a
// run takes, so that a longer answer is seen to be longer, not cut.
constexpr std::size_t MaxTypedLine = 4096;
// The most bytes a line of a definition typed at the console holds: as many
// as the reader keeps of any line.
constexpr std::size_t MaxDefinitionLine = MaxLineLength;

// Palette indices of the 16-colour text palette that the dialogue uses.
constexpr int Green = 2;
constexpr int Brown = 6;
constexpr int LightRed = 12;

// A prompt that its dialogue can draw again. The line editor keeps its place
// up to date when the screen scrolls under it, and has it drawn again when
// the screen under it changed (the run went on after Ctrl-Z, the window was
// resized).
struct Prompt {
  // Where the prompt starts.
  int Column = 1;
  int Row = 1;
  // Draws the prompt again where the dialogue belongs on the screen as it is
  // now, starting from column 1 of the cursor's row, and sets Column and Row
  // to where it stands.
  std::function<void(Prompt&)> Redraw;
};

class Console {
 public:
  virtual ~Console() = default;

  // Draws the text at the cursor. BEL sounds the bell, BS moves one column
  // left (not past column 1), LF one row down in the same column, CR to
  // column 1; anything else is one character cell.
  virtual void WriteText(std::string_view text) = 0;
  // The console's line end: CR then LF.
  virtual void WriteLineEnd() = 0;
  // Text that comes from outside (a field, key or table name, a warning
  // about one): a screen draws its BEL, BS, LF and CR as it draws the other
  // control characters, so that none sounds, moves the cursor or breaks the
  // line of the message it stands in. The plain stream writes it as
  // WriteText does.
  virtual void WriteOutsideText(std::string_view text) { WriteText(text); }

  // The longest line built in place: the echo of a definition line of 255
  // characters after its number and a mark.
  static constexpr std::size_t MaxLineLength = 320;
  // A line built where the screen keeps what it writes: StartLine gives the
  // line, EndLine shows it as WriteOutsideText would (it is the echo of a
  // definition line) and puts the line end. A screen
  // that keeps no such buffer builds the line aside and writes it from there.
  // Every definition line read is echoed so: where the screen has set its
  // LineRoom, the line is started and a plain one ended there without a
  // call into the screen.
  LineText StartLine() {
    if (Room.Fill != nullptr && *Room.Fill < Room.Block) [[likely]]
      return LineText(Room.Buffer + *Room.Fill, MaxLineLength);
    return StartScreenLine();
  }
  virtual void EndLine(LineText line) {
    WriteOutsideText(line.View());
    WriteLineEnd();
  }
  // EndLine for a line known to hold no control character: a screen that
  // looks for them in every line may leave the look out.
  void EndPlainLine(LineText line) {
    // A Ctrl-C waiting is the screen's to show before the line.
    if (Room.CommitsPlain && !BreakRequested()) [[likely]] {
      std::size_t end = *Room.Fill + line.Length();
      Room.Buffer[end] = Lf;
      *Room.Fill = end + 1;
      return;
    }
    EndScreenPlainLine(line);
  }

  // 1-based cursor position.
  virtual int CursorColumn() = 0;
  virtual int CursorRow() = 0;
  // A position off the screen is ignored.
  virtual void MoveCursor(int column, int row) = 0;
  // Blanks from the cursor to the last column; the cursor stays.
  virtual void ClearToEndOfRow() = 0;
  // Foreground palette index 0..15.
  virtual void SetColour(int index) = 0;

  // Never waits: 0 when no key is waiting, a character code 1..255, or an
  // extended key's second code times 256.
  virtual std::uint16_t ReadKeyCode() = 0;
  // Waits for a typed line and keeps at most `capacity` characters of it in
  // `into`; returns how many were kept.
  virtual std::size_t ReadLine(char* into, std::size_t capacity) = 0;
  // ReadLine at `prompt`, which the screen draws again when it changed under
  // it; an answer that wrapped past the prompt's row is taken back from the
  // rows below it before the line end.
  virtual std::size_t ReadPromptLine(char* into, std::size_t capacity, Prompt& prompt) {
    (void)prompt;
    return ReadLine(into, capacity);
  }

  // The definition is read from the standard input from now on. When that
  // is the keyboard's terminal, the terminal keeps its own line mode for the
  // typing (echo, erase, Ctrl-D), and no key is polled any more: a poll
  // would take typed characters away from the definition. True when it is
  // that terminal: the definition is typed by a person.
  virtual bool ReadingStandardInput() { return false; }
  // True when the definition read from the standard input is typed on this
  // screen's own keyboard and the screen edits its lines itself (the
  // Windows console, once ReadingStandardInput found the standard input to
  // be it): the definition is then read with ReadTypedDefinition, and keys
  // typed ahead are kept for its next line, not polled away.
  virtual bool EditsTypedDefinition() { return false; }
  // Waits for one line of the typed definition, edited as it is typed (echo,
  // Backspace, Enter; a Ctrl-Z is kept in it), and puts its bytes and a
  // CR LF into `into`, which has room for MaxDefinitionLine + 2 bytes.
  // Returns how many; 0 when the typing has ended without a line: Esc was
  // pressed (the next ReadKeyCode gives it) or the keyboard has gone.
  virtual std::size_t ReadTypedDefinition(char* into) {
    (void)into;
    return 0;
  }

  // Which characters the screen shows for the bytes written.
  virtual CharacterSet ScreenCharacters() { return CharacterSet::Other; }

  // Makes everything written so far visible.
  virtual void Flush() = 0;

  // True on a screen whose cursor can be placed. A stream without one (the
  // plain stream, a recording) leaves out the writes that only arrange the
  // screen, such as a line end taken back by a cursor move.
  virtual bool HasScreen() { return false; }

  // False on a screen without a keyboard: no key is ever waiting, and
  // ReadKeyCode only gives 0 but for ending the run after Ctrl-C.
  bool KeysCanWait() const { return HasKeyboard; }
  // False on a screen that shows none of the lines written to it (a quiet
  // run's): the reader then builds no echo of the lines it reads.
  bool ShowsLines() const { return LinesShown; }

 protected:
  bool HasKeyboard = true;
  bool LinesShown = true;

  // Where the screen lets a line be built and ended without a call: its
  // buffer, the fill of it that the next line starts at (none: every line
  // asks StartScreenLine), and the fill below which a line may start
  // there. A plain line is taken there, with an LF after it, while
  // CommitsPlain holds: the screen clears it whenever a plain line needs
  // more than that (the cursor not at column 1).
  struct LineRoom {
    char* Buffer = nullptr;
    std::size_t* Fill = nullptr;
    std::size_t Block = 0;
    bool CommitsPlain = false;
  };
  LineRoom Room;

  // StartLine and EndPlainLine where the line room does not serve.
  virtual LineText StartScreenLine() { return LineText(LineAside, MaxLineLength); }
  virtual void EndScreenPlainLine(LineText line) { EndLine(line); }

 private:
  // Where a screen without a buffer of its own builds a line; set once, as
  // the room of every line is (see OutputBuffer).
  char LineAside[LineText::RoomFor(MaxLineLength)] = {};
};

// Copies at most `capacity` characters of a typed line into `into`; returns how many.
inline std::size_t KeepTyped(std::string_view line, char* into, std::size_t capacity) {
  std::size_t kept = line.size() < capacity ? line.size() : capacity;
  line.copy(into, kept);
  return kept;
}

// True when the next waiting key is Esc; any other waiting key is taken and lost.
// Polled on every line read: a screen without a keyboard is asked only after
// Ctrl-C, which ends the run at a key read as well.
inline bool EscapePressed(Console& console) {
  if (!console.KeysCanWait() && !BreakRequested()) return false;
  return console.ReadKeyCode() == EscKey;
}
