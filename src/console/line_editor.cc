// SPDX-License-Identifier: MIT
#include "console/line_editor.h"

#include <string_view>

namespace {

struct Cell {
  int Column = 1;
  int Row = 1;
};

// The most bytes of any line edited: an answer or a definition line.
constexpr std::size_t MostTyped =
    MaxTypedLine > MaxDefinitionLine ? MaxTypedLine : MaxDefinitionLine;

// The line as typed so far: its bytes, where each character starts in them
// and where it stands on the screen, and the first bytes of a UTF-8
// character that is not whole yet (not shown, not kept).
struct TypedLine {
  char Bytes[MostTyped];
  std::size_t Length = 0;
  std::uint16_t Starts[MostTyped];
  // Where each character stands, so that taking one back also works across
  // a wrap to the next row.
  Cell Cells[MostTyped];
  std::size_t Count = 0;
  char Pending[4];
  std::size_t PendingLength = 0;
  // The cursor's row after the line's last character.
  int EndRow = 1;
};

struct Editor {
  Console& Screen;
  Prompt* Place;
  bool Utf8;
  // The most bytes the line holds.
  std::size_t Room;
  // A line of a typed definition: Ctrl-Z is kept, Esc ends the typing.
  bool Definition;
  TypedLine Line;
  // Esc ended the typing of a definition.
  bool Stopped = false;
};

constexpr char CtrlZ = 26;

// How many bytes the UTF-8 character that starts with `lead` has; 1 for a
// byte that starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

void NoteEnd(Editor& e) {
  e.Line.EndRow = e.Screen.CursorRow();
}

// The row of the line's last character; the prompt's row for an empty line.
int LastRow(const Editor& e) {
  return e.Line.Count > 0 ? e.Line.Cells[e.Line.Count - 1].Row : e.Place->Row;
}

// Echoes one character and keeps it; one that no longer fits is ignored.
// A Ctrl-Z is shown as ^Z, as the console's own line mode shows it.
void Show(Editor& e, const char* bytes, std::size_t length) {
  TypedLine& line = e.Line;
  if (line.Length + length > e.Room) return;
  Cell at{e.Screen.CursorColumn(), e.Screen.CursorRow()};
  bool ctrlZ = length == 1 && bytes[0] == CtrlZ;
  e.Screen.WriteText(ctrlZ ? std::string_view("^Z") : std::string_view(bytes, length));
  // A wrap on the last row scrolls the screen: every cell kept moves up.
  if (e.Screen.CursorColumn() == 1 && e.Screen.CursorRow() == at.Row) {
    for (std::size_t i = 0; i < line.Count; ++i) --line.Cells[i].Row;
    --at.Row;
    if (e.Place != nullptr) --e.Place->Row;
  }
  line.Cells[line.Count] = at;
  line.Starts[line.Count++] = static_cast<std::uint16_t>(line.Length);
  for (std::size_t i = 0; i < length; ++i) line.Bytes[line.Length++] = bytes[i];
  NoteEnd(e);
}

// The bytes of a character that did not become whole are characters each.
void ShowPending(Editor& e) {
  TypedLine& line = e.Line;
  std::size_t pending = line.PendingLength;
  line.PendingLength = 0;
  for (std::size_t i = 0; i < pending; ++i) Show(e, line.Pending + i, 1);
}

void Type(Editor& e, char c) {
  TypedLine& line = e.Line;
  auto byte = static_cast<unsigned char>(c);
  if (!e.Utf8) return Show(e, &c, 1);
  if (line.PendingLength > 0 && (byte & 0xC0) != 0x80) ShowPending(e);
  if (line.PendingLength == 0 && Utf8Length(byte) == 1) return Show(e, &c, 1);
  line.Pending[line.PendingLength++] = c;
  std::size_t whole = Utf8Length(static_cast<unsigned char>(line.Pending[0]));
  if (line.PendingLength < whole) return;
  std::string_view typed(line.Pending, line.PendingLength);
  if (NextShownCharacter(typed).Length != whole) return ShowPending(e);
  line.PendingLength = 0;
  Show(e, line.Pending, whole);
}

// Blanks the rows from `from` to `to` from column 1.
void ClearRows(Console& screen, int from, int to) {
  for (int row = from; row <= to; ++row) {
    screen.MoveCursor(1, row);
    screen.ClearToEndOfRow();
  }
}

void TakeBack(Editor& e) {
  TypedLine& line = e.Line;
  --line.Count;
  line.Length = line.Starts[line.Count];
  Cell at = line.Cells[line.Count];
  // A character of two cells may have gone on to the next row.
  ClearRows(e.Screen, at.Row + 1, e.Line.EndRow);
  e.Screen.MoveCursor(at.Column, at.Row);
  e.Screen.ClearToEndOfRow();
  NoteEnd(e);
}

// Ctrl-W, as in the shell: the blanks before the cursor, then the word before them.
void TakeBackWord(Editor& e) {
  auto lastIsBlank = [&e] { return e.Line.Bytes[e.Line.Starts[e.Line.Count - 1]] == ' '; };
  while (e.Line.Count > 0 && lastIsBlank()) TakeBack(e);
  while (e.Line.Count > 0 && !lastIsBlank()) TakeBack(e);
}

// The screen under the line changed: the prompt is drawn again where its
// dialogue puts it, and the line after it.
void Redraw(Editor& e, bool resized) {
  TypedLine& line = e.Line;
  if (e.Place == nullptr || !e.Place->Redraw) return;
  int row = e.Screen.CursorRow();
  if (resized) {
    // The cursor stands at the end of the line: the rows the prompt and the
    // line took are blanked, and the prompt starts again on the first.
    int first = row - (LastRow(e) - e.Place->Row);
    if (first < 1) first = 1;
    ClearRows(e.Screen, first, row);
    row = first;
  }
  e.Screen.MoveCursor(1, row);
  e.Place->Redraw(*e.Place);
  std::size_t count = line.Count;
  std::size_t length = line.Length;
  char bytes[MostTyped];
  std::uint16_t starts[MostTyped + 1];
  for (std::size_t i = 0; i < length; ++i) bytes[i] = line.Bytes[i];
  for (std::size_t i = 0; i < count; ++i) starts[i] = line.Starts[i];
  starts[count] = static_cast<std::uint16_t>(length);
  line.Count = line.Length = 0;
  NoteEnd(e);
  for (std::size_t i = 0; i < count; ++i) Show(e, bytes + starts[i], starts[i + 1] - starts[i]);
}

// Enter: a line that wrapped past the prompt's row is taken back from the
// rows below it, so the line end leaves the rows as a line of one row would.
void EndLine(Editor& e) {
  if (e.Place != nullptr && LastRow(e) > e.Place->Row) {
    ClearRows(e.Screen, e.Place->Row + 1, e.Line.EndRow);
    e.Screen.MoveCursor(1, e.Place->Row);
  }
  e.Screen.WriteLineEnd();
}

// Acts on one key; false at Enter.
bool Edit(Editor& e, std::uint16_t key) {
  if (key == ScreenContinuedKey || key == ScreenResizedKey) {
    Redraw(e, key == ScreenResizedKey);
    return true;
  }
  if (key >= 128 && key <= 255) {
    Type(e, static_cast<char>(key));
    return true;
  }
  ShowPending(e);
  if (key == EnterKey || key == NewlineKey) return false;
  if (e.Definition && key == EscKey) {
    e.Stopped = true;
    return false;
  }
  if (key == BackspaceKey || key == RuboutKey) {
    if (e.Line.Count > 0) TakeBack(e);
  } else if (key == EscKey || key == EraseLineKey) {
    while (e.Line.Count > 0) TakeBack(e);
  } else if (key == EraseWordKey) {
    TakeBackWord(e);
  } else if (key >= 32 && key < 128) {
    Type(e, static_cast<char>(key));
  } else if (e.Definition && key == EndOfTextKey) {
    Show(e, &CtrlZ, 1);
  }
  return true;
}

void EditKeys(Editor& e, const std::function<std::uint16_t()>& nextKey) {
  NoteEnd(e);
  while (Edit(e, nextKey())) e.Screen.Flush();
}

}  // namespace

std::size_t EditLine(Console& screen, const std::function<std::uint16_t()>& nextKey, char* into,
                     std::size_t capacity, Prompt* prompt) {
  Editor e{screen,       prompt, screen.ScreenCharacters() == CharacterSet::Utf8,
           MaxTypedLine, false,  {}};
  EditKeys(e, nextKey);
  EndLine(e);
  return KeepTyped(std::string_view(e.Line.Bytes, e.Line.Length), into, capacity);
}

std::size_t EditDefinitionLine(Console& screen, const std::function<std::uint16_t()>& nextKey,
                               char* into) {
  Editor e{screen, nullptr, screen.ScreenCharacters() == CharacterSet::Utf8, MaxDefinitionLine,
           true,   {}};
  EditKeys(e, nextKey);
  if (e.Stopped) {
    // Nothing of the line is read: it goes from the screen too.
    while (e.Line.Count > 0) TakeBack(e);
    return 0;
  }
  EndLine(e);
  std::size_t length =
      KeepTyped(std::string_view(e.Line.Bytes, e.Line.Length), into, MaxDefinitionLine);
  into[length++] = Cr;
  into[length++] = Lf;
  return length;
}
