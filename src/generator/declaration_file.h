// SPDX-License-Identifier: MIT
// The declaration file: lines collected in a block buffer and written through
// the file seam; each write is followed by the I/O check.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "reader/table_def.h"
#include "system/file_system.h"
#include "text/output_buffer.h"

struct DeclarationFile {
  FileSystem* Disk = nullptr;
  FileHandle Handle = -1;
  bool Open = false;
  // Written 256 KiB at a time: a run writes nearly five bytes of
  // declarations for each byte it reads, and with 64 KiB writes a 100 MB
  // definition took a twentieth longer. Its pages are taken only as they
  // are filled.
  OutputBuffer<1 << 18, LineText::MaxLength> Buffer;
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
// file.
inline LineText StartLine(DeclarationFile& file) {
  return file.Buffer.StartLine(WriteThrough{file});
}
inline void EndLine(DeclarationFile& file, const LineText& line) {
  file.Buffer.EndLine(line.Length(), OutLineEnd);
}

// Appends the table name by copying its whole room, a fixed length, into the
// room after the line, and keeps as much of it as the name is long. The room
// after a line holds its free characters, the line end and the slack; when
// that is less than the name's room (never in the lines of a block, which put
// the name at most 26 characters in), the name is appended as a text. A
// block's lines name the table a dozen times.
// Measured: docs/performance.md#notes-from-the-code-text-console-generator.
[[gnu::always_inline]] inline void AppendTableName(LineText& line, const TableNameText& name) {
  constexpr std::size_t Room = TableNameText::MaxLength;
  if (line.Free() + 2 + LineText::Slack >= Room) {
    std::memcpy(line.End(), name.Room(), Room);
    line.Grow(name.Length());
  } else {
    line.Append(name);
  }
}

// A line of the text alone; an empty text gives an empty line.
inline void WriteOutLine(DeclarationFile& file, std::string_view text) {
  LineText line = StartLine(file);
  line.Append(text);
  EndLine(file, line);
}
inline void WriteBlankLine(DeclarationFile& file) {
  EndLine(file, StartLine(file));
}
