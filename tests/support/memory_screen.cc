// SPDX-License-Identifier: MIT
#include "support/memory_screen.h"

#include "console/line_editor.h"

// Plays a terminal in memory: written text changes a grid of coloured cells, and a queue of keys
// stands for typing, so a test can read back what was shown. Cells holds the rows one after
// another, while columns and rows count from 1. WriteText acts on control bytes and hands other
// characters to Draw, which fills the cell at the cursor and moves on, through Down at a row's
// end. Line input goes to EditLine, which gets this screen and takes keys from the queue that
// ReadKeyCode also empties.
MemoryScreen::MemoryScreen(int columns, int rows)
    : Columns(columns), Rows(rows), Cells(static_cast<std::size_t>(columns * rows)) {}

void MemoryScreen::Down() {
  if (CurrentRow < Rows) {
    ++CurrentRow;
    return;
  }
  // Below the last row the screen scrolls up one row; the new row is blank
  // in the current colour.
  Cells.erase(Cells.begin(), Cells.begin() + Columns);
  // Replaces the row erased at the front, so the number of cells stays the same and the cursor
  // stays on the last row.
  Cells.insert(Cells.end(), static_cast<std::size_t>(Columns), Cell{' ', Colour});
}

void MemoryScreen::Draw(char32_t c) {
  At(Column, CurrentRow) = Cell{c, Colour};
  // The wrap comes at once, not with the next character: on 80 columns, drawing in column 80
  // leaves the cursor in column 1 a row down, and in the last row it scrolls.
  if (++Column > Columns) {
    Column = 1;
    Down();
  }
}

void MemoryScreen::WriteText(std::string_view text) {
  // Decided once on the whole text, before any of it is removed, so one call reads all its
  // characters the same way.
  bool asUtf8 = ShownAsUtf8(text);
  while (!text.empty()) {
    char c = text[0];
    std::size_t taken = 1;
    switch (c) {
      case Bel:
        ++Bells;
        break;
      case Bs:
        if (Column > 1) --Column;
        break;
      case Lf:
        // The column stays; only CR returns it to 1, which is why WriteLineEnd sends both.
        Down();
        break;
      case Cr:
        Column = 1;
        break;
      default:
        if (Characters == CharacterSet::Utf8) {
          ShownCharacter shown = NextShownCharacter(text, asUtf8);
          Draw(shown.CodePoint);
          taken = shown.Length;
        } else {
          Draw(static_cast<unsigned char>(c));
        }
    }
    text.remove_prefix(taken);
  }
}

void MemoryScreen::WriteOutsideText(std::string_view text) {
  // Each BEL, BS, LF and CR is a cell of its own, as the other controls are.
  for (std::size_t at = 0; (at = text.find_first_of("\a\b\n\r")) != std::string_view::npos;) {
    WriteText(text.substr(0, at));
    auto byte = static_cast<unsigned char>(text[at]);
    Draw(Characters == CharacterSet::Utf8 ? ControlSymbol(byte) : byte);
    // With the drawn part removed, the next search rightly starts at 0 again.
    text.remove_prefix(at + 1);
  }
  WriteText(text);
}

void MemoryScreen::WriteLineEnd() {
  WriteText("\r\n");
}

void MemoryScreen::MoveCursor(int column, int row) {
  if (column < 1 || column > Columns || row < 1 || row > Rows) return;
  Column = column;
  CurrentRow = row;
}

void MemoryScreen::ClearToEndOfRow() {
  for (int c = Column; c <= Columns; ++c) At(c, CurrentRow) = Cell{' ', Colour};
}

void MemoryScreen::SetColour(int index) {
  // Keeps the low four bits, so 17 gives colour 1.
  Colour = index & 15;
}

std::uint16_t MemoryScreen::ReadKeyCode() {
  ++Polls;
  if (Keys.empty()) return 0;
  std::uint16_t key = Keys.front();
  Keys.pop_front();
  return key;
}

std::size_t MemoryScreen::ReadLine(char* into, std::size_t capacity) {
  return Edit(into, capacity, nullptr);
}

std::size_t MemoryScreen::ReadPromptLine(char* into, std::size_t capacity, Prompt& prompt) {
  return Edit(into, capacity, &prompt);
}

std::size_t MemoryScreen::Edit(char* into, std::size_t capacity, Prompt* prompt) {
  auto next = [this]() -> std::uint16_t {
    // Enter stands in when the keys run out, as no more can arrive during the call.
    if (Keys.empty()) return EnterKey;
    std::uint16_t key = Keys.front();
    Keys.pop_front();
    return key;
  };
  return EditLine(*this, next, into, capacity, prompt);
}

std::string MemoryScreen::Row(int row) const {
  std::string text;
  if (row < 1 || row > Rows) return text;
  for (int c = 1; c <= Columns; ++c) {
    char32_t shown = At(c, row).Char;
    if (Characters == CharacterSet::Utf8) {
      char bytes[4];
      text.append(bytes, EncodeUtf8(shown, bytes));
    } else {
      text += static_cast<char>(shown);
    }
  }
  // Trailing blanks go whatever their colour, and a row of blanks becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

char MemoryScreen::CharAt(int column, int row) const {
  return static_cast<char>(At(column, row).Char);
}

int MemoryScreen::ColourAt(int column, int row) const {
  return At(column, row).Colour;
}

std::string MemoryScreen::Text() const {
  std::string text;
  for (int r = 1; r <= Rows; ++r) text += Row(r) + "\n";
  return text;
}

void MemoryScreen::TypeKeys(std::initializer_list<std::uint16_t> keys) {
  Keys.insert(Keys.end(), keys);
}

void MemoryScreen::TypeText(std::string_view text) {
  for (char c : text) Keys.push_back(static_cast<unsigned char>(c));
}

void MemoryScreen::TypeLine(std::string_view line) {
  TypeText(line);
  Keys.push_back(EnterKey);
}
