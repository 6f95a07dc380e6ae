// SPDX-License-Identifier: MIT
// An in-memory screen behind the console seam: rows and columns of cells,
// each with its character and colour, a cursor, and a queue of typed keys.
// It follows the screen rules exactly, so tests can look at what a user would
// see: wraps, scrolls, colours and the cursor.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

class MemoryScreen : public Console {
 public:
  // A blank screen in light grey on black, the cursor at column 1, row 1.
  MemoryScreen(int columns, int rows);

  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  void WriteOutsideText(std::string_view text) override;
  int CursorColumn() override { return Column; }
  int CursorRow() override { return CurrentRow; }
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  void SetColour(int index) override;
  // Takes the next queued key; 0 when none is left.
  std::uint16_t ReadKeyCode() override;
  // Edits a line from the queued keys; when they run out the line ends as if
  // Enter were pressed.
  std::size_t ReadLine(char* into, std::size_t capacity) override;
  std::size_t ReadPromptLine(char* into, std::size_t capacity, Prompt& prompt) override;
  void Flush() override {}
  bool HasScreen() override { return true; }
  CharacterSet ScreenCharacters() override { return Characters; }

  // The text of row `row` (1-based) without its trailing blanks; on a UTF-8
  // screen in UTF-8.
  std::string Row(int row) const;
  // The character and the foreground palette index of one cell (1-based).
  char CharAt(int column, int row) const;
  int ColourAt(int column, int row) const;
  // The whole screen, one row a line (trailing blanks dropped).
  std::string Text() const;

  // Queues keys for ReadKeyCode and ReadLine.
  void TypeKeys(std::initializer_list<std::uint16_t> keys);
  // Queues the characters of `text`, one key each.
  void TypeText(std::string_view text);
  // Queues the characters of `line` and then Enter.
  void TypeLine(std::string_view line);

  int Columns;
  int Rows;
  int Bells = 0;  // how often the bell sounded
  int Polls = 0;  // how often ReadKeyCode was called
  // Other: each byte is one cell as it is. Utf8: the cells show the
  // characters of the screen rule, one cell each.
  CharacterSet Characters = CharacterSet::Other;
  std::deque<std::uint16_t> Keys;

 private:
  struct Cell {
    char32_t Char = ' ';
    int Colour = 7;
  };
  void Draw(char32_t c);
  std::size_t Edit(char* into, std::size_t capacity, Prompt* prompt);
  Cell& At(int column, int row) { return Cells[(row - 1) * Columns + (column - 1)]; }
  const Cell& At(int column, int row) const { return Cells[(row - 1) * Columns + (column - 1)]; }
  void Down();

  std::vector<Cell> Cells;
  int Column = 1;
  int CurrentRow = 1;
  int Colour = 7;
};
