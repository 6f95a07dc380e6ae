// SPDX-License-Identifier: MIT
// The file seam on Windows.
//
// The declaration file is never truncated while the run may still fail: it
// is written under a temporary name beside it, opened with delete access and
// marked to be deleted when its handle closes. At the end of a run that went
// well the mark is cleared and the file is renamed over the old one by its
// handle; a failed run, or one that is killed, closes the handle and the
// temporary file goes with it. So no run leaves a half-written declaration
// file or a stray temporary one.
//
// Where no file can be made beside an old declaration file (a folder that
// refuses new files but holds a writable file, a full disk), the new text
// waits in a temporary file in the user's temporary folder, marked in the
// same way, and is copied over the old file once the run has ended well;
// so it is too where the rename is refused (a program holds the old file
// open without letting it be replaced). The copy first sets the old file's
// end to the new size, so that a disk without the room fails before a byte
// is overwritten, and holds off the console's stop events while it runs.
// The old file keeps its own attributes, owner and access list: it is the
// same file, with the new text.
//
// Names are held as UTF-8, as the command line and the prompts give them,
// and opened by their UTF-16 form; none passes through the ANSI code page. Error numbers are the C
// library's, as in the POSIX build: 2 not found, 13 access denied, 21 a directory.
#include <errno.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>

#include "system/console_lines-win32.h"
#include "system/file_system.h"
#include "system/handle_io-win32.h"
#include "system/stop_events-win32.h"
#include "system/wide_text-win32.h"

namespace {

// The C library's numbers, as the POSIX build gives them: 13 and 21.
constexpr int AccessDenied = EACCES;
constexpr int IsDirectory = EISDIR;

// Every kind of open shares every access: the tool must not lock out an
// editor, and the rename at the end needs the delete share of others.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring Wide(const std::string& name) {
  return Utf16(name);
}

std::string Narrow(const wchar_t* text, std::size_t length) {
  return Utf8(text, length);
}

bool IsDirectoryName(const std::wstring& name) {
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The last component of `name` without its extension or trailing blanks, in
// capitals: what Windows looks at to tell a device name.
std::wstring DeviceBase(const std::wstring& name) {
  std::size_t start = name.find_last_of(L"\\/:");
  start = start == std::wstring::npos ? 0 : start + 1;
  std::wstring base = name.substr(start, name.find(L'.', start) - start);
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t& c : base) c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
  return base;
}

// True for a name whose last component is one of the devices that every
// folder holds (CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$),
// with or without an extension, in any letter case. NUL is not among them:
// writing to it discards what is written, as the user asks.
bool IsReservedDevice(const std::wstring& name) {
  std::wstring base = DeviceBase(name);
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"CONIN$" ||
      base == L"CONOUT$") {
    return true;
  }
  return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
         base[3] >= L'1' && base[3] <= L'9';
}

// True for any device name, NUL included.
bool IsDeviceName(const std::wstring& name) {
  return IsReservedDevice(name) || DeviceBase(name) == L"NUL";
}

// The error of an open of `name` that failed just now: a directory is
// refused with access denied, and reported as a directory.
int OpenError(const std::wstring& name) {
  DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && IsDirectoryName(name)) return IsDirectory;
  return ErrorNumber(error);
}

HANDLE OpenExisting(const std::wstring& name, DWORD access) {
  return CreateFileW(name.c_str(), access, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

bool MarkDeleteOnClose(HANDLE file, bool marked) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = marked ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition)) !=
         0;
}

std::wstring FullName(const std::wstring& name) {
  DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return full;
}

// A new file in folder `dir` ("" or ending in a separator) for the text of
// `base`, opened for reading and writing with delete access and marked to
// go when it is closed; INVALID_HANDLE_VALUE when none can be made there,
// with `error` the system's reason.
HANDLE MakeTemporary(const std::wstring& dir, const std::wstring& base, DWORD& error) {
  error = ERROR_FILE_EXISTS;
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    std::wstring name = dir + L"~" + base + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(attempt) + L".tmp";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error = GetLastError();
      if (error == ERROR_FILE_EXISTS) continue;
      return file;
    }
    if (MarkDeleteOnClose(file, true)) return file;
    // Without the mark a killed run would leave it: it is not used.
    error = GetLastError();
    CloseHandle(file);
    DeleteFileW(name.c_str());
    return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

// A temporary file beside `target` (a full name), for the file that
// replaces it.
HANDLE MakeBeside(const std::wstring& target, DWORD& error) {
  std::size_t slash = target.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  return MakeTemporary(dir, base, error);
}

// A temporary file in the user's temporary folder, where the new text of
// `target` waits when no file can be made beside it.
HANDLE MakeElsewhere(const std::wstring& target) {
  wchar_t dir[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, dir);
  if (length == 0 || length > MAX_PATH) return INVALID_HANDLE_VALUE;
  std::size_t slash = target.find_last_of(L"\\/");
  std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  DWORD ignored = 0;
  return MakeTemporary(std::wstring(dir, length), base.substr(0, 64), ignored);
}

bool SizeOf(HANDLE file, LONGLONG& size) {
  LARGE_INTEGER found{};
  if (!GetFileSizeEx(file, &found)) return false;
  size = found.QuadPart;
  return true;
}

bool SetEnd(HANDLE file, LONGLONG size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof(end)) != 0;
}

// Reserves the room for `size` bytes in `file`: its clusters are taken and
// its end is set there. 0 or the system's reason. A file system that knows
// no reservation of its own (one of the network) only gets the new end.
DWORD Reserve(HANDLE file, LONGLONG size) {
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = size;
  if (!SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof(room))) {
    DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return error;
  }
  return SetEnd(file, size) ? 0 : GetLastError();
}

bool SeekTo(HANDLE file, LONGLONG at) {
  LARGE_INTEGER offset{};
  offset.QuadPart = at;
  return SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) != 0;
}

// Copies the bytes of `from` from `begin` to `end` over the same bytes of
// `to`. 0 or the system's reason.
DWORD CopyBytes(HANDLE from, HANDLE to, LONGLONG begin, LONGLONG end) {
  if (!SeekTo(from, begin) || !SeekTo(to, begin)) return GetLastError();
  std::string block(1 << 16, '\0');
  for (LONGLONG at = begin; at < end;) {
    DWORD want = static_cast<DWORD>(std::min<LONGLONG>(end - at, block.size()));
    DWORD got = 0;
    if (!ReadFile(from, block.data(), want, &got, nullptr)) return GetLastError();
    if (got == 0) return ERROR_HANDLE_EOF;  // the file is shorter than it was
    DWORD error = WriteAll(to, block.data(), got);
    if (error != 0) return error;
    at += got;
  }
  return 0;
}

// Writes the complete new text of `from` over the old file `to`, with the
// console's stop events held off. The room for the new text is reserved
// first, and the part beyond the old end is written before any old byte is
// overwritten, which holds on a file system that only notes a new end (a
// network share, a sparse file): where there is no room, the old file is
// left as it was, cut back to its old size. Only a failure of the disk in
// the middle of the copy can leave a mix of the two. 0 or the system's
// reason.
DWORD CopyOver(HANDLE from, HANDLE to) {
  HoldStopEvents();
  LONGLONG next = 0, old = 0;
  DWORD error = 0;
  if (!SizeOf(from, next) || !SizeOf(to, old)) {
    error = GetLastError();
  } else if (next > old &&
             ((error = Reserve(to, next)) != 0 || (error = CopyBytes(from, to, old, next)) != 0)) {
    SetEnd(to, old);  // nothing more can be done: the old bytes are all still there
  } else {
    error = CopyBytes(from, to, 0, std::min(old, next));
    if (error == 0 && next < old && !SetEnd(to, next)) error = GetLastError();
  }
  ReleaseStopEvents();
  return error;
}

// Renames the open file over `target`, replacing it.
bool RenameOver(HANDLE file, const std::wstring& target) {
  std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::string space(sizeof(FILE_RENAME_INFO) + nameBytes, '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(space.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  target.copy(rename->FileName, target.size());
  return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                    static_cast<DWORD>(space.size())) != 0;
}

// How one declaration file is being written.
enum class Way {
  InPlace,   // straight into the file: a device or the standard output
  Fresh,     // straight into a new file, which a run that does not complete takes away
  Replace,   // into a temporary file beside it, which replaces it by a rename
  CopyOver,  // into a temporary file elsewhere, copied over the old file at the end
};

// One open file: its handle, and for a declaration file written under a
// temporary name, the full name it replaces at the end and, for a copy over
// it, the old file open for writing.
struct OpenFile {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  std::wstring Target;  // empty when written straight into the file
  Way How = Way::InPlace;
  HANDLE Old = INVALID_HANDLE_VALUE;
};

// The end of a run that writes beside the old file: the temporary file
// replaces it by a rename. Where the rename is refused (a program holds the
// old file open and does not let it be replaced), the text is copied over
// the old file instead. Should both fail, the mark goes back on and the
// closing handle takes the temporary file with it. 0 or the system's reason.
DWORD FinishReplace(const OpenFile& file) {
  if (!MarkDeleteOnClose(file.Handle, false)) return GetLastError();
  if (RenameOver(file.Handle, file.Target)) return 0;
  DWORD error = GetLastError();
  MarkDeleteOnClose(file.Handle, true);
  HANDLE old = OpenExisting(file.Target, GENERIC_WRITE);
  if (old == INVALID_HANDLE_VALUE) return error;
  if (GetFileType(old) == FILE_TYPE_DISK) error = CopyOver(file.Handle, old);
  if (!CloseHandle(old) && error == 0) error = GetLastError();
  return error;
}

class WindowsFileSystem : public FileSystem {
 public:
  int OpenRead(const std::string& name, FileHandle& handle) override {
    if (name.empty()) {
      handle = StandardInput;
      if (IsConsoleInput(HandleOf(handle))) UseConsoleLines();
      return 0;
    }
    std::wstring wide = Wide(name);
    // CON and CONIN$ open the console's input: its lines are read as typed.
    HANDLE file = OpenExisting(wide, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return OpenError(wide);
    if (IsConsoleInput(file)) UseConsoleLines();
    return Begin(OpenFile{file, L""}, handle);
  }

  int OpenRegularFile(const std::string& name, FileHandle& handle) override {
    std::wstring wide = Wide(name);
    HANDLE file = OpenExisting(wide, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return OpenError(wide);
    // A device (CON.DB names the console in any folder) or a pipe is no
    // table file: it is closed before a byte of it is read.
    if (GetFileType(file) != FILE_TYPE_DISK) {
      CloseHandle(file);
      return NotRegularFile;
    }
    return Begin(OpenFile{file, L""}, handle);
  }

  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    got = 0;
    HANDLE file = HandleOf(handle);
    if (IsConsoleInput(file)) {
      DWORD error = ReadConsoleLines(file, into, size, got);
      return error == 0 ? 0 : ErrorNumber(error);
    }
    DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD read = 0;
    if (!ReadFile(file, into, want, &read, nullptr)) {
      DWORD error = GetLastError();
      // The writer of a pipe went away: that is its end.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
      return ErrorNumber(error);
    }
    got = read;
    return 0;
  }

  int CloseRead(FileHandle handle) override {
    if (handle == StandardInput) return 0;
    OpenFile file = Finish(handle);
    return CloseHandle(file.Handle) ? 0 : ErrorNumber(GetLastError());
  }

  // A device name is used as given, as a device is on POSIX: it gets no
  // extension, and the file is never replaced.
  WriteTarget TargetOf(const std::string& name) override {
    if (!name.empty() && IsDeviceName(Wide(name))) return WriteTarget{WriteWay::Device, -1};
    return WriteTarget{};
  }

  int Create(const std::string& name, FileHandle input, FileHandle& handle) override {
    if (name.empty()) return WriteStandardOutput(input, handle);
    std::wstring wide = Wide(name);
    // The console, a printer or a serial line is no place for declarations:
    // refused before anything is written, as a file that may not be written.
    if (IsReservedDevice(wide)) return AccessDenied;
    // The file itself is opened first, without truncating it, so that its
    // error (a read-only file, a directory, a missing directory) is the one
    // reported.
    HANDLE old = OpenExisting(wide, GENERIC_WRITE);
    if (old == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) {
      return OpenError(wide);
    }
    if (old != INVALID_HANDLE_VALUE) {
      // Creating the file that is being read would destroy the definitions.
      if (SameFile(old, HandleOf(input))) {
        CloseHandle(old);
        return DefinitionFileNamed;
      }
      // A device (NUL, a named pipe) cannot be replaced: it is written as it is.
      if (GetFileType(old) != FILE_TYPE_DISK) return Begin(OpenFile{old, L""}, handle);
      return Replace(FullName(wide), old, handle);
    }
    std::wstring target = FullName(wide);
    DWORD ignored = 0;
    HANDLE made = MakeBeside(target, ignored);
    if (made != INVALID_HANDLE_VALUE) return Begin(OpenFile{made, target, Way::Replace}, handle);
    // No file can be made beside it: the new file is written in place, and
    // the reason a new one cannot be made is the one creating it gives. It
    // is marked to go when its handle closes, as a temporary file is, so
    // that a run that fails or is stopped leaves no part of a file behind.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, ShareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return OpenError(wide);
    Way way = MarkDeleteOnClose(file, true) ? Way::Fresh : Way::InPlace;
    return Begin(OpenFile{file, L"", way}, handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    DWORD error = WriteAll(HandleOf(handle), data, size);
    return error == 0 ? 0 : ErrorNumber(error);
  }

  int CloseWrite(FileHandle handle) override {
    OpenFile file = Finish(handle);
    DWORD error = 0;
    if (file.How == Way::Replace) error = FinishReplace(file);
    if (file.How == Way::CopyOver) error = CopyOver(file.Handle, file.Old);
    if (file.How == Way::Fresh && !MarkDeleteOnClose(file.Handle, false)) error = GetLastError();
    // A temporary file is still marked unless it was renamed: closing it
    // removes it.
    if (!CloseHandle(file.Handle) && error == 0) error = GetLastError();
    if (file.Old != INVALID_HANDLE_VALUE && !CloseHandle(file.Old) && error == 0) {
      error = GetLastError();
    }
    return error == 0 ? 0 : ErrorNumber(error);
  }

  void Abandon(FileHandle handle) override {
    // A temporary file, or a new file written in place, is still marked:
    // closing it removes it. The old file was not touched.
    OpenFile file = Finish(handle);
    CloseHandle(file.Handle);
    if (file.Old != INVALID_HANDLE_VALUE) CloseHandle(file.Old);
  }

  bool CanOpen(const std::string& name, bool forWriting) override {
    // A directory cannot be opened without backup semantics: it gives false.
    HANDLE file =
        OpenExisting(Wide(name), forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }

  std::string CurrentDirectory() override {
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, path);
    if (length == 0 || length >= MAX_PATH * 4) return "";
    return Narrow(path, length);
  }

  bool HasDrives() override { return true; }

  // The system keeps the current directory of every drive but the current
  // one in the environment entries "=C:", "=D:" and so on.
  std::string DriveDirectory(char drive) override {
    wchar_t entry[] = {L'=', static_cast<wchar_t>(drive), L':', 0};
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetEnvironmentVariableW(entry, path, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4) return "";
    return Narrow(path, length);
  }

  bool Exists(const std::string& name) override {
    return GetFileAttributesW(Wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  bool IsDirectory(const std::string& name) override {
    DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  int SearchableDirectory(const std::string& name) override {
    DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ErrorNumber(GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
  }

  // The system itself finds names without regard to letter case: no
  // directory needs to be searched for one.
  bool ListDirectory(const std::string&, std::vector<std::string>& names) override {
    names.clear();
    return false;
  }

  // The folder's entries through its own "*": the tool matches the names
  // itself, so that no short 8.3 name the system keeps beside a long one
  // makes a match the user cannot see.
  bool ListFiles(const std::string& dir, std::vector<std::string>& names) override {
    names.clear();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((Wide(dir) + L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      names.push_back(Narrow(found.cFileName, wcslen(found.cFileName)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
  }

 private:
  static constexpr FileHandle StandardInput = 0;

  // The standard output, written in place through a handle of its own, so
  // that closing the declaration file leaves the stream open. Refused when
  // it is the very file read as `input`.
  int WriteStandardOutput(FileHandle input, FileHandle& handle) {
    HANDLE out = INVALID_HANDLE_VALUE;
    HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, GetStdHandle(STD_OUTPUT_HANDLE), self, &out, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      return ErrorNumber(GetLastError());
    }
    if (GetFileType(out) == FILE_TYPE_DISK && SameFile(out, HandleOf(input))) {
      CloseHandle(out);
      return DefinitionFileNamed;
    }
    return Begin(OpenFile{out, L""}, handle);
  }

  // An old file on the disk, open for writing: the new text goes to a file
  // beside it, which replaces it at the end. Where none can be made there
  // (a folder that refuses new files, a full disk), the text waits in the
  // temporary folder and is copied over the old file at the end. Where no
  // temporary file can be made at all, the run fails now, with the old file
  // untouched, for the reason the folder beside it gives.
  int Replace(const std::wstring& target, HANDLE old, FileHandle& handle) {
    DWORD reason = 0;
    HANDLE made = MakeBeside(target, reason);
    if (made != INVALID_HANDLE_VALUE) {
      // Open, the old file could not be renamed over.
      CloseHandle(old);
      return Begin(OpenFile{made, target, Way::Replace}, handle);
    }
    made = MakeElsewhere(target);
    if (made == INVALID_HANDLE_VALUE) {
      CloseHandle(old);
      return ErrorNumber(reason);
    }
    return Begin(OpenFile{made, target, Way::CopyOver, old}, handle);
  }

  HANDLE HandleOf(FileHandle handle) {
    if (handle == StandardInput) return GetStdHandle(STD_INPUT_HANDLE);
    auto found = Open.find(handle);
    return found == Open.end() ? INVALID_HANDLE_VALUE : found->second.Handle;
  }

  int Begin(const OpenFile& file, FileHandle& handle) {
    handle = Next++;
    Open[handle] = file;
    return 0;
  }

  OpenFile Finish(FileHandle handle) {
    auto found = Open.find(handle);
    if (found == Open.end()) return OpenFile{};
    OpenFile file = found->second;
    Open.erase(found);
    return file;
  }

  std::map<FileHandle, OpenFile> Open;
  FileHandle Next = 3;
};

}  // namespace

FileSystem& PlatformFileSystem() {
  static WindowsFileSystem disk;
  return disk;
}
