// SPDX-License-Identifier: MIT
// The field lines that the field block takes where they stand in the read
// buffer against the same lines read through NextRecord: a definition read
// a character at a time never has a whole line in the buffer, and so gives
// the general path's records, echo and polls, which every other way of
// reading it must give too. Reads of a few characters split the lines at
// every place, a CR at the end of a read among them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "field_types/field_types.h"
#include "reader/field_block.h"
#include "reader/record_reader.h"
#include "support/tool_run.h"

namespace {

// Everything the block leaves that a later step or the screen shows.
std::string Outcome(OpenRun& open) {
  const RunState& state = open.State();
  const TableDef& table = state.Table;
  std::ostringstream out;
  out << "fields " << int{table.FieldCount} << " widths " << int{table.MaxNameWidth} << ' '
      << int{table.MaxLengthWidth} << " error " << state.ErrorCode << " field '"
      << state.ErrorField.View() << "' reason " << static_cast<int>(state.ErrorReason) << " type "
      << int{state.ErrorType} << " block " << static_cast<int>(state.BlockState) << " line "
      << state.Reader.LineNumber.Value() << " eof " << state.Reader.EofRead << " at end "
      << AtEnd(open.State().Reader) << " polls " << open.Screen.Polls << '\n';
  for (std::size_t i = 1; i <= table.FieldCount; ++i) {
    const FieldDef& field = table.Field(i);
    out << '[' << field.FieldName.View() << "][" << field.TypeCode.View() << "]["
        << field.LengthCode.View() << "][" << field.FieldComment.View() << "] line "
        << table.FieldLine(i) << '\n';
  }
  for (const LineDrops& drops : table.Drops) {
    out << "drops line " << drops.Line << " kind " << static_cast<int>(drops.Kind) << " what "
        << drops.What << " subject " << drops.Subject.View() << '\n';
  }
  out << open.TakeRaw();
  return out.str();
}

// The block read from `lines`, `chunk` characters a read, with the lines
// and drops noted as --paradox notes them; `level` as the table's. A first
// field line comes before them: the block's first line is read before
// anything is in the buffer.
std::string ReadBlock(const std::string& lines, std::size_t chunk, std::uint8_t level,
                      bool* lastKept = nullptr) {
  OpenRun open("first N\r\n" + lines, chunk);
  RunState& state = open.State();
  state.BlockState = Block::InTable;
  state.Table.Level = level;
  state.NoteLines = true;
  state.ParadoxRules = true;
  ReadFieldBlock(state);
  // NextRecord keeps the text of the data record it read last; a line
  // taken in the buffer leaves none.
  if (lastKept != nullptr) *lastKept = !state.Reader.Params.Empty();
  return Outcome(open);
}

std::string Repeat(char c, std::size_t count) {
  return std::string(count, c);
}

// `count` words of one letter, one blank apart.
std::string Words(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "w" : " w";
  return text;
}

struct BlockCase {
  std::string Name;
  std::string Lines;
  // The last line is one the block takes in the buffer when the whole
  // definition is read at once: the test reaches the path it compares.
  bool LastInBuffer;
  std::uint8_t Level = NoLevel;
};

const BlockCase Cases[] = {
    {"usual lines", "CUSTNO N Customer number\r\nNAME a 30  Customer   name\r\nAmount $\r\n", true},
    {"LF alone", "a N x\nb A 5 y z\n", true},
    {"CR alone", "a N x\rb A 5 y z\r", true},
    {"no line end at the end", "a N x\r\nb N", false},
    {"trailing and leading blanks", "   a N x    \r\n b   A   7  \r\n", true},
    {"comment blanks", "a N  x   y  z\r\nb N x y\r\nc N x  y\r\n", true},
    {"comment over 50", "b N " + Repeat('c', 30) + " " + Repeat('d', 25) + "\r\n", true},
    {"comment of 49, 50 and 51",
     "a N " + Repeat('c', 30) + " " + Repeat('d', 17) + "\r\nb N " + Repeat('c', 30) + " " +
         Repeat('d', 18) + "\r\nc N " + Repeat('c', 30) + " " + Repeat('d', 19) + "\r\n",
     true},
    {"name of 25 and 26", Repeat('n', 25) + " N\r\n" + Repeat('m', 26) + " N x\r\n", true},
    {"name of 31", Repeat('n', 31) + " N x\r\n", true},
    {"name of 32", Repeat('n', 32) + " N x\r\n", false},
    {"comment word of 31", "a N " + Repeat('c', 31) + " d\r\n", true},
    {"comment word of 32", "a N " + Repeat('c', 32) + " d\r\n", false},
    {"20 words", "a N " + Words(18) + "\r\n", true},
    {"21 words", "a N " + Words(19) + "\r\n", false},
    {"21 words far apart", "a N " + Words(10) + "  " + Words(9) + "\r\n", false},
    {"20 words and blanks", "a  N " + Words(18) + "      \r\n", true},
    {"line of 63", "a N " + Repeat('c', 30) + " " + Repeat('d', 28) + "\r\n", true},
    {"line of 64", "a N " + Repeat('c', 30) + " " + Repeat('d', 29) + "\r\n", false},
    {"line of 63 and blanks", "a N " + Repeat('c', 28) + " " + Repeat('d', 30) + "   \r\n", false},
    {"line of 255", "a N " + Repeat('c', 30) + Repeat(' ', 190) + Repeat('d', 31) + "\r\n", false},
    {"line of 256", "a N " + Repeat('c', 30) + Repeat(' ', 190) + Repeat('d', 32) + "\r\n", false},
    {"lengths", "a A 1\r\nb a 99 x\r\nc A 030\r\nd A 255 y\r\n", true},
    {"length of four digits", "a A 0030 x\r\n", false},
    // The length word's characters are read past its end: what follows it
    // does not count, and a character next to the digits ('/' and ':') is
    // none.
    {"digits after the length", "a A 5 12\r\nb A 7 3456\r\nc A 12 9\r\n", true},
    {"length next to the line end", "a A 5\r\nb A 12\nc A 123\r\n", true},
    {"characters beside the digits", "a A 1/\r\nb A 1:\r\nc A /1\r\nd A 9:9\r\n", false},
    {"hexadecimal length", "a A $1E x\r\n", false},
    {"signed length", "a A +5\r\n", false},
    {"length out of range", "a A 0\r\nb N\r\n", false},
    {"length of 256", "a A 256\r\n", false},
    {"no length", "a A\r\n", false},
    {"unknown type", "a X\r\n", false},
    {"one word", "a\r\n", false},
    {"words of any letter case", "a number x\r\nb Date\r\nc short\r\nd $money\r\n", true},
    {"comments and blank lines", "* a comment\r\n\r\n   \r\na N\r\n*\r\n \r\nb N x\r\n", true},
    {"comment at the end", "a N\r\n* a comment\r\n", true},
    {"blank line at the end", "a N\r\n   \r\n", true},
    {"tab", "a N\tx\r\nb N\r\n", true},
    {"tab in a comment", "a N x\ty\r\n", false},
    {"control character", "a N \x01x\r\nb N\r\n", true},
    {"Ctrl-Z", "a N x\r\nb N\x1a y\r\n", false},
    {"characters past ASCII and DEL", "a N caf\xc3\xa9 \x7f x\r\n", true},
    {"quote without a level", "\"a N x\r\n", true},
    {"command", "a N\r\n~END x\r\nb N\r\n", false},
    {"blank before a tilde", "a N\r\n ~END N\r\n", true},
    {"command in any letter case", "a N\r\n~end x\r\n", false},
    {"level", "a N x\r\nb A 10 y\r\nd M 10 memo\r\nc I\r\n", true, 5},
    {"quote under a level", "a N\r\n\"a b\" N x\r\n", false, 5},
    {"type word under a level", "a N\r\nb Number\r\n", false, 5},
    {"type of a later format", "a N\r\nb I\r\n", false, 3},
};

TEST(BufferedFieldLines, GiveTheRecordsEchoAndPollsOfTheGeneralPath) {
  for (const BlockCase& c : Cases) {
    std::string expected = ReadBlock(c.Lines, 1, c.Level);
    bool lastKept = false;
    EXPECT_EQ(ReadBlock(c.Lines, 1 << 16, c.Level, &lastKept), expected) << c.Name;
    EXPECT_NE(lastKept, c.LastInBuffer) << c.Name;
    for (std::size_t chunk : {2, 3, 5, 7, 16, 63, 64, 65}) {
      EXPECT_EQ(ReadBlock(c.Lines, chunk, c.Level), expected) << c.Name << ", " << chunk;
    }
  }
}

// 128 fields fill the table: the next line is told as one too many, and a
// one-word line after them as too few, whichever path reads them.
TEST(BufferedFieldLines, KeepTheFaultsOfAFullTable) {
  std::string full;
  for (int i = 1; i <= 128; ++i) full += "f" + std::to_string(i) + " N x\r\n";
  for (std::string last : {"g N\r\n", "g\r\n", "~END\r\n"}) {
    std::string expected = ReadBlock(full + last, 1, NoLevel);
    EXPECT_EQ(ReadBlock(full + last, 1 << 16, NoLevel), expected) << last;
    EXPECT_EQ(ReadBlock(full + last, 7, NoLevel), expected) << last;
  }
}

// A block longer than the read buffer: its lines stand across the end of
// one read and the start of the next at every place near it (the comment
// lines between the fields move the fields along by one character each), a
// CR ending a read among them.
TEST(BufferedFieldLines, GiveTheSameRecordsAcrossTheEndOfTheBuffer) {
  std::string lines;
  for (int field = 1; field < 128; ++field) {
    std::string comment = "* " + Repeat('c', static_cast<std::size_t>(field % 60));
    for (int k = 0; k < 16; ++k) lines += comment + "\r\n";
    lines += "f" + std::to_string(field) + " A " + std::to_string(field) + " the field\r\n";
  }
  ASSERT_GT(lines.size(), std::size_t{1} << 16);
  std::string expected = ReadBlock(lines + "~END\r\n", 1, NoLevel);
  for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{4093}}) {
    EXPECT_EQ(ReadBlock(lines + "~END\r\n", chunk, NoLevel), expected) << chunk;
  }
}

// An Esc seen at any poll stops the block at the same line.
TEST(BufferedFieldLines, StopAtTheSameLineForAnEsc) {
  const std::string lines = "a N\r\n* note\r\n\r\nb N x\r\nc A 5\r\n~END\r\n";
  for (int esc = 1; esc <= 6; ++esc) {
    std::string results[2];
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 16}) {
      OpenRun open(lines, chunk);
      open.State().BlockState = Block::InTable;
      open.Screen.Keys.assign(static_cast<std::size_t>(esc - 1), 0);
      open.Screen.Keys.push_back(EscKey);
      ReadFieldBlock(open.State());
      results[chunk == 1 ? 0 : 1] =
          Outcome(open) + " esc " + std::to_string(open.State().Reader.EscapeSeen);
    }
    EXPECT_EQ(results[1], results[0]) << "Esc at poll " << esc;
  }
}

// Every record NextRecord reads from `text`, `chunk` characters a read,
// after a first data line: each command with its keyword and parameters.
std::string ReadRecords(const std::string& text, std::size_t chunk) {
  OpenRun open("first\r\n" + text, chunk);
  ReaderState& reader = open.State().Reader;
  std::ostringstream out;
  while (!reader.EofRead && !AtEnd(reader)) {
    NextRecord(reader, open.State().Words, open.Screen);
    out << static_cast<int>(reader.CommandFound) << " [" << reader.CommandWord.View() << "] ["
        << reader.Params.View() << "] line " << reader.LineNumber.Value() << '\n';
  }
  out << "eof " << reader.EofRead << " polls " << open.Screen.Polls << '\n' << open.TakeRaw();
  return out.str();
}

// Each text read whole, and in reads of a few characters, gives the records
// it gives read a character at a time, which never has a line in the buffer.
template <std::size_t Count>
void ExpectTheRecordsOfTheLineRead(const std::string (&texts)[Count]) {
  for (const std::string& text : texts) {
    std::string expected = ReadRecords(text, 1);
    EXPECT_EQ(ReadRecords(text, 1 << 16), expected) << text;
    for (std::size_t chunk : {2, 3, 7, 16, 64}) {
      EXPECT_EQ(ReadRecords(text, chunk), expected) << text << ", " << chunk;
    }
  }
}

// Command lines taken where they stand in the read buffer give the records
// of the line read: every keyword in any letter case, parameters after any
// blanks, and the lines left to the line read (a blank after the tilde, an
// unknown keyword and the flush after it, a tab, a long line). The blank
// lines and comments between them are read past alike, and words that fold
// like a keyword without being one (a character that is no letter, or one
// of 128 and over) name none.
TEST(BufferedCommandLines, GiveTheRecordsEchoAndPollsOfTheLineRead) {
  const std::string texts[] = {
      "~NAME Orders the orders\r\n~SAVEALL\r\n~INDEX a b\r\n~FIELDS\r\na N\r\n~END\r\n",
      "~name t\r\n~Index  a   b  \r\n~fields   \r\n~end x\r\n~level 5\r\n~LEVEL\r\n",
      "~ END\r\n~  NAME t\r\n~\r\n~ \r\n",
      "~ENDX\r\na N\r\n~END\r\n~EN\r\n* skipped\r\n~eof\r\n",
      "~NAMES t\r\n~end\r\n~SAVEALLX\r\n~END\r\n",
      "~END\tx\r\n~NAME\tt\r\n~NAME t\x01u\r\n",
      "~NAME " + Repeat('t', 60) + "\r\n~INDEX " + Repeat('k', 30) + " " + Repeat('k', 30) + "\r\n",
      "~EOF\r\n~NAME after the end\r\n",
      "~END\r~NAME t\n~EOF",
      "\r\n   \r\n* c\r\n~NAME t\r\n\r\n*\r\n~END\r\n   * not a comment\r\n\r\n",
      "~nAmE t\r\n~EnD\r\n~E\xC5"
      "D\r\n~\xC5ND\r\n~E`D\r\n~E@D\r\n~ENd\r\n~SAVEAL\r\n~EOF2\r\n",
  };
  ExpectTheRecordsOfTheLineRead(texts);
}

// The comments and blank lines between the commands are read past where
// they stand in the read buffer as the line read reads past them: the same
// records, echo and polls, before a command, a data record, an unknown
// command and at the end of the file, whatever the line's end.
TEST(BufferedSkippedLines, GiveTheRecordsEchoAndPollsOfTheLineRead) {
  const std::string texts[] = {
      "* a comment\r\n\r\n   \r\n~NAME t\r\n*\r\n~INDEX a\r\n",
      "\r\n* one\r\n* two\r\ndata line\r\n\r\n~ENDX\r\n* in the flush\r\n~END\r\n",
      "~NAME t\n\n*x\n\r\r~FIELDS\r\n* last\r\n\r\n",
      "*" + Repeat('c', 70) + "\r\n" + Repeat(' ', 63) + "\r\n*\tx\r\n~EOF\r\n* after\r\n",
      "* no line end",
  };
  ExpectTheRecordsOfTheLineRead(texts);
}

}  // namespace
