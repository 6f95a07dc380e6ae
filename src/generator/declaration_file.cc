// SPDX-License-Identifier: MIT
#include "generator/declaration_file.h"

#include <cerrno>

#include "console/break_stop.h"
#include "system/io_failure.h"

// Moves buffered declaration text to disk; a failed write or close becomes a thrown IoFailure,
// while abandoning discards unwritten text.
void WriteThrough::operator()(const char* data, std::size_t size) const {
  int error = File.Disk->Write(File.Handle, data, size);
  if (error != 0) throw IoFailure{WriteFault, IoSite::WriteLine, error};
}

void CreateDeclarationFile(DeclarationFile& file, FileSystem& disk, const std::string& name,
                           FileHandle input) {
  file.Disk = &disk;
  file.Buffer.Clear();
  int error = disk.Create(name, input, file.Handle);
  // The definition file named again is refused as a file that may not be
  // written, and told as what it is.
  if (error == DefinitionFileNamed) throw IoFailure{EACCES, IoSite::CreateDeclaration, error};
  CheckIo(error, IoSite::CreateDeclaration);
  file.Open = true;
}

void CloseDeclarationFile(DeclarationFile& file) {
  if (!file.Open) return;
  file.Buffer.Flush(WriteThrough{file});
  file.Open = false;
  int error = file.Disk->CloseWrite(file.Handle);
  // Ctrl-C while the run waited for another one replacing the same file:
  // the old file stays, and the run ends as Ctrl-C ends it.
  if (error == EINTR && BreakRequested()) throw RunStop{BreakStatus};
  if (error != 0) throw IoFailure{WriteFault, IoSite::CloseDeclaration, error};
}

void AbandonDeclarationFile(DeclarationFile& file) {
  if (!file.Open) return;
  file.Open = false;
  file.Buffer.Clear();
  file.Disk->Abandon(file.Handle);
}
