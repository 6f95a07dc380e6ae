// SPDX-License-Identifier: MIT
// The sink of the lines the tool writes on standard error: each line's
// control characters are shown in caret notation (text/visible_text.h), so
// that a field, table or file name cannot reach a terminal as a control;
// in a line that is not valid UTF-8, each byte from 128 up is its character
// of code page 437 in UTF-8, as the screen shows it, so that no C1 control
// (a CSI, 9B) reaches a terminal as a byte of its own either. Not on
// Windows: there the console's sink shows every byte by the screen's rule
// (fd_sink-win32.cc), and a redirected stream keeps the bytes as they are,
// which no Windows console takes for controls.
// Every line written on standard error passes through one.
#pragma once

#include <string>

#include "console/plain_console.h"
#include "console/screen_characters.h"
#include "text/visible_text.h"

class VisibleLineSink : public ByteSink {
 public:
  explicit VisibleLineSink(ByteSink& to) : To(to) {}
  // One line, or the start of one; a final LF stays the line's end.
  void Put(const char* data, std::size_t size) override {
    std::string_view text(data, size - (size > 0 && data[size - 1] == '\n'));
    // Printable ASCII, nearly every line, is valid UTF-8 without a control.
    if (IsPrintableAscii(text)) {
      To.Put(data, size);
      return;
    }
    PutOther(std::string_view(data, size), text);
  }
  bool GetLine(std::string& line) override { return To.GetLine(line); }
  void Flush() override { To.Flush(); }

 private:
#ifdef _WIN32
  static constexpr bool BytesAsCodePage = false;
#else
  static constexpr bool BytesAsCodePage = true;
#endif
  // A line of `text` and its line end that is not printable ASCII: apart
  // from the look at every line.
  [[gnu::noinline]] void PutOther(std::string_view line, std::string_view text) {
    bool valid = !BytesAsCodePage || IsValidUtf8(text);
    if (valid && !HoldsControls(text)) {
      To.Put(line.data(), line.size());
      return;
    }
    std::string shown = VisibleLine(valid ? line : Cp437Line(line));
    To.Put(shown.data(), shown.size());
  }

  // The line with each byte from 128 up as its code page 437 character.
  static std::string Cp437Line(std::string_view line) {
    std::string shown;
    shown.reserve(line.size() * 3);
    for (char c : line) {
      auto byte = static_cast<unsigned char>(c);
      char bytes[4];
      if (byte < 128) {
        shown += c;
      } else {
        shown.append(bytes, EncodeUtf8(Cp437Character(byte), bytes));
      }
    }
    return shown;
  }

  ByteSink& To;
};
