// SPDX-License-Identifier: MIT
#include "run/table_check.h"

#include "check/table_comparison.h"
#include "run/full_path.h"
#include "run/name_lookup.h"
#include "table_file/table_file.h"

// Checks a generated table against its table file on disk and turns what it finds into warnings. A
// path is built from directory, name and extension, then matched to the name found on disk through
// the `folders` the caller keeps between tables. The file is read, a keyed one has its primary
// index looked for, and the table is compared with it. The directory itself is checked by a
// separate call, where a name over PathName::MaxLength goes to the system as given, without a
// lookup.
int TablesDirectoryError(FileSystem& disk, const std::string& dir) {
  if (dir.size() > PathName::MaxLength) return disk.SearchableDirectory(dir);
  return disk.SearchableDirectory(std::string(FindHostName(disk, dir).View()));
}

// An empty `dir` gives the bare file name. With drives a closing colon also counts as a separator,
// since a backslash after it would turn the drive's current directory into its root: `C:` and
// `ORDERS` give `C:ORDERS.DB`, while `C:\T` gives `C:\T\ORDERS.DB`.
std::string TableFilePath(const std::string& dir, std::string_view name, bool drives,
                          std::string_view extension) {
  std::string path = dir;
  bool separated = !path.empty() &&
                   (path.back() == '/' || (drives && (path.back() == '\\' || path.back() == ':')));
  if (!path.empty() && !separated) path += drives ? '\\' : '/';
  path += name;
  path += '.';
  path += extension;
  return path;
}

namespace {

// A file `NAME.EXT` of the directory, found in any letter case as the table
// files are.
std::string FoundPath(FileSystem& disk, const std::string& dir, std::string_view name,
                      std::string_view extension, FolderNames& folders) {
  std::string path = TableFilePath(dir, name, disk.HasDrives(), extension);
  // A path too long for the lookup stays as it was built.
  if (NameFits(path.size())) path = std::string(FindHostName(disk, path, folders).View());
  return path;
}

// Paradox opens a keyed table only with its primary index beside it.
void CheckPrimaryIndex(const TableDef& table, FileSystem& disk, const std::string& dir,
                       FolderNames& folders, std::string_view fileName,
                       std::vector<Warning>& warnings) {
  std::string index = FoundPath(disk, dir, table.TableName.View(), PrimaryIndexExtension, folders);
  if (disk.Exists(index)) return;
  // A view into `index`, which has to outlive it.
  std::string_view indexName = std::string_view(index).substr(LastComponentStart(index));
  AddWarning(warnings, WarningKind::TableFile, table.NameLine,
             {"Table ", table.TableName, ": ", fileName, " is keyed, but its primary index ",
              indexName, " is not beside it, and Paradox does not open the table without it"});
}

}  // namespace

std::vector<Warning> TableFileWarnings(const TableDef& table, std::int64_t endLine,
                                       FileSystem& disk, const std::string& dir,
                                       FolderNames& folders) {
  std::string path = FoundPath(disk, dir, table.TableName.View(), TableFileExtension, folders);
  std::vector<Warning> warnings;
  std::string_view name = table.TableName;
  TableFile file;
  // A missing or unreadable file draws one warning and no comparison: `file` is used only once
  // ReadTableFile has given no reason.
  if (!disk.Exists(path)) {
    AddWarning(warnings, WarningKind::TableFile, table.NameLine,
               {"Table ", name, ": there is no table file '", path, "'"});
  } else if (std::string reason = ReadTableFile(disk, path, file, TableFileName::Found);
             !reason.empty()) {
    AddWarning(warnings, WarningKind::TableFile, table.NameLine,
               {"Table ", name, ": the table file '", path, "' cannot be read: ", reason});
  } else {
    std::string_view fileName = std::string_view(path).substr(LastComponentStart(path));
    // At the NAME line, before every other warning of the table.
    if (file.Keyed) CheckPrimaryIndex(table, disk, dir, folders, fileName, warnings);
    std::vector<Warning> differences = CompareWithTableFile(table, endLine, file, fileName);
    warnings.insert(warnings.end(), differences.begin(), differences.end());
  }
  return warnings;
}
