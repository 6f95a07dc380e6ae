// SPDX-License-Identifier: MIT
#include "console/console_screen-win32.h"

#include "console/line_editor.h"
#include "console/screen_characters.h"
#include "system/console_lines-win32.h"
#include "system/signals.h"

namespace {

// What a close of the console window puts back; set while a screen is open.
HANDLE RestoreOut = INVALID_HANDLE_VALUE;
WORD FoundAttributes = 0;
DWORD FoundOutMode = 0;
// The screen open, whose text is shown before the console reads a line.
ConsoleScreen* OpenScreen = nullptr;

void RestoreConsole() {
  GiveBackKeyboardMode();
  if (RestoreOut == INVALID_HANDLE_VALUE) return;
  SetConsoleTextAttribute(RestoreOut, FoundAttributes);
  SetConsoleMode(RestoreOut, FoundOutMode);
}

void FlushOpenScreen() {
  if (OpenScreen != nullptr) OpenScreen->Flush();
}

}  // namespace

ConsoleScreen::ConsoleScreen(HANDLE output, ConsoleKeyboard& keys, ByteSink& lines, bool colour)
    : Out(output), KeyInput(keys), Lines(lines), Colour(colour), LastFlush(Clock::now()) {
  KeyInput.BeforeWait = [this] { Flush(); };
  // The colour at start is the one the console writes in.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(Out, &info);
  Attributes = info.wAttributes;
  FoundAttributes = info.wAttributes;
  RestoreOut = Out;
  SetTerminalRestorer(RestoreConsole);
  // The console acts on CR, LF, BEL and BS and wraps at the last column;
  // nothing written is taken as an escape sequence.
  GetConsoleMode(Out, &FoundOutMode);
  SetConsoleMode(Out, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
  OpenScreen = this;
  SetBeforeConsoleRead(FlushOpenScreen);
}

ConsoleScreen::~ConsoleScreen() {
  Flush();
  SetBeforeConsoleRead(nullptr);
  OpenScreen = nullptr;
  KeyInput.BeforeWait = nullptr;
  SetTerminalRestorer(nullptr);
  SetConsoleTextAttribute(Out, FoundAttributes);
  SetConsoleMode(Out, FoundOutMode);
  RestoreOut = INVALID_HANDLE_VALUE;
}

void ConsoleScreen::Flush() {
  const wchar_t* data = Buffer;
  std::size_t size = Used;
  Used = 0;
  LastFlush = Clock::now();
  while (size > 0) {
    DWORD written = 0;
    // A console that has gone stops nothing: the rest is dropped.
    if (!WriteConsoleW(Out, data, static_cast<DWORD>(size), &written, nullptr) || written == 0) {
      return;
    }
    data += written;
    size -= written;
  }
}

void ConsoleScreen::FlushIfDue() {
  if (Used > 0 && Clock::now() - LastFlush >= FlushInterval) Flush();
}

void ConsoleScreen::StopOnBreak() {
  if (!Break.Due()) return;
  Put(L'^');
  Put(L'C');
  Put(L'\r');
  Put(L'\n');
  Flush();
  throw RunStop{BreakStatus};
}

CONSOLE_SCREEN_BUFFER_INFO ConsoleScreen::Shown() {
  Flush();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(Out, &info)) {
    info.dwSize = {80, 25};
    info.srWindow = {0, 0, 79, 24};
  }
  return info;
}

void ConsoleScreen::PutCharacter(char32_t codePoint) {
  if (codePoint < 0x10000) {
    Put(static_cast<wchar_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  Put(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
  Put(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
}

// LF: one row down in the same column, the screen scrolled up at its last row.
void ConsoleScreen::RowDown() {
  CONSOLE_SCREEN_BUFFER_INFO info = Shown();
  COORD at = info.dwCursorPosition;
  if (at.Y < info.srWindow.Bottom) {
    ++at.Y;
  } else {
    Put(L'\n');  // the console's own LF scrolls, and goes to column 1
    Flush();
  }
  SetConsoleCursorPosition(Out, at);
}

// BS: one column left, not past column 1, erasing nothing.
void ConsoleScreen::ColumnBack() {
  COORD at = Shown().dwCursorPosition;
  if (at.X == 0) return;
  --at.X;
  SetConsoleCursorPosition(Out, at);
}

void ConsoleScreen::WriteText(std::string_view text) {
  Write(text, false);
}

void ConsoleScreen::WriteOutsideText(std::string_view text) {
  Write(text, true);
}

void ConsoleScreen::Write(std::string_view text, bool outside) {
  StopOnBreak();
  // The whole text is shown as UTF-8 or as code page 437.
  bool asUtf8 = ShownAsUtf8(text);
  while (!text.empty()) {
    ShownCharacter shown = NextShownCharacter(text, asUtf8);
    text.remove_prefix(shown.Length);
    // A text from outside shows its BEL, BS, LF and CR as symbols too.
    if (outside && shown.CodePoint < 32 &&
        IsScreenControl(static_cast<unsigned char>(shown.CodePoint))) {
      PutCharacter(ControlSymbol(static_cast<unsigned char>(shown.CodePoint)));
      continue;
    }
    switch (shown.CodePoint) {
      case Lf:
        RowDown();
        break;
      case Bs:
        ColumnBack();
        break;
      default:
        // BEL and CR are the console's own; every other control byte is a
        // symbol of the code page.
        PutCharacter(shown.CodePoint);
    }
  }
  FlushIfDue();
}

void ConsoleScreen::WriteLineEnd() {
  StopOnBreak();
  Put(L'\r');
  Put(L'\n');
  FlushIfDue();
}

int ConsoleScreen::CursorColumn() {
  StopOnBreak();
  return Shown().dwCursorPosition.X + 1;
}

int ConsoleScreen::CursorRow() {
  StopOnBreak();
  CONSOLE_SCREEN_BUFFER_INFO info = Shown();
  return info.dwCursorPosition.Y - info.srWindow.Top + 1;
}

void ConsoleScreen::MoveCursor(int column, int row) {
  StopOnBreak();
  CONSOLE_SCREEN_BUFFER_INFO info = Shown();
  int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (column < 1 || column > info.dwSize.X || row < 1 || row > rows) return;
  COORD at{static_cast<SHORT>(column - 1), static_cast<SHORT>(info.srWindow.Top + row - 1)};
  SetConsoleCursorPosition(Out, at);
}

void ConsoleScreen::ClearToEndOfRow() {
  StopOnBreak();
  CONSOLE_SCREEN_BUFFER_INFO info = Shown();
  COORD at = info.dwCursorPosition;
  DWORD cells = static_cast<DWORD>(info.dwSize.X - at.X);
  DWORD done = 0;
  FillConsoleOutputCharacterW(Out, L' ', cells, at, &done);
  FillConsoleOutputAttribute(Out, Attributes, cells, at, &done);
}

void ConsoleScreen::SetColour(int index) {
  StopOnBreak();
  WORD attributes = static_cast<WORD>((Attributes & ~0x0F) | (index & 15));
  if (!Colour || attributes == Attributes) return;
  Flush();
  Attributes = attributes;
  SetConsoleTextAttribute(Out, Attributes);
}

std::uint16_t ConsoleScreen::ReadKeyCode() {
  StopOnBreak();
  FlushIfDue();
  if (TypingDefinition) {
    // Keys typed ahead belong to the definition's next line: only the Esc
    // that ended the typing is given.
    bool esc = EscTyped;
    EscTyped = false;
    return esc ? EscKey : 0;
  }
  return KeyInput.PollKey();
}

std::size_t ConsoleScreen::ReadLine(char* into, std::size_t capacity) {
  StopOnBreak();
  if (!KeyInput.Present()) {
    // No keyboard to type on: the line comes from standard input.
    return ReadStreamLine(*this, Lines, into, capacity);
  }
  auto next = [this]() -> std::uint16_t {
    std::uint16_t key = KeyInput.WaitKey();
    StopOnBreak();
    return key == 0 ? EnterKey : key;
  };
  return EditLine(*this, next, into, capacity);
}

bool ConsoleScreen::ReadingStandardInput() {
  DWORD mode = 0;
  TypingDefinition = KeyInput.Present() && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
  return TypingDefinition;
}

std::size_t ConsoleScreen::ReadTypedDefinition(char* into) {
  StopOnBreak();
  if (InputGone) return 0;
  auto next = [this]() -> std::uint16_t {
    std::uint16_t key = KeyInput.WaitKey();
    StopOnBreak();
    if (key != 0) return key;
    // The console's input has gone: the line ends, and the typing with it.
    InputGone = true;
    return EnterKey;
  };
  std::size_t got = EditDefinitionLine(*this, next, into);
  if (got == 0) EscTyped = true;
  return got;
}
