// SPDX-License-Identifier: MIT
// The definition file as the reader sees it: bytes read through the file
// seam into a buffer of 64 KiB, whose lines the record reader takes 64
// characters a step (each read leaves room after it for the last such step).
#pragma once

#include <cstddef>
#include <string>

#include "system/file_system.h"

class Console;

constexpr char CtrlZ = 26;

struct DefinitionFile {
  FileSystem* Disk = nullptr;
  FileHandle Handle = -1;
  bool Open = false;
  // A Ctrl-Z or the end of the data was met: nothing more is read.
  bool Exhausted = false;
  std::size_t Pos = 0;
  std::size_t Filled = 0;
  // Shown before each read, which may wait on a pipe or a terminal: the
  // lines echoed so far are then on the screen, not held in its buffer.
  Console* Screen = nullptr;
  char Buffer[1 << 16];
};

// Opens the file (the I/O check follows); an empty name reads the standard input.
void OpenDefinitionFile(DefinitionFile& file, FileSystem& disk, const std::string& name);
void CloseDefinitionFile(DefinitionFile& file);
// Closes the file after a failure, without another check.
void ReleaseDefinitionFile(DefinitionFile& file);
