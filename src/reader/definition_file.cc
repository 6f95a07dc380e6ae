// SPDX-License-Identifier: MIT
#include "reader/definition_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "system/io_failure.h"

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view LittleEndianMark = "\xFF\xFE";
constexpr std::string_view BigEndianMark = "\xFE\xFF";

// The bytes read so far are the start of a mark, and more may complete it.
bool MayBeMark(std::string_view head) {
  auto starts = [&](std::string_view mark) {
    return head.size() < mark.size() && mark.starts_with(head);
  };
  return starts(Utf8Mark) || starts(LittleEndianMark) || starts(BigEndianMark);
}

// Turns what is held of the UTF-16 bytes into text, reading more only when
// it gives none: a line typed at the terminal is read on at once.
int ReadUtf16Block(DefinitionFile& file, char* into, std::size_t& got) {
  ByteOrder order = file.Text == FileText::Utf16Le ? ByteOrder::Little : ByteOrder::Big;
  for (;;) {
    std::string_view held(file.Wide, file.WideHeld);
    Utf16Taken done = Utf16ToUtf8(held, order, file.WideEnded, into);
    file.WideHeld -= done.Taken;
    std::memmove(file.Wide, file.Wide + done.Taken, file.WideHeld);
    got = done.Written;
    if (got > 0 || file.WideEnded) return 0;
    std::size_t read = 0;
    char* free = file.Wide + file.WideHeld;
    int error = file.Disk->Read(file.Handle, free, WideRoom - file.WideHeld, read);
    if (error != 0) return error;
    file.WideHeld += read;
    file.WideEnded = read == 0;
  }
}

// The next line typed at the console, with its line end; none once the
// typing has ended.
int ReadTypedLine(DefinitionFile& file, char* into, std::size_t& got) {
  got = file.Screen->ReadTypedDefinition(into);
  return 0;
}

// The first block: the file's first bytes say how it is read from here.
// At most WideRoom bytes are read, so that UTF-16 ones fit where they wait.
int ReadFirstBlock(DefinitionFile& file, char* into, std::size_t room, std::size_t& got) {
  if (file.FromStandardInput && file.Screen != nullptr && file.Screen->EditsTypedDefinition()) {
    file.Text = FileText::Typed;
    return ReadTypedLine(file, into, got);
  }
  room = std::min(room, WideRoom);
  got = 0;
  std::size_t read = 0;
  do {
    int error = file.Disk->Read(file.Handle, into + got, room - got, read);
    if (error != 0) return error;
    got += read;
  } while (read > 0 && MayBeMark(std::string_view(into, got)));
  std::string_view head(into, got);
  file.Text = FileText::Bytes;
  if (head.starts_with(Utf8Mark)) {
    got -= Utf8Mark.size();
    std::memmove(into, into + Utf8Mark.size(), got);
    // Only the mark came: the text starts with the next read.
    if (got == 0) return file.Disk->Read(file.Handle, into, room, got);
  } else if (head.starts_with(LittleEndianMark) || head.starts_with(BigEndianMark)) {
    bool little = head.starts_with(LittleEndianMark);
    file.Text = little ? FileText::Utf16Le : FileText::Utf16Be;
    file.WideHeld = got - LittleEndianMark.size();
    std::memcpy(file.Wide, into + LittleEndianMark.size(), file.WideHeld);
    file.WideEnded = read == 0;
    return ReadUtf16Block(file, into, got);
  }
  return 0;
}

}  // namespace

void OpenDefinitionFile(DefinitionFile& file, FileSystem& disk, const std::string& name) {
  file.Disk = &disk;
  file.FromStandardInput = name.empty();
  file.Exhausted = false;
  file.LfMayFollow = false;
  file.Pos = file.Filled = 0;
  file.Text = FileText::Unknown;
  file.WideHeld = 0;
  file.WideEnded = false;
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

static_assert(Utf8RoomFor(WideRoom) >= MaxDefinitionLine + 2, "a typed line fits a block");

int ReadDefinitionBlock(DefinitionFile& file, char* into, std::size_t room, std::size_t& got) {
  if (file.Text == FileText::Bytes) [[likely]]
    return file.Disk->Read(file.Handle, into, room, got);
  if (file.Text == FileText::Unknown) return ReadFirstBlock(file, into, room, got);
  if (file.Text == FileText::Typed) return ReadTypedLine(file, into, got);
  return ReadUtf16Block(file, into, got);
}
