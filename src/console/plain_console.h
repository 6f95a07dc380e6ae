// SPDX-License-Identifier: MIT
// The plain screen stream, for output that is not a terminal: each line end
// and each bare LF is written as "\n", BEL and CR are dropped, every other
// character is written as it is. Colour and cursor operations write nothing.
// Keys, when there is a keyboard, come from it, never from the stream.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "console/break_stop.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "text/output_buffer.h"

// Where the plain stream's bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Failed writes are dropped: a closed screen stops nothing.
  virtual void Put(const char* data, std::size_t size) = 0;
  // One typed line without its line end; false when there is none.
  virtual bool GetLine(std::string& line) = 0;
  // Hands on at once what is held back for a later write.
  virtual void Flush() {}
};

class PlainConsole : public Console {
 public:
  // Without `keys` no key is ever waiting.
  explicit PlainConsole(ByteSink& sink, Keyboard* keys = nullptr) : Sink(sink), KeyInput(keys) {
    HasKeyboard = keys != nullptr;
    Room.Buffer = Out.Lines();
    Room.Fill = &Out.Fill();
    Room.Block = OutBlock;
    Room.CommitsPlain = true;
  }
  ~PlainConsole() override;
  // The line room points into the console itself.
  PlainConsole(const PlainConsole&) = delete;
  PlainConsole& operator=(const PlainConsole&) = delete;

  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  void WriteOutsideText(std::string_view text) override;
  // The stream goes to a terminal that shows `characters`: a text from
  // outside, and a line built in place (the echo of a definition line),
  // shows its BEL, BS, LF and CR as their symbols (a `?` on a terminal of
  // other characters) instead of writing them.
  void ShowOutsideControls(CharacterSet characters) {
    ShowsOutside = true;
    Shown = characters;
  }
  void EndLine(LineText line) override;
  int CursorColumn() override { return Column; }
  int CursorRow() override { return 1; }
  void MoveCursor(int, int) override {}
  void ClearToEndOfRow() override {}
  void SetColour(int) override {}
  std::uint16_t ReadKeyCode() override;
  std::size_t ReadLine(char* into, std::size_t capacity) override;
  bool ReadingStandardInput() override {
    return KeyInput != nullptr && KeyInput->GiveWayToTypedInput();
  }
  void Flush() override;

 private:
  // The buffer's drain: the sink.
  struct ToSink {
    ByteSink& Sink;
    void operator()(const char* data, std::size_t size) const { Sink.Put(data, size); }
  };
  void Put(char c) { Out.Put(c, ToSink{Sink}); }
  void Put(std::string_view text) { Out.Put(text, ToSink{Sink}); }

  // The line room serves every line but the first after a full block, once
  // in 64 KiB; a plain line is taken there while the cursor is at column 1.
  LineText StartScreenLine() override;
  void EndScreenPlainLine(LineText line) override;
  void StopOnBreak();
  void SetColumn(int column) {
    Column = column;
    Room.CommitsPlain = column == 1;
  }

  ByteSink& Sink;
  Keyboard* KeyInput;
  BreakStop Break;
  bool ShowsOutside = false;
  CharacterSet Shown = CharacterSet::Other;
  static constexpr std::size_t OutBlock = 1 << 16;
  OutputBuffer<OutBlock, MaxLineLength> Out;
  int Column = 1;
};

// The answer to a prompt read as one line of `lines` (standard input), not
// echoed: what was written so far is shown first, and the console's line end
// follows the answer.
std::size_t ReadStreamLine(Console& screen, ByteSink& lines, char* into, std::size_t capacity);

// A sink on a file descriptor (standard output, standard input for lines).
// A write that fails is not retried, nor is any write after it: the run
// goes on, and asks WriteError at its end.
class FdSink : public ByteSink {
 public:
  FdSink(int outFd, int inFd) : OutFd(outFd), InFd(inFd) {}
  void Put(const char* data, std::size_t size) override;
  bool GetLine(std::string& line) override;

  // The C library's number of the first write that failed (ENOSPC), 0 when
  // none did. A reader that went away (EPIPE) is no failure: whoever reads
  // a run's screen may stop at any line (`| head`).
  int WriteError() const { return Failed == EPIPE ? 0 : Failed; }

 private:
  int OutFd;
  int InFd;
  int Failed = 0;  // the first failed write's number, EPIPE included
};

// A sink that holds what is put and hands it on a block at a time: the
// lines of a quiet run, one system call for many lines instead of one a
// line (a run of many warnings writes tens of thousands). What is held goes
// on when the block is full, on Flush, and when the sink goes.
class BlockSink : public ByteSink {
 public:
  explicit BlockSink(ByteSink& to) : To(to) {}
  ~BlockSink() override { Flush(); }
  BlockSink(const BlockSink&) = delete;
  BlockSink& operator=(const BlockSink&) = delete;

  void Put(const char* data, std::size_t size) override {
    if (size > Block - Used) [[unlikely]] {
      Flush();
      if (size >= Block) {
        To.Put(data, size);
        return;
      }
    }
    std::memcpy(Held + Used, data, size);
    Used += size;
  }
  bool GetLine(std::string& line) override { return To.GetLine(line); }
  void Flush() override {
    if (Used == 0) return;
    const std::size_t size = Used;
    Used = 0;
    To.Put(Held, size);
  }

 private:
  static constexpr std::size_t Block = 1 << 16;
  ByteSink& To;
  // Not set when the sink is made: only the `Used` characters are read.
  char Held[Block];
  std::size_t Used = 0;
};

// A sink that keeps everything in memory, for tests and the fuzz target.
class StringSink : public ByteSink {
 public:
  void Put(const char* data, std::size_t size) override { Text.append(data, size); }
  bool GetLine(std::string& line) override;

  std::string Text;
  std::string Input;  // lines to hand out, each ending with "\n"
};
