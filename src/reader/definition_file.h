// SPDX-License-Identifier: MIT
// The definition file as the reader sees it: bytes read through the file
// seam into a buffer of 64 KiB, whose lines the record reader takes 64
// characters a step (each read leaves room after it for the last such step).
// A file saved with a byte-order mark is read as the same text without one:
// the UTF-8 mark is dropped, and UTF-16 text becomes UTF-8 as it is read, a
// block at a time, so that every rule of the lines holds for it as for any
// file.
#pragma once

#include <cstddef>
#include <string>

#include "system/file_system.h"
#include "text/unicode.h"

class Console;

constexpr char CtrlZ = 26;

// How the file's bytes become the text read.
enum class FileText {
  Unknown,  // nothing read yet: the first bytes may be a byte-order mark
  Bytes,    // as they are
  Utf16Le,  // UTF-16 after the mark FF FE
  Utf16Be,  // UTF-16 after the mark FE FF
  Typed,    // typed at the console, a line a read, edited by the screen
};

// The room for the UTF-16 bytes of one block: they become at most half as
// many bytes again, which the text's buffer holds.
constexpr std::size_t WideRoom = 43646;

struct DefinitionFile {
  FileSystem* Disk = nullptr;
  FileHandle Handle = -1;
  bool Open = false;
  // Opened with an empty name: the standard input, which may be the console
  // the definition is typed at (Console::EditsTypedDefinition).
  bool FromStandardInput = false;
  // A Ctrl-Z or the end of the data was met: nothing more is read.
  bool Exhausted = false;
  // The last line read ended with a CR that was the last character read:
  // an LF that begins the next read belongs to it.
  bool LfMayFollow = false;
  std::size_t Pos = 0;
  std::size_t Filled = 0;
  // Shown before each read, which may wait on a pipe or a terminal: the
  // lines echoed so far are then on the screen, not held in its buffer.
  Console* Screen = nullptr;
  char Buffer[1 << 16];
  FileText Text = FileText::Unknown;
  // The UTF-16 bytes read and not yet turned into text, at most 3 between
  // blocks (an odd byte, the half of a surrogate pair); `WideEnded`: the
  // file has nothing more to give.
  std::size_t WideHeld = 0;
  bool WideEnded = false;
  char Wide[WideRoom];
};

// Opens the file (the I/O check follows); an empty name reads the standard input.
void OpenDefinitionFile(DefinitionFile& file, FileSystem& disk, const std::string& name);
// Reads the next block of the file's text into `into`, which has room for
// `room` bytes (at least Utf8RoomFor(WideRoom)), and sets `got` to how many
// it holds, 0 at the end of the file; returns the read's error number, 0
// when it went well. After the first block a file without a mark is read
// as it is, in one read. A definition typed at a screen that edits its
// lines is read from the screen, a line a block.
int ReadDefinitionBlock(DefinitionFile& file, char* into, std::size_t room, std::size_t& got);
void CloseDefinitionFile(DefinitionFile& file);
// Closes the file after a failure, without another check.
void ReleaseDefinitionFile(DefinitionFile& file);
