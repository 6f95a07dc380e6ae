// SPDX-License-Identifier: MIT
// The declaration file: lines collected in a block buffer and written through
// the file seam; each write is followed by the I/O check.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "system/file_system.h"
#include "text/output_buffer.h"

struct DeclarationFile {
  FileSystem* Disk = nullptr;
  FileHandle Handle = -1;
  bool Open = false;
  OutputBuffer<1 << 16, LineText::MaxLength> Buffer;
};

// The drain of the file's buffer: a write through the file seam, checked.
struct WriteThrough {
  DeclarationFile& File;
  void operator()(const char* data, std::size_t size) const;
};

// Creates (or replaces) the file; refused when it is the file open as `input`.
void CreateDeclarationFile(DeclarationFile& file, FileSystem& disk, const std::string& name,
                           FileHandle input);
// Writes what is buffered and closes the file.
void CloseDeclarationFile(DeclarationFile& file);
// Gives the file up after a failure, without another check.
void AbandonDeclarationFile(DeclarationFile& file);

// The line end of the declaration file: the platform's text convention.
#ifdef _WIN32
inline constexpr std::string_view OutLineEnd = "\r\n";
#else
inline constexpr std::string_view OutLineEnd = "\n";
#endif

// Every line is built where it is written from: StartLine gives a line at
// the end of the buffer, EndLine puts its line end and takes it into the
// file. Both are put in place where they are called: every line passes them.
inline LineText StartLine(DeclarationFile& file) {
  return file.Buffer.StartLine(WriteThrough{file});
}
inline void EndLine(DeclarationFile& file, const LineText& line) {
  file.Buffer.EndLine(line.Length(), OutLineEnd);
}

// A line of the text alone; an empty text gives an empty line.
void WriteOutLine(DeclarationFile& file, std::string_view text);
void WriteBlankLine(DeclarationFile& file);
