// SPDX-License-Identifier: MIT
// The choice of the two run files: each name from the command line or typed
// at a prompt near the bottom of the screen, checked, completed with its
// default extension and shown; the declaration file name derived from the
// definition file name when none is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "run/full_path.h"
#include "system/file_system.h"

// The result of choosing one name.
enum SelectStatus : std::uint16_t {
  NameAccepted = 0,       // definition file found, or declaration file not there yet
  EmptyAnswer = 2,        // the prompt was answered with an empty line
  InvalidCharacter = 3,   // a character outside the allowed set
  InputNotFound = 4,      // the definition file cannot be opened for reading
  OutputExists = 5,       // the declaration file is already there
  OutputIsDirectory = 6,  // the declaration file name names a directory: nothing is written
  NameTooLong = 7,        // longer than the tool holds (MaxNameLength): nothing is read or written
};

// The two run files. The names are the full paths in capitals, as the
// dialogue shows them; the host names are the same paths in the letter case
// of the file system, which is what is opened and created (empty: the
// standard stream, "-"). A device, a pipe or an open descriptor keeps the
// name as given in both. The message names are what every message about a
// file calls it: the user's own name (a relative one stays relative) with
// the extension added and the letter case found on disk.
struct RunFiles {
  PathName InName;
  std::uint16_t InStatus = 0;
  PathName OutName;
  std::uint16_t OutStatus = 0;
  PathName InHost;
  PathName OutHost;
  PathName InMessage;
  PathName OutMessage;
};

// The name of the standard streams: standard input as the definition file,
// standard output as the declaration file. Its host name is empty.
constexpr std::string_view StandardStreamName = "-";

// The command-line arguments after the program name.
using Arguments = std::vector<std::string>;

// The row near the bottom of a 25-row screen where the dialogue stands.
constexpr int DialogueRow = 24;

// Chooses both run files with the dialogue.
void SelectRunFiles(RunFiles& files, const Arguments& args, Console& screen, FileSystem& disk);

// The two run files: the definition file read by the run, the declaration
// file written by it.
enum class FileRole { Definition, Declaration };

// The role's label in the dialogue ("Input " and "Output") and the default
// extension of its names ("Pdf" and "Ptd").
std::string_view RoleLabel(FileRole role);
std::string_view RoleExtension(FileRole role);

// Chooses the name of the file in `role`: command-line argument 1 for the
// definition file, 2 for the declaration file, or the answer to the prompt
// when that argument is missing. The name is expanded to a full path and
// completed with the role's default extension when its last component has
// no full stop, whatever the character check found; "-" (the standard
// stream) and a device are used as given. `message` is the name messages give.
SelectStatus SelectFile(PathName& name, PathName& host, PathName& message, FileRole role,
                        const Arguments& args, Console& screen, FileSystem& disk);

// True when the file of the host name, as the file system has it (FindHostName),
// can be opened: for reading in the definition role, for reading and writing
// in the declaration role. A directory or a bad path gives false.
bool FileExists(FileSystem& disk, std::string_view host, FileRole role);

// The name with the extension of its last path component replaced by `ext`,
// or `ext` added when that component has no full stop, in the case style of
// that component.
PathName ReplaceExt(std::string_view name, std::string_view ext);

// The name as written, completed as the run's own file names are when its
// last component has no full stop: "." and `ext`, in small letters when that
// component has one, else in capitals; a last component that ends in full
// stops loses them. The standard stream, a device and "." or ".." stay as
// written.
PathName WithDefaultExtension(std::string_view written, std::string_view ext, FileSystem& disk);

// True for the characters a file name may hold once it is in capitals.
bool AllowedInName(char c);
