// SPDX-License-Identifier: MIT
#include "run/table_check.h"

#include "check/table_comparison.h"
#include "run/full_path.h"
#include "run/name_lookup.h"
#include "table_file/table_file.h"

std::string TableFilePath(const std::string& dir, std::string_view name, bool drives) {
  std::string path = dir;
  bool separated = !path.empty() &&
                   (path.back() == '/' || (drives && (path.back() == '\\' || path.back() == ':')));
  if (!path.empty() && !separated) path += drives ? '\\' : '/';
  path += name;
  path += ".DB";
  return path;
}

std::vector<RuleWarning> TableFileWarnings(const TableDef& table, std::int64_t endLine,
                                           FileSystem& disk, const std::string& dir,
                                           FolderNames& folders) {
  std::string path = TableFilePath(dir, table.TableName, disk.HasDrives());
  if (path.size() <= PathName::MaxLength) {
    path = std::string(FindHostName(disk, path, folders).View());
  }
  std::vector<RuleWarning> warnings;
  std::string place = "Table " + std::string(table.TableName.View()) + ": ";
  TableFile file;
  if (!disk.Exists(path)) {
    warnings.push_back({table.NameLine, place + "there is no table file '" + path + "'"});
  } else if (std::string reason = ReadTableFile(disk, path, file, TableFileName::Found);
             !reason.empty()) {
    warnings.push_back(
        {table.NameLine, place + "the table file '" + path + "' cannot be read: " + reason});
  } else {
    std::string_view fileName = std::string_view(path).substr(LastComponentStart(path));
    warnings = CompareWithTableFile(table, endLine, file, fileName);
  }
  return warnings;
}
