#include "generator/declaration_file.h"

#include "system/io_failure.h"

namespace {

void WriteBuffered(DeclarationFile& file) {
  if (file.Used == 0) return;
  std::size_t size = file.Used;
  file.Used = 0;
  if (file.Disk->Write(file.Handle, file.Buffer, size) != 0) {
    throw IoFailure{WriteFault, IoSite::WriteLine};
  }
}

void Put(DeclarationFile& file, std::string_view text) {
  while (!text.empty()) {
    if (file.Used == sizeof(file.Buffer)) WriteBuffered(file);
    std::size_t room = sizeof(file.Buffer) - file.Used;
    std::size_t take = text.size() < room ? text.size() : room;
    text.copy(file.Buffer + file.Used, take);
    file.Used += take;
    text.remove_prefix(take);
  }
}

void Put(DeclarationFile& file, char c) {
  if (file.Used == sizeof(file.Buffer)) WriteBuffered(file);
  file.Buffer[file.Used++] = c;
}

}  // namespace

void CreateDeclarationFile(DeclarationFile& file, FileSystem& disk, const std::string& name,
                           FileHandle input) {
  file.Disk = &disk;
  file.Used = 0;
  CheckIo(disk.Create(name, input, file.Handle), IoSite::CreateDeclaration);
  file.Open = true;
}

void CloseDeclarationFile(DeclarationFile& file) {
  if (!file.Open) return;
  WriteBuffered(file);
  file.Open = false;
  if (file.Disk->CloseWrite(file.Handle) != 0)
    throw IoFailure{WriteFault, IoSite::CloseDeclaration};
}

void AbandonDeclarationFile(DeclarationFile& file) {
  if (!file.Open) return;
  file.Open = false;
  file.Used = 0;
  file.Disk->Abandon(file.Handle);
}

void WriteOutLine(DeclarationFile& file, std::string_view text) {
  Put(file, text);
  Put(file, '\n');
}

void WriteBlankLine(DeclarationFile& file) {
  Put(file, '\n');
}
