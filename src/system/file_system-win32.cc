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
#include <memory>
#include <string>

#include "system/console_lines-win32.h"
#include "system/file_system.h"
#include "system/handle_io-win32.h"
#include "system/replacement.h"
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

// As much of `base` as leaves room in a name for `added` more characters:
// a declaration name as long as a name may be still gets a temporary name
// beside it. A character of two UTF-16 units is never cut in two.
std::wstring FittingBase(const std::wstring& base, std::size_t added) {
  constexpr std::size_t Longest = 255;  // the characters of a name, in UTF-16 units
  std::size_t room = added < Longest ? Longest - added : 0;
  if (base.size() <= room) return base;
  if (room > 0 && base[room - 1] >= 0xD800 && base[room - 1] <= 0xDBFF) --room;
  return base.substr(0, room);
}

// A new file in folder `dir` ("" or ending in a separator) for the text of
// `base`, opened for reading and writing with delete access and marked to
// go when it is closed; INVALID_HANDLE_VALUE when none can be made there,
// with `error` the system's reason.
HANDLE MakeTemporary(const std::wstring& dir, const std::wstring& base, DWORD& error) {
  error = ERROR_FILE_EXISTS;
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    std::wstring ending =
        L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
    std::wstring name = dir + L"~" + FittingBase(base, ending.size() + 1) + ending;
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
HANDLE MakeBesideFile(const std::wstring& target, DWORD& error) {
  std::size_t slash = target.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  return MakeTemporary(dir, base, error);
}

// A temporary file in the user's temporary folder, where the new text of
// `target` waits when no file can be made beside it.
HANDLE MakeElsewhereFile(const std::wstring& target) {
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

bool SetFileEnd(HANDLE file, LONGLONG size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof(end)) != 0;
}

// Reserves the room for all `size` bytes of `file`: a sparse file is made
// a whole one, its holes taken on the disk (refused where that cannot be
// done), and clusters are taken for the part beyond its end, which is set
// there; a file is never cut. 0 or the system's reason. A file system that
// knows no reservation of clusters (one of the network) only gets the new
// end: the part beyond the old end is written before any old byte, which
// takes its room all the same.
DWORD ReserveRoom(HANDLE file, LONGLONG size) {
  BY_HANDLE_FILE_INFORMATION info{};
  LONGLONG old = 0;
  if (!GetFileInformationByHandle(file, &info) || !SizeOf(file, old)) return GetLastError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_SPARSE_FILE) != 0) {
    FILE_SET_SPARSE_BUFFER whole{};
    whole.SetSparse = FALSE;
    DWORD ignored = 0;
    if (!DeviceIoControl(file, FSCTL_SET_SPARSE, &whole, sizeof(whole), nullptr, 0, &ignored,
                         nullptr)) {
      return GetLastError();
    }
  }
  if (size <= old) return 0;
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = size;
  if (!SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof(room))) {
    DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return error;
  }
  return SetFileEnd(file, size) ? 0 : GetLastError();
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

// Renames the open file over `target`, replacing it.
bool RenameFileOver(HANDLE file, const std::wstring& target) {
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

// The error number of the system's last error.
int LastError() {
  return ErrorNumber(GetLastError());
}

// The error of closing `handle` (which becomes INVALID_HANDLE_VALUE), or 0;
// nothing for none.
int Closed(HANDLE& handle) {
  if (handle == INVALID_HANDLE_VALUE) return 0;
  int error = CloseHandle(handle) ? 0 : LastError();
  handle = INVALID_HANDLE_VALUE;
  return error;
}

// The steps of replacing one declaration file on Windows. The file written
// is `New`; while it is marked to be deleted when its handle closes, a run
// that fails or is killed takes it away with the handle.
class WindowsReplace : public ReplaceSteps {
 public:
  std::wstring Given;                 // the name as given
  std::wstring Target;                // its full name
  HANDLE Old = INVALID_HANDLE_VALUE;  // the old file, open for writing
  HANDLE New = INVALID_HANDLE_VALUE;

  int MakeBeside() override {
    DWORD error = 0;
    New = MakeBesideFile(Target, error);
    if (New == INVALID_HANDLE_VALUE) return ErrorNumber(error);
    Marked = true;
    // Open, the old file could not be renamed over.
    Closed(Old);
    return 0;
  }

  int MakeElsewhere() override {
    New = MakeElsewhereFile(Target);
    if (New == INVALID_HANDLE_VALUE) return LastError();
    Marked = true;
    return 0;
  }

  // Marked to go when its handle closes, as a temporary file is, so that a
  // run that fails or is stopped leaves no part of a file behind.
  int MakeFresh() override {
    New = CreateFileW(Given.c_str(), GENERIC_WRITE | DELETE, ShareAll, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (New == INVALID_HANDLE_VALUE) return OpenError(Given);
    Marked = MarkDeleteOnClose(New, true);
    return 0;
  }

  int Name() override { return Keep(); }

  // Should the rename be refused, the mark goes back on at once.
  int RenameOver() override {
    if (RenameFileOver(New, Target)) return 0;
    int error = LastError();
    Marked = MarkDeleteOnClose(New, true);
    return error;
  }

  int FindOld() override {
    Old = OpenExisting(Target, GENERIC_WRITE);
    if (Old == INVALID_HANDLE_VALUE) return LastError();
    return GetFileType(Old) == FILE_TYPE_DISK ? 0 : AccessDenied;
  }

  int Keep() override {
    if (!Marked) return 0;
    if (!MarkDeleteOnClose(New, false)) return LastError();
    Marked = false;
    return 0;
  }

  // A new file still marked goes with its handle.
  int Release(bool keep) override {
    if (!keep && !Marked && New != INVALID_HANDLE_VALUE) Marked = MarkDeleteOnClose(New, true);
    int error = Closed(New);
    int closed = Closed(Old);
    return error != 0 ? error : closed;
  }

  // Another run replacing the same file takes the same lock, on the whole
  // file. A file system that keeps no locks lets the copy go on without one.
  int TryLock(bool& busy) override {
    OVERLAPPED whole{};
    busy = false;
    if (LockFileEx(Old, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole)) {
      Locked = true;
      return 0;
    }
    DWORD error = GetLastError();
    busy = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
    return 0;
  }
  void Unlock() override {
    OVERLAPPED whole{};
    if (Locked) UnlockFileEx(Old, 0, MAXDWORD, MAXDWORD, &whole);
    Locked = false;
  }
  void Pause() override { Sleep(20); }

  void HoldStops() override { HoldStopEvents(); }
  void ReleaseStops() override { ReleaseStopEvents(); }

  int Sizes(long long& next, long long& old) override {
    LONGLONG text = 0, found = 0;
    if (!SizeOf(New, text) || !SizeOf(Old, found)) return LastError();
    next = text;
    old = found;
    return 0;
  }

  int Reserve(long long size) override {
    DWORD error = ReserveRoom(Old, size);
    return error == 0 ? 0 : ErrorNumber(error);
  }

  int SetEnd(long long size) override { return SetFileEnd(Old, size) ? 0 : LastError(); }

  int CopyRange(long long begin, long long end) override {
    DWORD error = CopyBytes(New, Old, begin, end);
    return error == 0 ? 0 : ErrorNumber(error);
  }

  // The old file keeps its own attributes, owner and access list.
  void Settle() override {}

  // No other process can take the copy over here (there is no fork): a run
  // ended from outside in the middle of it (TerminateProcess) can still
  // leave a mixture of old and new text.
  int CarryOut(Work work) override { return work(*this); }

 private:
  bool Marked = false;  // the new file goes when its handle closes
  bool Locked = false;  // the old file is locked for the copy
};

// One open file: its handle, and for a declaration file that replaces its
// name, the steps of the replacement.
struct OpenFile {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  std::unique_ptr<WindowsReplace> Steps;
  ReplaceWay Way = ReplaceWay::Rename;
};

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
    return Begin(OpenFile{file, nullptr}, handle);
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
    return Begin(OpenFile{file, nullptr}, handle);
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
    auto steps = std::make_unique<WindowsReplace>();
    steps->Given = wide;
    steps->Target = FullName(wide);
    if (old != INVALID_HANDLE_VALUE) {
      // Creating the file that is being read would destroy the definitions.
      if (SameFile(old, HandleOf(input))) {
        CloseHandle(old);
        return DefinitionFileNamed;
      }
      // A device (NUL, a named pipe) cannot be replaced: it is written as it is.
      if (GetFileType(old) != FILE_TYPE_DISK) return Begin(OpenFile{old, nullptr}, handle);
      steps->Old = old;
    }
    return Replace(std::move(steps), handle);
  }

  int Write(FileHandle handle, const char* data, std::size_t size) override {
    DWORD error = WriteAll(HandleOf(handle), data, size);
    return error == 0 ? 0 : ErrorNumber(error);
  }

  int CloseWrite(FileHandle handle) override {
    OpenFile file = Finish(handle);
    if (file.Steps == nullptr) return Closed(file.Handle);
    return FinishReplacement(*file.Steps, file.Way, WaitNotice);
  }

  // A new file is still marked: closing it removes it. The old file was
  // not touched.
  void Abandon(FileHandle handle) override {
    OpenFile file = Finish(handle);
    if (file.Steps == nullptr) {
      Closed(file.Handle);
      return;
    }
    AbandonReplacement(*file.Steps);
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
    return Begin(OpenFile{out, nullptr}, handle);
  }

  // An old file on the disk, open for writing, or a name that is no file
  // yet: the new text goes to a file beside it, which replaces it at the
  // end. Where none can be made there (a folder that refuses new files, a
  // full disk), an old file's new text waits in the temporary folder, and a
  // new file is written in place. Where no temporary file can be made at
  // all, the run fails now, with the old file untouched, for the reason the
  // folder beside it gives.
  int Replace(std::unique_ptr<WindowsReplace> steps, FileHandle& handle) {
    ReplaceWay way = ReplaceWay::Rename;
    int error = StartReplacement(*steps, steps->Old != INVALID_HANDLE_VALUE, way);
    if (error != 0) return error;
    HANDLE file = steps->New;
    return Begin(OpenFile{file, std::move(steps), way}, handle);
  }

  HANDLE HandleOf(FileHandle handle) {
    if (handle == StandardInput) return GetStdHandle(STD_INPUT_HANDLE);
    auto found = Open.find(handle);
    return found == Open.end() ? INVALID_HANDLE_VALUE : found->second.Handle;
  }

  int Begin(OpenFile file, FileHandle& handle) {
    handle = Next++;
    Open[handle] = std::move(file);
    return 0;
  }

  OpenFile Finish(FileHandle handle) {
    auto found = Open.find(handle);
    if (found == Open.end()) return OpenFile{};
    OpenFile file = std::move(found->second);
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
