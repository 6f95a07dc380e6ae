// SPDX-License-Identifier: MIT
// The I/O failures of the two run files, and the check that follows every
// operation on them. A failure ends the run at once: the driver writes
// "Runtime error NNN at SSSS:OOOO." and exits with the error number.
#pragma once

#include <cstdint>

// Error numbers that are not the platform's own.
constexpr int ReadFault = 100;     // a read of the definition file failed
constexpr int WriteFault = 101;    // a write, flush or close of the declaration file failed
constexpr int HeapOverflow = 203;  // the run ran out of memory

// The place of each check: a subsystem segment and a fixed offset per call site.
enum class IoSite : std::uint32_t {
  OpenDefinition = 0x0001'0010,
  CreateDeclaration = 0x0001'0020,
  CloseDefinition = 0x0001'0030,
  CloseDeclaration = 0x0001'0040,
  ReadLine = 0x0002'0010,
  EndOfFileTest = 0x0002'0020,
  WriteLine = 0x0003'0010,
  OutOfMemory = 0x0001'0050,  // wherever the run asked for memory
};

// Thrown by a failed check; caught by the run driver, which reports it, as
// it reports running out of memory.
struct IoFailure {
  int Number;
  IoSite Site;
  // The platform's error number behind a read or write fault (100, 101),
  // or the file seam's own reason behind an error number (DefinitionFileNamed);
  // 0 where `Number` alone says it.
  int Reason = 0;
};

inline void CheckIo(int error, IoSite site) {
  if (error != 0) throw IoFailure{error, site};
}
