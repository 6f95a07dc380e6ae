// SPDX-License-Identifier: MIT
#include "support/table_builder.h"

// Fills a table definition from plain lists, setting the counts and widths back first so that a
// table can be filled again. The other functions prepare texts for comparison: they split them
// into lines, turn middle dots into blanks and put numbers behind a prefix.
void FillTable(TableDef& table, const std::string& name, const std::vector<FieldLine>& fields,
               const std::vector<std::string>& requests) {
  table.TableName = name;
  table.BannerLine = "{" + std::string(76, '-') + "}";
  table.SaveAll = false;
  table.KeyCount = 0;
  table.FieldCount = 0;
  table.MaxNameWidth = 0;
  table.MaxLengthWidth = 0;
  for (const FieldLine& line : fields) {
    // Fields are counted from 1, as the count is raised before use; the index requests below start
    // at 0.
    FieldDef& field = table.Field(++table.FieldCount);
    field.FieldName = line.Name;
    field.TypeCode = std::string(1, line.Type);
    field.LengthCode = line.Length;
    field.FieldComment = line.Comment;
    if (line.Name.size() > table.MaxNameWidth) {
      // The width is that of the longest name, so names of 3 and 8 characters give 8. It is kept
      // in one byte, so names must not exceed 255 characters.
      table.MaxNameWidth = static_cast<std::uint8_t>(line.Name.size());
    }
    if (line.Length.size() > table.MaxLengthWidth) {
      table.MaxLengthWidth = static_cast<std::uint8_t>(line.Length.size());
    }
  }
  table.IndexRequestCount = 0;
  for (const std::string& request : requests) {
    table.IndexRequests[table.IndexRequestCount] = request;
    // Only the entries of the given requests are set; those behind the count keep what they held.
    table.KeyFieldList[table.IndexRequestCount] = 0;
    ++table.IndexRequestCount;
  }
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A "\n" at the very end starts no further line: "a\n\nb\n" gives "a", "" and "b", and an empty
  // text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Dots(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xc2\xb7") == 0) {
      result += ' ';
      // The dot is two bytes in UTF-8; this steps over the second, and the loop over the first.
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string Numbered(const std::string& prefix, int number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}
