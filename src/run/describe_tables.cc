// SPDX-License-Identifier: MIT
#include "run/describe_tables.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "check/table_comparison.h"
#include "console/break_stop.h"
#include "reader/table_header.h"
#include "run/full_path.h"
#include "run/name_lookup.h"
#include "table_file/table_file.h"
#include "text/text_ops.h"
#include "text/visible_text.h"

namespace {

// A table's name as the run compares names: ignoring letter case.
std::string NameKey(std::string_view name) {
  return std::string(UpperPath(name).View());
}

// What a definition holds: a field name of 25 characters, a table name of
// 78, 128 fields, a line of 255 characters and 20 words.
constexpr std::size_t NameCapacity = 25;
constexpr std::size_t TableNameCapacity = 78;
constexpr std::size_t FieldCapacity = 128;
constexpr std::size_t LineCapacity = 255;
constexpr std::size_t LineWords = 20;

// The table's name: the file's base name, without directories or extension.
std::string_view BaseName(std::string_view path) {
  std::string_view last = path.substr(LastComponentStart(path));
  std::size_t dot = last.rfind('.');
  return dot == std::string_view::npos ? last : last.substr(0, dot);
}

// Why no field line can hold the name; "" when one can.
std::string NameProblem(const std::vector<TableFileField>& fields, std::size_t i) {
  const std::string& name = fields[i].Name;
  if (name.empty()) return "an empty name";
  if (name.find(' ') != std::string::npos) return "a blank in its name";
  // A C1 control (in UTF-8) counts as one: it too would reach a terminal.
  if (HoldsControls(name)) return "a control character in its name";
  if (name[0] == '*' || name[0] == '~') {
    return std::string("a name beginning with ") + name[0] + ", which starts no field line";
  }
  if (name.size() > NameCapacity) {
    return "a name of " + std::to_string(name.size()) +
           " characters, of which a definition keeps " + std::to_string(NameCapacity);
  }
  for (std::size_t j = 0; j < i; ++j) {
    if (EqualUpper(fields[j].Name, name)) {
      return "the name of field " + std::to_string(j + 1) + " in another letter case";
    }
  }
  return "";
}

// Every reason the table cannot be written as a definition, one a line.
std::vector<std::string> Problems(const TableFile& table, std::string_view name,
                                  const std::set<std::string>& named) {
  std::vector<std::string> problems;
  if (name.empty() || !IsPascalIdentifier(name)) {
    problems.push_back("its name '" + std::string(name) + "' is not a Pascal identifier");
  } else if (name.size() > TableNameCapacity) {
    problems.push_back("its name is longer than the " + std::to_string(TableNameCapacity) +
                       " characters a definition keeps");
  } else if (named.count(NameKey(name)) != 0) {
    problems.push_back("its name '" + std::string(name) + "' is that of a table described before");
  }
  if (table.Fields.size() > FieldCapacity) {
    problems.push_back(std::to_string(table.Fields.size()) + " fields, more than the " +
                       std::to_string(FieldCapacity) + " a definition holds");
  }
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const TableFileField& field = table.Fields[i];
    std::string lead = "field " + std::to_string(i + 1) + " '" + field.Name + "': ";
    if (std::string problem = NameProblem(table.Fields, i); !problem.empty()) {
      problems.push_back(lead + problem);
    }
    if (!IsDefinitionType(field.Type)) {
      problems.push_back(lead + "type " + TypeLetter(field.Type) + " (" +
                         std::string(TypeName(field.Type)) + "), which a definition cannot write");
    }
  }
  return problems;
}

// The comment that says where the table came from; the file's name is shown
// with a `?` for each control character (a C1 control in UTF-8 among them),
// and the line is kept within a definition line.
void AppendOrigin(std::string& out, std::string_view file, const TableFile& table) {
  std::string line = "* ";
  for (std::size_t i = 0; i < file.size(); ++i) {
    bool c1 = file[i] == '\xc2' && i + 1 < file.size() &&
              (static_cast<unsigned char>(file[i + 1]) & 0xE0) == 0x80;
    line += IsControl(file[i]) || c1 ? '?' : file[i];
    i += c1;
  }
  line += ": a Paradox ";
  line += VersionName(table.Version);
  line += table.Keyed ? " table, keyed, " : " table, not keyed, ";
  line += std::to_string(table.RecordCount);
  line += table.RecordCount == 1 ? " record" : " records";
  if (line.size() > LineCapacity) line.resize(LineCapacity);
  out += line;
  out += '\n';
}

// The key fields, the table's first ones, on ~INDEX lines of at most 20
// names that stay within a definition line.
void AppendIndex(std::string& out, const TableFile& table) {
  std::string line;
  std::size_t words = 0;
  for (std::size_t i = 0; i < table.KeyFieldCount; ++i) {
    const std::string& name = table.Fields[i].Name;
    if (words == LineWords || line.size() + 1 + name.size() > LineCapacity) {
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
// letter, and an A field's length.
void AppendFields(std::string& out, const TableFile& table) {
  std::size_t width = 0;
  for (const TableFileField& field : table.Fields) width = std::max(width, field.Name.size());
  out += "~FIELDS\n";
  for (const TableFileField& field : table.Fields) {
    out += field.Name;
    out.append(width - field.Name.size() + 1, ' ');
    out += TypeLetter(field.Type);
    if (field.Type == TableFieldType::Alpha) out += ' ' + std::to_string(field.Size);
    out += '\n';
  }
  out += "~END\n";
}

void AppendTable(std::string& out, std::string_view file, std::string_view name,
                 const TableFile& table) {
  AppendOrigin(out, file, table);
  out += "~NAME ";
  out += name;
  out += '\n';
  AppendIndex(out, table);
  AppendFields(out, table);
}

void AppendError(DescribedTables& result, std::string_view file, std::string_view text) {
  result.Errors += "pdxdecl: ";
  result.Errors += file;
  result.Errors += ": ";
  result.Errors += text;
  result.Errors += '\n';
  result.Status = 1;
}

// Describes one file into `result`, or says why it is left out.
void DescribeFile(DescribedTables& result, FileSystem& files, const std::string& file,
                  std::set<std::string>& named, FolderNames& folders) {
  // The file as the run's own files are found: on POSIX in any letter case.
  PathName host = FindHostName(files, file, folders);
  TableFile table;
  std::string reason = ReadTableFile(files, std::string(host.View()), table);
  // A read that Ctrl-C broke off (a FIFO) says nothing of the file.
  if (BreakRequested()) return;
  if (!reason.empty()) {
    AppendError(result, file, "cannot be read: " + reason);
    return;
  }
  std::string_view name = BaseName(host.View());
  std::vector<std::string> problems = Problems(table, name, named);
  for (const std::string& problem : problems) AppendError(result, file, "left out: " + problem);
  if (!problems.empty()) return;
  named.insert(NameKey(name));
  if (result.Described) result.Definition += '\n';
  result.Described = true;
  AppendTable(result.Definition, file, name, table);
}

}  // namespace

DescribedTables DescribeTables(FileSystem& files, const Arguments& names,
                               const HandOnDescribed& handOn) {
  DescribedTables result;
  std::set<std::string> named;  // the names described so far, in capitals
  FolderNames folders;          // each directory listed once, however many names it holds
  for (const std::string& file : names) {
    if (BreakRequested()) break;
    DescribeFile(result, files, file, named, folders);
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
