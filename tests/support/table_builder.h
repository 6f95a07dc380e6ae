// SPDX-License-Identifier: MIT
// Fills the table definition store directly, as the header commands and the
// field block would leave it, for tests of the generator.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reader/table_def.h"

struct FieldLine {
  FieldLine(std::string name, char type = 'N', std::string length = "", std::string comment = "")
      : Name(std::move(name)), Type(type), Length(std::move(length)), Comment(std::move(comment)) {}

  std::string Name;
  char Type;
  std::string Length;   // the stored length code, type A only
  std::string Comment;  // as stored: empty, or beginning with one blank
};

// Sets the name, a banner without description, the fields with the column
// widths they give, and the index requests; `SaveAll` false, no keys resolved.
void FillTable(TableDef& table, const std::string& name, const std::vector<FieldLine>& fields,
               const std::vector<std::string>& requests = {});

// The lines of a text, each without its "\n" (a last line without one included).
std::vector<std::string> LinesOf(const std::string& text);

// `prefix` followed by `number` in decimal.
std::string Numbered(const std::string& prefix, int number);

// `text` with each middle dot (U+00B7) replaced by one blank.
std::string Dots(const std::string& text);
