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
// Names are held as UTF-8, as the command line and the prompts give them,
// and opened by their UTF-16 form; none passes through the ANSI code page. Error numbers are the C
// library's, as in the POSIX build: 2 not found, 13 access denied, 21 a directory.
#include <errno.h>
#include <windows.h>

#include <map>
#include <string>

#include "system/file_system.h"
#include "system/handle_io-win32.h"
#include "system/wide_text-win32.h"

namespace {

// The C library's numbers, as the POSIX build gives them: 2, 13 and 21.
constexpr int NotFound = ENOENT;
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

// The C library's number for a failed call's error, as the run reports it.
int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return AccessDenied;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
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

// A new file beside `target` (a full name), opened for writing with delete
// access and marked to go when it is closed; INVALID_HANDLE_VALUE when none
// can be made there.
HANDLE MakeTemporary(const std::wstring& target) {
  std::size_t slash = target.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    std::wstring name = dir + L"~" + base + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(attempt) + L".tmp";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return file;
    }
    if (MarkDeleteOnClose(file, true)) return file;
    // Without the mark a killed run would leave it: it is not used.
    CloseHandle(file);
    DeleteFileW(name.c_str());
    return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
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

// One open file: its handle, and for a declaration file written under a
// temporary name, the full name it replaces at the end.
struct OpenFile {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  std::wstring Target;  // empty when written straight into the file
};

class WindowsFileSystem : public FileSystem {
 public:
  int OpenRead(const std::string& name, FileHandle& handle) override {
    if (name.empty()) {
      handle = StandardInput;
      return 0;
    }
    std::wstring wide = Wide(name);
    HANDLE file = OpenExisting(wide, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return OpenError(wide);
    return Begin(OpenFile{file, L""}, handle);
  }

  int Read(FileHandle handle, char* into, std::size_t size, std::size_t& got) override {
    got = 0;
    HANDLE file = HandleOf(handle);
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
        return AccessDenied;
      }
      // A device (NUL, a named pipe) cannot be replaced: it is written as it is.
      if (GetFileType(old) != FILE_TYPE_DISK) return Begin(OpenFile{old, L""}, handle);
      CloseHandle(old);
    }
    std::wstring target = FullName(wide);
    HANDLE made = MakeTemporary(target);
    if (made != INVALID_HANDLE_VALUE) return Begin(OpenFile{made, target}, handle);
    // No file can be made beside it (a read-only directory holding a
    // writable file): the file is written in place, and the reason a new one
    // cannot be made is the one creating it gives.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, ShareAll, nullptr,
                              old != INVALID_HANDLE_VALUE ? TRUNCATE_EXISTING : CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return OpenError(wide);
    return Begin(OpenFile{file, L""}, handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    DWORD error = WriteAll(HandleOf(handle), data, size);
    return error == 0 ? 0 : ErrorNumber(error);
  }

  int CloseWrite(FileHandle handle) override {
    OpenFile file = Finish(handle);
    if (file.Target.empty()) return CloseHandle(file.Handle) ? 0 : ErrorNumber(GetLastError());
    // The rename makes the whole new file take the old one's place at once.
    // Should it fail, the mark goes back on and the closing handle takes
    // the temporary file with it.
    int error = 0;
    if (!MarkDeleteOnClose(file.Handle, false)) {
      error = ErrorNumber(GetLastError());
    } else if (!RenameOver(file.Handle, file.Target)) {
      error = ErrorNumber(GetLastError());
      MarkDeleteOnClose(file.Handle, true);
    }
    if (!CloseHandle(file.Handle) && error == 0) error = ErrorNumber(GetLastError());
    return error;
  }

  void Abandon(FileHandle handle) override {
    // A temporary file is still marked: closing it removes it.
    CloseHandle(Finish(handle).Handle);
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

  // The system itself finds names without regard to letter case: no
  // directory needs to be searched for one.
  bool ListDirectory(const std::string&, std::vector<std::string>& names) override {
    names.clear();
    return false;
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
      return AccessDenied;
    }
    return Begin(OpenFile{out, L""}, handle);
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
