#include "console/line_editor.h"

namespace {

struct Cell {
  int Column;
  int Row;
};

}  // namespace

std::size_t EditLine(Console& screen, const std::function<std::uint16_t()>& nextKey, char* into,
                     std::size_t capacity) {
  char line[MaxTypedLine];
  // Where each echoed character stands, so that taking one back also works
  // across a wrap to the next row.
  Cell cells[MaxTypedLine];
  std::size_t length = 0;
  auto takeBack = [&] {
    --length;
    screen.MoveCursor(cells[length].Column, cells[length].Row);
    screen.ClearToEndOfRow();
  };
  for (;;) {
    std::uint16_t key = nextKey();
    if (key == EnterKey || key == NewlineKey) break;
    if (key == BackspaceKey || key == RuboutKey) {
      if (length > 0) takeBack();
    } else if (key == EscKey) {
      while (length > 0) takeBack();
    } else if (key >= 32 && key <= 255 && length < MaxTypedLine) {
      Cell at{screen.CursorColumn(), screen.CursorRow()};
      char c = static_cast<char>(key);
      screen.WriteText(std::string_view(&c, 1));
      // A wrap on the last row scrolls the screen: every cell kept moves up.
      if (screen.CursorColumn() == 1 && screen.CursorRow() == at.Row) {
        for (std::size_t i = 0; i < length; ++i) --cells[i].Row;
        --at.Row;
      }
      cells[length] = at;
      line[length++] = c;
    }
    screen.Flush();
  }
  screen.WriteLineEnd();
  return KeepTyped(std::string_view(line, length), into, capacity);
}
