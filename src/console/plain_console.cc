// SPDX-License-Identifier: MIT
#include "console/plain_console.h"

#include <bit>
#include <cstdint>

#include "text/sixteen_chars.h"
#include "text/sixty_four_chars.h"

PlainConsole::~PlainConsole() {
  Flush();
}

void PlainConsole::StopOnBreak() {
  if (!Break.Due()) return;
  Put("^C\n");
  SetColumn(1);
  Flush();
  throw RunStop{BreakStatus};
}

namespace {

// Where the first of BEL, CR and LF stands, the characters the stream does
// not write as they are; the text's length when there is none. One pass
// looks for all three: a short text (nearly every one: "\n\a", " **")
// character by character, a longer one sixteen characters a step, the
// last step the sixteen that end it.
std::size_t NextStreamControl(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size < 16) {
    constexpr std::uint32_t Controls = 1U << Bel | 1U << Cr | 1U << Lf;
    std::size_t at = 0;
    for (; at < size; ++at) {
      auto byte = static_cast<unsigned char>(p[at]);
      if (byte < 32 && ((Controls >> byte) & 1) != 0) break;
    }
    return at;
  }
  for (std::size_t at = 0; at + 16 < size; at += 16) {
    unsigned bits = EqualBits(LoadSixteen(p + at), Bel, Cr, Lf);
    if (bits != 0) return at + static_cast<std::size_t>(std::countr_zero(bits));
  }
  unsigned bits = EqualBits(LoadSixteen(p + size - 16), Bel, Cr, Lf);
  return bits != 0 ? size - 16 + static_cast<std::size_t>(std::countr_zero(bits)) : size;
}

// True when one of the `length` characters from `text` is a control
// character. They are looked at 64 at a time, the last 64 reaching past the
// text: a line is built in the buffer's room for the longest line and the
// slack after it (LineText::RoomFor), which holds every 64 characters that
// begin inside the line. What stands past the line there is not counted.
bool HoldsControl(const char* text, std::size_t length) {
  std::size_t at = 0;
  for (; length - at > 64; at += 64) {
    if (ControlBits64(text + at) != 0) return true;
  }
  std::size_t left = length - at;
  std::uint64_t inText = left < 64 ? (std::uint64_t{1} << left) - 1 : ~std::uint64_t{0};
  return (ControlBits64(text + at) & inText) != 0;
}

}  // namespace

void PlainConsole::WriteText(std::string_view text) {
  StopOnBreak();
  // The ordinary characters between two control characters go as one run:
  // every line echoed passes through here.
  while (!text.empty()) {
    std::size_t run = NextStreamControl(text);
    Put(text.substr(0, run));
    SetColumn(Column + static_cast<int>(run));
    if (run == text.size()) return;
    if (text[run] == Lf) Put('\n');
    text.remove_prefix(run + 1);
  }
}

void PlainConsole::WriteOutsideText(std::string_view text) {
  if (!ShowsOutside) {
    WriteText(text);
    return;
  }
  std::string shown;
  for (char c : text) {
    if (!IsScreenControl(static_cast<unsigned char>(c))) {
      shown += c;
    } else if (Shown == CharacterSet::Utf8) {
      char bytes[4];
      shown.append(bytes, EncodeUtf8(ControlSymbol(static_cast<unsigned char>(c)), bytes));
    } else {
      shown += '?';
    }
  }
  WriteText(shown);
}

LineText PlainConsole::StartScreenLine() {
  return Out.StartLine(ToSink{Sink});
}

void PlainConsole::EndLine(LineText line) {
  StopOnBreak();
  // The line stands in the buffer already. Only BEL and CR, which the stream
  // does not write, are taken out of it; an LF is written as it is. Most
  // lines hold no control character at all. On a terminal the line is
  // shown as a text from outside instead, from a copy, since the text shown
  // goes where the line stands.
  std::size_t length = line.Length();
  if (HoldsControl(line.Data(), length)) {
    if (ShowsOutside) {
      WriteOutsideText(std::string(line.View()));
      WriteLineEnd();
      return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
      if (line[i] != Bel && line[i] != Cr) line[kept++] = line[i];
    }
    length = kept;
  }
  Out.EndLine(length);
  SetColumn(1);
}

void PlainConsole::EndScreenPlainLine(LineText line) {
  StopOnBreak();
  Out.EndLine(line.Length());
  SetColumn(1);
}

void PlainConsole::WriteLineEnd() {
  StopOnBreak();
  Put('\n');
  SetColumn(1);
}

std::uint16_t PlainConsole::ReadKeyCode() {
  StopOnBreak();
  return KeyInput != nullptr ? KeyInput->PollKey() : 0;
}

std::size_t ReadStreamLine(Console& screen, ByteSink& lines, char* into, std::size_t capacity) {
  screen.Flush();
  std::string line;
  lines.GetLine(line);
  std::size_t kept = KeepTyped(line, into, capacity);
  screen.WriteLineEnd();
  return kept;
}

std::size_t PlainConsole::ReadLine(char* into, std::size_t capacity) {
  StopOnBreak();
  if (KeyInput != nullptr) KeyInput->LendTerminal();
  // A Ctrl-C that broke off the wait ends the run at the line end.
  return ReadStreamLine(*this, Sink, into, capacity);
}

void PlainConsole::Flush() {
  Out.Flush(ToSink{Sink});
}

bool StringSink::GetLine(std::string& line) {
  line.clear();
  if (Input.empty()) return false;
  std::size_t end = Input.find('\n');
  if (end == std::string::npos) end = Input.size();
  line = Input.substr(0, end);
  Input.erase(0, end < Input.size() ? end + 1 : end);
  return true;
}
