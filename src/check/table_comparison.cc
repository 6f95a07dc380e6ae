// SPDX-License-Identifier: MIT
#include "check/table_comparison.h"

#include <algorithm>
#include <string>

#include "text/name_key.h"

namespace {

constexpr int NoField = -1;

struct Comparison {
  const TableDef& Table;
  const TableFile& File;
  std::string_view FileName;
  std::int64_t EndLine;
  std::vector<Warning> Warnings;
};

std::string Quoted(std::string_view name) {
  std::string text("'");
  text += name;
  text += '\'';
  return text;
}

// "A 30", "N (number)", and under a level "M 20": the type as the texts name
// it, a type the definition writes with a length by the length it writes.
std::string TypeText(const Comparison& c, TableFieldType code, std::size_t length) {
  const FieldType& type = TypeOfCode(code);
  std::string text(1, TypeLetter(code));
  if (type.TakesLength && (type.Definable || c.Table.Level != NoLevel)) {
    return text + ' ' + std::to_string(length);
  }
  return text + " (" + std::string(TypeName(code)) + ')';
}

// The type of file field `j` as the texts name it.
std::string DiskTypeText(const Comparison& c, std::size_t j) {
  const TableFileField& onDisk = c.File.Fields[j];
  const FieldType& type = TypeOfCode(onDisk.Type);
  return TypeText(c, onDisk.Type, DefinitionLength(type, onDisk.Size));
}

// Why the definition cannot write the type of file field `j`, after "which";
// "" when it can.
std::string Unwritable(const Comparison& c, std::size_t j) {
  const FieldType& type = TypeOfCode(c.File.Fields[j].Type);
  if (WritableAt(type, c.Table.Level)) return "";
  if (c.Table.Level == NoLevel) return "a definition cannot write";
  return "needs LEVEL " + std::to_string(type.Level);
}

// The place a warning about definition field `i` names: "Field NAME of table T: ".
std::string FieldPlace(const Comparison& c, std::size_t i) {
  return "Field " + std::string(c.Table.Fields[i].FieldName.View()) + OfTable(c.Table.TableName) +
         ": ";
}

// The type and length of definition field `i` against those of file field `j`.
void CompareType(Comparison& c, std::size_t i, std::size_t j) {
  const FieldDef& field = c.Table.Fields[i];
  const TableFileField& onDisk = c.File.Fields[j];
  std::int64_t line = c.Table.FieldLine(i + 1);
  if (std::string why = Unwritable(c, j); !why.empty()) {
    AddWarning(c.Warnings, WarningKind::TableFile, line,
               {FieldPlace(c, i) + "of type " + DiskTypeText(c, j) + " in " +
                std::string(c.FileName) + ", which " + why});
    return;
  }
  const FieldType& written = TypeOfLetter(field.TypeCode.View()[0]);
  std::size_t length = FieldLength(field);
  if (written.Code != onDisk.Type ||
      (written.TakesLength && length != DefinitionLength(written, onDisk.Size))) {
    AddWarning(c.Warnings, WarningKind::TableFile, line,
               {FieldPlace(c, i) + TypeText(c, written.Code, length) + " here and " +
                DiskTypeText(c, j) + " in " + std::string(c.FileName)});
  }
}

// Definition field `i` and file field `j` stand at the same place.
void ComparePaired(Comparison& c, std::size_t i, std::size_t j) {
  const FieldDef& field = c.Table.Fields[i];
  const std::string& name = c.File.Fields[j].Name;
  if (!SameName(field.FieldName, name)) {
    AddWarning(c.Warnings, WarningKind::TableFile, c.Table.FieldLine(i + 1),
               {FieldPlace(c, i) + "named " + Quoted(name) + " in " + std::string(c.FileName)});
  }
  CompareType(c, i, j);
}

// File field `j`, which no field of the definition stands for, at the place
// before definition field `before` (the field count: after the last one).
void Missing(Comparison& c, std::size_t j, std::size_t before) {
  const TableFileField& onDisk = c.File.Fields[j];
  std::string text = "Table " + std::string(c.Table.TableName.View()) + ": " +
                     std::string(c.FileName) + "'s field " + std::to_string(j + 1) + ' ' +
                     Quoted(onDisk.Name) + " of type " + DiskTypeText(c, j);
  if (before < c.Table.FieldCount) {
    text += " is missing before field " + std::string(c.Table.Fields[before].FieldName.View());
  } else {
    text += " is missing after the last field";
  }
  if (std::string why = Unwritable(c, j); !why.empty()) {
    text += c.Table.Level == NoLevel ? ", and a definition cannot write its type"
                                     : ", and its type " + why;
  }
  AddWarning(c.Warnings, WarningKind::TableFile,
             before < c.Table.FieldCount ? c.Table.FieldLine(before + 1) : c.EndLine, {text});
}

// The fields both have in the same order, the longest such sequence, names
// compared ignoring letter case: `fileOf[i]` is the file field of definition
// field i in it, or NoField.
std::vector<int> CommonFields(const TableDef& table, const TableFile& file) {
  std::size_t n = table.FieldCount;
  std::size_t m = file.Fields.size();
  // longest[i][j]: the longest common sequence of the fields from i and j on.
  std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      longest[i][j] = SameName(table.Fields[i].FieldName, file.Fields[j].Name)
                          ? longest[i + 1][j + 1] + 1
                          : std::max(longest[i + 1][j], longest[i][j + 1]);
    }
  }
  std::vector<int> fileOf(n, NoField);
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (SameName(table.Fields[i].FieldName, file.Fields[j].Name)) {
      fileOf[i++] = static_cast<int>(j++);
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return fileOf;
}

// A field of both that the common sequence left out: it stands at another
// place in the file.
void FindMoved(Comparison& c, std::vector<int>& fileOf, std::vector<int>& defOf,
               std::vector<bool>& moved) {
  for (std::size_t i = 0; i < fileOf.size(); ++i) {
    if (fileOf[i] != NoField) continue;
    for (std::size_t j = 0; j < defOf.size(); ++j) {
      if (defOf[j] != NoField || !SameName(c.Table.Fields[i].FieldName, c.File.Fields[j].Name)) {
        continue;
      }
      fileOf[i] = static_cast<int>(j);
      defOf[j] = static_cast<int>(i);
      moved[i] = true;
      AddWarning(c.Warnings, WarningKind::TableFile, c.Table.FieldLine(i + 1),
                 {FieldPlace(c, i) + "field " + std::to_string(j + 1) + " in " +
                  std::string(c.FileName) + " and field " + std::to_string(i + 1) + " here"});
      CompareType(c, i, j);
      break;
    }
  }
}

// The fields between two fields of the common sequence (definition fields
// from `i` and file fields from `j`, up to `endI` and `endJ`): the first of
// each side stand at the same place, the rest are extra or missing.
void CompareGap(Comparison& c, const std::vector<int>& fileOf, const std::vector<int>& defOf,
                std::size_t i, std::size_t j, std::size_t endI, std::size_t endJ) {
  for (;;) {
    while (i < endI && fileOf[i] != NoField) ++i;
    while (j < endJ && defOf[j] != NoField) ++j;
    if (i == endI || j == endJ) break;
    ComparePaired(c, i++, j++);
  }
  for (; i < endI; ++i) {
    if (fileOf[i] == NoField) {
      AddWarning(c.Warnings, WarningKind::TableFile, c.Table.FieldLine(i + 1),
                 {FieldPlace(c, i) + "not in " + std::string(c.FileName)});
    }
  }
  for (; j < endJ; ++j) {
    if (defOf[j] == NoField) Missing(c, j, endI);
  }
}

void CompareFields(Comparison& c) {
  std::vector<int> fileOf = CommonFields(c.Table, c.File);
  std::vector<int> defOf(c.File.Fields.size(), NoField);
  for (std::size_t i = 0; i < fileOf.size(); ++i) {
    if (fileOf[i] != NoField) defOf[static_cast<std::size_t>(fileOf[i])] = static_cast<int>(i);
  }
  std::vector<bool> moved(fileOf.size(), false);
  FindMoved(c, fileOf, defOf, moved);
  std::size_t i = 0;
  std::size_t j = 0;
  for (std::size_t at = 0; at <= fileOf.size(); ++at) {
    if (at < fileOf.size() && (fileOf[at] == NoField || moved[at])) continue;
    std::size_t fileAt = at < fileOf.size() ? static_cast<std::size_t>(fileOf[at]) : defOf.size();
    CompareGap(c, fileOf, defOf, i, j, at, fileAt);
    if (at < fileOf.size()) CompareType(c, at, fileAt);
    i = at + 1;
    j = fileAt + 1;
  }
}

// "fields 1, 3 (CUSTNO, DATE)", "field 1 (CUSTNO)".
std::string KeyText(const std::vector<std::size_t>& numbers,
                    const std::vector<std::string>& names) {
  std::string text = numbers.size() == 1 ? "field " : "fields ";
  std::string listed = " (";
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    text += (k == 0 ? "" : ", ") + std::to_string(numbers[k]);
    listed += (k == 0 ? "" : ", ") + names[k];
  }
  return text + listed + ')';
}

// The file's key is its first k fields: the definition's must be fields 1 to k.
void CompareKey(Comparison& c) {
  const TableDef& table = c.Table;
  std::size_t k =
      c.File.Keyed ? std::min<std::size_t>(c.File.KeyFieldCount, c.File.Fields.size()) : 0;
  bool same = table.KeyCount == k;
  for (std::size_t n = 0; same && n < k; ++n) same = table.KeyFieldList[n] == n + 1;
  if (same) return;
  std::vector<std::size_t> numbers;
  std::vector<std::string> names;
  for (std::size_t n = 0; n < table.KeyCount; ++n) {
    numbers.push_back(table.KeyFieldList[n]);
    names.emplace_back(table.Field(table.KeyFieldList[n]).FieldName.View());
  }
  std::string text = "Key" + OfTable(c.Table.TableName) + ": " +
                     (numbers.empty() ? "none" : KeyText(numbers, names));
  numbers.clear();
  names.clear();
  for (std::size_t n = 0; n < k; ++n) {
    numbers.push_back(n + 1);
    names.push_back(c.File.Fields[n].Name);
  }
  text += " here and " + (numbers.empty() ? std::string("none") : KeyText(numbers, names));
  text += " in " + std::string(c.FileName);
  AddWarning(c.Warnings, WarningKind::TableFile,
             table.IndexRequestCount > 0 ? table.IndexLines[0] : table.NameLine, {text});
}

// A definition that names a level is for tables of that format or a later
// one: an older file cannot hold what it may write.
void CompareFormat(Comparison& c) {
  const TableLevel* format = LevelOfVersion(c.File.Version);
  if (c.Table.Level == NoLevel || format == nullptr || format->Level >= c.Table.Level) return;
  AddWarning(c.Warnings, WarningKind::TableFile, c.Table.NameLine,
             {"Table " + std::string(c.Table.TableName.View()) + ": " + std::string(c.FileName) +
              " is a Paradox " + std::string(VersionName(c.File.Version)) +
              " table, of a format older than the LEVEL " + std::to_string(c.Table.Level) +
              " the definition names"});
}

}  // namespace

std::vector<Warning> CompareWithTableFile(const TableDef& table, std::int64_t endLine,
                                          const TableFile& file, std::string_view fileName) {
  Comparison c{table, file, fileName, endLine, {}};
  CompareFormat(c);
  CompareFields(c);
  CompareKey(c);
  SortByLine(c.Warnings);
  return std::move(c.Warnings);
}
