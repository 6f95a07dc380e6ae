// SPDX-License-Identifier: MIT
// The plain stream on a terminal that is driven as no screen (TERM unset or
// "dumb"): no colours and no cursor moves, but the definition's bytes are
// still shown as the screen's characters (screen_characters.h), so that
// none reaches the terminal as a control. Line ends pass as they are; a BS,
// which the tool never writes itself, is a definition's and is shown as its
// symbol (the plain console shows the other controls of a text from outside).
#pragma once

#include <string>

#include "console/plain_console.h"
#include "console/screen_characters.h"

class ShownCharactersSink : public ByteSink {
 public:
  ShownCharactersSink(ByteSink& to, CharacterSet characters) : To(to), Characters(characters) {}
  // A character cut by the end of the stream is shown byte by byte.
  ~ShownCharactersSink() override;
  ShownCharactersSink(const ShownCharactersSink&) = delete;
  ShownCharactersSink& operator=(const ShownCharactersSink&) = delete;

  void Put(const char* data, std::size_t size) override;
  bool GetLine(std::string& line) override { return To.GetLine(line); }

 private:
  // Shows `text`; with `whole`, a character cut by its end is shown byte
  // by byte, else it is kept for the next piece.
  void Show(std::string_view text, bool whole);

  ByteSink& To;
  CharacterSet Characters;
  std::string Held;  // the start of a UTF-8 character the last piece cut
};
