// SPDX-License-Identifier: MIT
#include "support/field_array_lines.h"

#include <regex>
#include <sstream>

// Reads fields back by skipping to the first line that names TblFldNames, then matching one
// element a line until an empty or other line ends the array.
DeclaredField Declared(std::string name, std::string type, bool key) {
  return DeclaredField{std::move(name), std::move(type), key};
}

std::vector<DeclaredField> DeclaredFields(std::string_view declarations) {
  std::vector<DeclaredField> fields;
  std::istringstream lines{std::string(declarations)};
  std::string line;
  while (std::getline(lines, line) && line.find("TblFldNames") == std::string::npos) {
  }
  // {  1*}  'CUSTNO'  { N   } ,
  static const std::regex element(R"(^ +\(? *\{ *[0-9]+([ *])\}  '([^']*)'  \{ ([^ ]+) +\})");
  while (std::getline(lines, line) && !line.empty()) {
    std::smatch match;
    // Any line without an element's shape ends the list; fields already found are kept.
    if (!std::regex_search(line, match, element)) break;
    std::string name = match[2];
    // A name of blanks only becomes empty, as npos + 1 is 0.
    name.erase(name.find_last_not_of(' ') + 1);
    // The length as a number: the column puts zeros before the shorter ones.
    std::string type = match[3];
    while (type.size() > 2 && type[1] == '0') type.erase(1, 1);
    fields.push_back(DeclaredField{name, type, match[1] == "*"});
  }
  return fields;
}
