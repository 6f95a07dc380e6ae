// SPDX-License-Identifier: MIT
#include "run/describe_tables.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "console/break_stop.h"
#include "field_types/field_types.h"
#include "reader/diagnostics.h"
#include "reader/table_header.h"
#include "reader/table_names.h"
#include "run/full_path.h"
#include "run/name_lookup.h"
#include "table_file/table_file.h"
#include "text/name_key.h"
#include "text/text_ops.h"
#include "text/visible_text.h"

namespace {

// The table's name: the file's base name, without directories or extension.
std::string_view BaseName(std::string_view path) {
  std::string_view last = path.substr(LastComponentStart(path));
  std::size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? last : last.substr(0, dot);
}

// Why no field line can hold the name, quoted where it needs to be; "" when
// one can.
std::string NameProblem(const std::vector<TableFileField>& fields, std::size_t i) {
  const std::string& name = fields[i].Name;
  if (name.empty()) return "an empty name";
  // A C1 control (in UTF-8) counts as one: it too would reach a terminal.
  if (HoldsControls(name)) return "a control character in its name";
  if (name[0] == ' ') return "a name beginning with a blank, which Paradox does not allow";
  if (name.size() > MaxFieldName) {
    return "a name of " + std::to_string(name.size()) +
           " characters, of which a definition keeps " + std::to_string(MaxFieldName);
  }
  // The first field before it of the same name: the last of those before
  // the one found, until there is none before it.
  auto nameOf = [&fields](std::size_t j) { return std::string_view(fields[j - 1].Name); };
  std::size_t first = LastSameName(i, nameOf, name);
  while (first > 1) {
    std::size_t before = LastSameName(first - 1, nameOf, name);
    if (before == 0) break;
    first = before;
  }
  if (first != 0) return "the name of field " + std::to_string(first) + " in another letter case";
  return "";
}

// Every reason the table cannot be written as a definition, one a line.
std::vector<std::string> Problems(const TableFile& table, std::string_view name,
                                  const TableNames& named) {
  std::vector<std::string> problems;
  if (name.empty() || !IsPascalIdentifier(name)) {
    problems.push_back("its name '" + std::string(name) + "' is not a Pascal identifier");
  } else if (name.size() > MaxTableName) {
    problems.push_back("its name is longer than the " + std::to_string(MaxTableName) +
                       " characters a definition keeps");
  } else if (HasTableName(named, name)) {
    problems.push_back("its name '" + std::string(name) + "' is that of a table described before");
  }
  if (table.Fields.size() > MaxFields) {
    problems.push_back(std::to_string(table.Fields.size()) + " fields, more than the " +
                       std::to_string(MaxFields) + " a definition holds");
  }
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const TableFileField& field = table.Fields[i];
    std::string lead = "field " + std::to_string(i + 1) + " '" + field.Name + "': ";
    if (std::string problem = NameProblem(table.Fields, i); !problem.empty()) {
      problems.push_back(lead + problem);
    }
    const FieldType& type = TypeOfCode(field.Type);
    if (type.TakesLength && DefinitionLength(type, field.Size) < type.MinLength) {
      problems.push_back(lead + "type " + type.Letter + " (" + std::string(type.Name) +
                         ") of size " + std::to_string(field.Size) +
                         ", which leaves no room for the part of its value kept in the record");
    }
  }
  return problems;
}

// Text from the file, shown with a `?` for each control character (a C1
// control in UTF-8 among them).
void AppendShown(std::string& line, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool c1 = C1ControlAt(text, i);
    line += IsControl(text[i]) || c1 ? '?' : text[i];
    i += c1;
  }
}

// The comment that says where the table came from and what its file is
// like; the line is kept within a definition line.
void AppendOrigin(std::string& out, std::string_view file, const TableFile& table) {
  std::string line = "* ";
  AppendShown(line, file);
  line += ": a Paradox ";
  line += VersionName(table.Version);
  line += table.Keyed ? " table, keyed, " : " table, not keyed, ";
  line += std::to_string(table.RecordCount);
  line += table.RecordCount == 1 ? " record" : " records";
  line += ", blocks of " + std::to_string(table.BlockSize) + " KiB";
  if (!table.SortOrder.empty()) {
    line += ", sort order ";
    AppendShown(line, table.SortOrder);
  }
  if (table.CodePage != 0) line += ", code page " + std::to_string(table.CodePage);
  line += table.Encrypted ? ", encrypted" : ", not encrypted";
  if (line.size() > MaxLineLength) line.resize(MaxLineLength);
  out += line;
  out += '\n';
}

// A name as a field or key word: in double quotes, each quote doubled, when
// it holds a blank or a quote or begins as a comment or a command does.
std::string NameWord(const std::string& name) {
  bool quoted = name.find_first_of(" \"") != std::string::npos || name[0] == '*' || name[0] == '~';
  if (!quoted) return name;
  std::string word = "\"";
  for (char c : name) word += c == '"' ? std::string("\"\"") : std::string(1, c);
  return word + '"';
}

// The key fields, the table's first ones, on ~INDEX lines of at most 20
// names that stay within a definition line.
void AppendIndex(std::string& out, const TableFile& table) {
  std::string line;
  std::size_t words = 0;
  for (std::size_t i = 0; i < table.KeyFieldCount; ++i) {
    std::string name = NameWord(table.Fields[i].Name);
    if (words == MaxWords || line.size() + 1 + name.size() > MaxLineLength) {
      out += line + '\n';
      words = 0;
    }
    if (words == 0) line = "~INDEX";
    line += ' ' + name;
    ++words;
  }
  if (words > 0) out += line + '\n';
}

// The field block: a name column as wide as the longest name, the type
// letter, and the length of a type that takes one.
void AppendFields(std::string& out, const TableFile& table) {
  std::vector<std::string> words;
  std::size_t width = 0;
  for (const TableFileField& field : table.Fields) {
    words.push_back(NameWord(field.Name));
    width = std::max(width, words.back().size());
  }
  out += "~FIELDS\n";
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const FieldType& type = TypeOfCode(table.Fields[i].Type);
    out += words[i];
    out.append(width - words[i].size() + 1, ' ');
    out += type.Letter;
    if (type.TakesLength) out += ' ' + std::to_string(DefinitionLength(type, table.Fields[i].Size));
    out += '\n';
  }
  out += "~END\n";
}

// The table, after a LEVEL line where its format is not that of the table
// before it (`level`, NoLevel before the first).
void AppendTable(std::string& out, std::uint8_t& level, std::string_view file,
                 std::string_view name, const TableFile& table) {
  std::uint8_t own = LevelOfVersion(table.Version)->Level;
  if (own != level) out += "~LEVEL " + std::to_string(own) + '\n';
  level = own;
  AppendOrigin(out, file, table);
  out += "~NAME ";
  out += name;
  out += '\n';
  AppendIndex(out, table);
  AppendFields(out, table);
}

void AppendError(DescribedTables& result, std::string_view file, std::string_view text) {
  result.Errors += ToolLine({file, ": ", text});
  result.Status = 1;
}

// What the files described so far leave for the next one.
struct DescribeState {
  TableNames Named;              // the names described so far
  std::uint8_t Level = NoLevel;  // the LEVEL of the last table written
  FolderNames Folders;           // each directory listed once, however many names it holds
};

// Describes the file named `written` into `result`, or says why it is left out.
void DescribeFile(DescribedTables& result, FileSystem& files, const std::string& written,
                  DescribeState& state) {
  // The file as the run's own files are found: a name without an extension
  // is that of a table file, and on POSIX it is found in any letter case. A
  // name longer than the tool holds, as written or with its extension,
  // would be cut to another one.
  bool fits = NameFits(written.size());
  PathName completed = fits ? WithDefaultExtension(written, TableFileExtension, files) : PathName();
  if (!fits || !NameFits(completed.Length())) {
    AppendError(result, written, "cannot be read: " + ErrorReason(ENAMETOOLONG));
    return;
  }
  std::string_view file = completed.View();
  // Looked for in other letter cases only when the name is not there.
  PathName host(file);
  TableFile table;
  int openError = 0;
  std::string reason =
      ReadTableFile(files, std::string(file), table, TableFileName::Given, &openError);
  if (openError == ENOENT || openError == ENOTDIR) {
    host = FindHostName(files, file, state.Folders);
    if (host.View() != file) reason = ReadTableFile(files, std::string(host.View()), table);
  }
  // A read that Ctrl-C broke off (a FIFO) says nothing of the file.
  if (BreakRequested()) return;
  if (!reason.empty()) {
    AppendError(result, file, "cannot be read: " + reason);
    return;
  }
  std::string_view name = BaseName(host.View());
  std::vector<std::string> problems = Problems(table, name, state.Named);
  for (const std::string& problem : problems) AppendError(result, file, "left out: " + problem);
  if (!problems.empty()) return;
  AddTableName(state.Named, name);
  if (result.Described) result.Definition += '\n';
  result.Described = true;
  AppendTable(result.Definition, state.Level, file, name, table);
}

}  // namespace

DescribedTables DescribeTables(FileSystem& files, const Arguments& names,
                               const HandOnDescribed& handOn) {
  DescribedTables result;
  DescribeState state;
  for (const std::string& written : names) {
    if (BreakRequested()) break;
    DescribeFile(result, files, written, state);
    if (handOn && !handOn(result)) return result;
  }
  if (BreakRequested()) {
    result.Status = BreakStatus;
    return result;
  }
  if (result.Described) result.Definition += '\n';
  result.Definition += "~EOF\n";
  return result;
}
