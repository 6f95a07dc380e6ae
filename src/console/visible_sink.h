// SPDX-License-Identifier: MIT
// The sink of the lines the tool writes on standard error: each line's
// control characters are shown in caret notation (text/visible_text.h), so
// that a field, table or file name cannot reach a terminal as a control.
// Every line written on standard error passes through one.
#pragma once

#include <string>

#include "console/plain_console.h"
#include "text/visible_text.h"

class VisibleLineSink : public ByteSink {
 public:
  explicit VisibleLineSink(ByteSink& to) : To(to) {}
  // One line, or the start of one; a final LF stays the line's end.
  void Put(const char* data, std::size_t size) override {
    std::string_view line(data, size);
    if (!HoldsControls(line.substr(0, size - (size > 0 && line.back() == '\n')))) {
      To.Put(data, size);
      return;
    }
    std::string shown = VisibleLine(line);
    To.Put(shown.data(), shown.size());
  }
  bool GetLine(std::string& line) override { return To.GetLine(line); }
  void Flush() override { To.Flush(); }

 private:
  ByteSink& To;
};
