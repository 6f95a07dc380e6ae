// SPDX-License-Identifier: MIT
#include "reader/definition_file.h"

#include "system/io_failure.h"

// Opens and closes the definition file; Open is set only after the open's check, and both closing
// functions do nothing without it.
void OpenDefinitionFile(DefinitionFile& file, FileSystem& disk, const std::string& name) {
  file.Disk = &disk;
  file.Exhausted = false;
  file.Pos = file.Filled = 0;
  CheckIo(disk.OpenRead(name, file.Handle), IoSite::OpenDefinition);
  file.Open = true;
}

void CloseDefinitionFile(DefinitionFile& file) {
  if (!file.Open) return;
  // Cleared before the close is checked, so a later release cannot close the handle twice.
  file.Open = false;
  CheckIo(file.Disk->CloseRead(file.Handle), IoSite::CloseDefinition);
}

void ReleaseDefinitionFile(DefinitionFile& file) {
  if (!file.Open) return;
  file.Open = false;
  file.Disk->CloseRead(file.Handle);
}
