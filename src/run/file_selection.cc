// SPDX-License-Identifier: MIT
#include "run/file_selection.h"

#include "run/name_lookup.h"
#include "text/text_ops.h"
#include "text/visible_text.h"

namespace {

// The label right-aligned in a field of 6 characters; a longer one stays whole.
Str255 LabelField(std::string_view label) {
  Str255 field;
  for (std::size_t i = label.size(); i < 6; ++i) field.Append(' ');
  field.Append(label);
  return field;
}

// True when every character of the file's own name, the last part of the
// name as written, is allowed once it is in capitals. The folders before it,
// a drive and a \\?\ prefix are the system's, whose names commonly hold a
// blank, a hyphen or a letter outside ASCII.
bool AllAllowed(std::string_view name) {
  for (char c : name.substr(LastComponentStart(name))) {
    if (!AllowedInName(UpCase(c))) return false;
  }
  return true;
}

void ReportInvalidCharacter(Console& screen, std::string_view name) {
  screen.SetColour(LightRed);
  screen.WriteText("\a*** Invalid Character in File Path\\Name ***");
  screen.WriteLineEnd();
  screen.WriteText("-->");
  screen.WriteText(VisibleText(name));
  screen.WriteText(",<--");
  screen.WriteLineEnd();
  screen.SetColour(Brown);
  screen.WriteLineEnd();
  screen.WriteText("Allowable characters are ");
  screen.WriteText("['a'..'z','A'..'Z'");
  screen.WriteText("'0'..'9','_',':','\\','.'");
  screen.WriteText("'$','!','@','&'");
  screen.WriteText("]");
  screen.WriteLineEnd();
  screen.WriteLineEnd();
}

void ReportNotFound(Console& screen, std::string_view label) {
  screen.WriteText("\a");
  screen.WriteLineEnd();
  screen.SetColour(LightRed);
  screen.WriteText("***** ");
  screen.WriteText(label);
  screen.WriteText(" File Not Found *****");
  screen.WriteLineEnd();
  screen.SetColour(Brown);
  screen.WriteLineEnd();
}

// Completes the host name with "." and the default extension when its last
// component has no full stop. A last component that ends in a full stop has
// an empty extension, as on DOS: nothing is added, and the name is used
// without that full stop.
void CompleteExtension(PathName& host, std::string_view defaultExt) {
  std::string_view last = host.View().substr(LastComponentStart(host));
  if (last.find('.') == std::string_view::npos) {
    host = AppendExtension(host, defaultExt);
    return;
  }
  std::size_t kept = last.size();
  while (kept > 0 && last[kept - 1] == '.') --kept;
  // A component of full stops alone stays as it is.
  if (kept > 0) host.Truncate(host.Length() - (last.size() - kept));
}

// The name as a full path in the file system's own form, in the letter case
// it was written.
PathName ExpandName(std::string_view name, FileSystem& disk) {
  if (!disk.HasDrives()) return FullPath(name, disk.CurrentDirectory());
  return DriveFullPath(name, disk.CurrentDirectory(),
                       [&disk](char drive) { return disk.DriveDirectory(drive); });
}

// A name of a device, a pipe, a socket or an open descriptor (/dev/null,
// /dev/stdout, /dev/fd/63 of a process substitution) means the thing
// itself: no extension is added to it.
bool NamesDevice(FileSystem& disk, std::string_view host) {
  return !host.empty() && disk.TargetOf(std::string(host)).Way != WriteWay::Replace;
}

// What the file system found of a name, where it tells it, for the looks
// at the same name that follow.
struct NameLook {
  PathName Name;
  WriteTarget Target;
  bool Holds(std::string_view name) const { return Target.Looked && Name.View() == name; }
};

bool EndsInSeparator(std::string_view name) {
  return !name.empty() && IsSeparator(name.back());
}

// True when the last component of the name as written is "." or "..": the
// directory itself or its parent, which take no extension. Where names
// carry drives, a drive alone ("C:", "z:") is one too: it names the current
// directory of that drive, as "C:." does.
bool NamesDirectoryItself(std::string_view written, bool drives) {
  char drive = written.size() >= 2 && written[1] == ':' ? UpCase(written[0]) : 0;
  if (drives && drive >= 'A' && drive <= 'Z') {
    written.remove_prefix(2);
    if (written.empty()) return true;
  }
  std::string_view last = written.substr(LastComponentStart(written));
  return last == "." || last == "..";
}

// The name with each backslash written as the slash that separates
// directories here, so that an editor can open the name a message gives.
PathName SlashSeparators(std::string_view name) {
  PathName slashed(name);
  for (std::size_t i = 0; i < slashed.Length(); ++i) {
    if (slashed[i] == '\\') slashed[i] = '/';
  }
  return slashed;
}

// The user's own name `written` with its last components in the letter
// case of `host`, the full path found on disk that it means: from the end,
// as long as the two components are the same name ("." and ".." stop it).
// A relative name stays relative.
PathName InLetterCaseOf(std::string_view written, std::string_view host) {
  PathName named(written);
  std::size_t w = written.size();
  std::size_t h = host.size();
  while (w > 0 && h > 0) {
    std::size_t ws = w;
    while (ws > 0 && !IsSeparator(written[ws - 1])) --ws;
    std::size_t hs = h;
    while (hs > 0 && !IsSeparator(host[hs - 1])) --hs;
    std::string_view part = written.substr(ws, w - ws);
    std::string_view found = host.substr(hs, h - hs);
    if (part.empty() || part == "." || part == ".." || !EqualUpper(part, found)) break;
    for (std::size_t i = 0; i < part.size(); ++i) named[ws + i] = found[i];
    if (ws == 0 || hs == 0) break;
    w = ws - 1;
    h = hs - 1;
  }
  return named;
}

}  // namespace

bool AllowedInName(char c) {
  if ((c >= 'A' && c <= 'Z') || IsDigit(c)) return true;
  switch (c) {
    case '_':
    case ':':
    case '\\':
    case '.':
    case '$':
    case '!':
    case '@':
    case '&':
    case '/':
      return true;
    default:
      return false;
  }
}

bool FileExists(FileSystem& disk, std::string_view host, FileRole role) {
  if (host.empty()) return false;
  return disk.CanOpen(std::string(host), role == FileRole::Declaration);
}

PathName ReplaceExt(std::string_view name, std::string_view ext) {
  std::size_t start = LastComponentStart(name);
  std::size_t dot = name.substr(start).rfind('.');
  return AppendExtension(name.substr(0, dot == std::string_view::npos ? name.size() : start + dot),
                         ext);
}

namespace {

// Where the dialogue stands: near the bottom of the screen. On a stream the
// line end and the move back up cancel out, so neither is written.
void PlaceDialogue(Console& screen) {
  if (!screen.HasScreen()) return;
  screen.WriteLineEnd();
  screen.MoveCursor(1, screen.CursorRow() - 1);
  if (screen.CursorRow() < DialogueRow) screen.MoveCursor(1, DialogueRow);
}

// Writes the role's prompt at the cursor, which is where it starts.
void WritePrompt(Console& screen, FileRole role, Prompt& prompt) {
  prompt.Column = screen.CursorColumn();
  prompt.Row = screen.CursorRow();
  screen.WriteText("Enter ");
  screen.WriteText(LabelField(RoleLabel(role)));
  screen.WriteText(" File Path/Name:  ");
}

// Asks for the name at the prompt, which starts at the dialogue position
// `column`, `row`; false for an empty answer, whose prompt row is cleared.
// After Ctrl-Z and fg, or in a resized window, the dialogue is placed again
// by its own rule and the prompt drawn there: the position follows it.
bool AskName(PathName& host, FileRole role, int& column, int& row, Console& screen) {
  Prompt prompt;
  prompt.Redraw = [&](Prompt& place) {
    PlaceDialogue(screen);
    WritePrompt(screen, role, place);
  };
  WritePrompt(screen, role, prompt);
  // An answer longer than any name is kept long enough to be told from one.
  static_assert(MaxTypedLine > MaxNameLength);
  char typed[MaxTypedLine];
  std::size_t kept = screen.ReadPromptLine(typed, sizeof(typed), prompt);
  column = prompt.Column;
  row = prompt.Row;
  // Blanks typed before or after a name are not part of it.
  std::string_view answer = TrimRight(std::string_view(typed, kept));
  while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
  host = answer;
  if (host.Empty()) {
    screen.MoveCursor(1, row);
    screen.ClearToEndOfRow();
    return false;
  }
  // The typed name in red over the start of the prompt; a stream already
  // holds the answer.
  screen.MoveCursor(column, row);
  screen.SetColour(LightRed);
  if (screen.HasScreen()) screen.WriteText(VisibleText(host));
  screen.SetColour(Brown);
  return true;
}

// The chosen name shown in green on the dialogue row, over its prompt.
void ShowName(Console& screen, FileRole role, std::string_view name, int row) {
  screen.MoveCursor(1, row);
  screen.ClearToEndOfRow();
  screen.WriteText(LabelField(RoleLabel(role)));
  screen.WriteText(" File Path: ");
  screen.SetColour(Green);
  screen.WriteText(VisibleText(name));
  screen.WriteLineEnd();
  screen.SetColour(Brown);
}

// The definition file must be there; the declaration file is replaced.
// Where the look at the name tells, a definition file that is no directory
// is asked about without opening it, and a declaration file is there when
// it was found: what it allows is found out when it is replaced.
SelectStatus TestExistence(FileSystem& disk, std::string_view host, FileRole role, Console& screen,
                           const NameLook& look) {
  bool definition = role == FileRole::Definition;
  bool exists = look.Holds(host) ? look.Target.Found && !look.Target.Directory &&
                                       (!definition || disk.MayOpen(std::string(host), false))
                                 : FileExists(disk, host, role);
  if (role == FileRole::Declaration) return exists ? OutputExists : NameAccepted;
  if (exists) return NameAccepted;
  ReportNotFound(screen, RoleLabel(role));
  return InputNotFound;
}

// A name longer than the tool holds, cut where it was kept: never shown,
// opened or created (the run refuses it as too long), but named in messages.
SelectStatus RefuseLongName(PathName& name, PathName& host, PathName& message,
                            std::string_view written, std::string_view full) {
  name = UpperPath(full);
  host = full;
  message = written;
  return NameTooLong;
}

}  // namespace

std::string_view RoleLabel(FileRole role) {
  return role == FileRole::Definition ? "Input " : "Output";
}

std::string_view RoleExtension(FileRole role) {
  return role == FileRole::Definition ? "Pdf" : "Ptd";
}

PathName WithDefaultExtension(std::string_view written, std::string_view ext, FileSystem& disk) {
  PathName name(written);
  CompleteExtension(name, ext);
  // A name the extension leaves as it is needs no look at what it names.
  if (name.View() == written) return name;
  if (written == StandardStreamName || NamesDirectoryItself(written, disk.HasDrives()) ||
      NamesDevice(disk, ExpandName(written, disk))) {
    return PathName(written);
  }
  return name;
}

SelectStatus SelectFile(PathName& name, PathName& host, PathName& message, FileRole role,
                        const Arguments& args, Console& screen, FileSystem& disk) {
  PlaceDialogue(screen);
  name.Clear();
  host.Clear();
  message.Clear();
  PathName written;
  std::size_t argument = role == FileRole::Definition ? 0 : 1;
  if (argument < args.size()) written = args[argument];
  int column = screen.CursorColumn();
  int row = screen.CursorRow();
  if (written.Empty() && !AskName(written, role, column, row, screen)) return EmptyAnswer;
  // The full path keeps the letter case as written; the name shown is its
  // DOS form, in capitals, and the host form is the file it means.
  PathName full = ExpandName(written, disk);
  if (!NameFits(written.Length()) || !NameFits(full.Length())) {
    return RefuseLongName(name, host, message, written, full);
  }
  NameLook look{full, {}};
  if (written != StandardStreamName && !full.Empty())
    look.Target = disk.TargetOf(std::string(full));
  if (written == StandardStreamName || look.Target.Way != WriteWay::Replace) {
    // The stream or the device itself: used, shown and named as given.
    name = written;
    message = written;
    if (written != StandardStreamName) host = full;
    ShowName(screen, role, name, row);
    // A device is there, and is not opened to find that out: a probe of a
    // pipe would meet the program at its other end and end it.
    return host.Empty() || role == FileRole::Definition ? NameAccepted : OutputExists;
  }
  // The characters checked are those of the file's own name: the folders it
  // lies in are the system's, written or not. What the check finds does not
  // change the name.
  bool allowed = AllAllowed(written);
  if (!allowed) ReportInvalidCharacter(screen, UpperPath(full));
  bool directory = role == FileRole::Declaration && EndsInSeparator(written);
  message = disk.HasDrives() ? written : SlashSeparators(written);
  if (!directory && !NamesDirectoryItself(written, disk.HasDrives())) {
    CompleteExtension(full, RoleExtension(role));
    CompleteExtension(message, RoleExtension(role));
    if (!NameFits(full.Length())) return RefuseLongName(name, host, message, written, full);
  }
  name = UpperPath(full);
  host = look.Holds(full) && look.Target.Found ? full : FindHostName(disk, full);
  message = InLetterCaseOf(message, host);
  if (!directory && role == FileRole::Declaration) {
    directory =
        look.Holds(host) ? look.Target.Directory : disk.IsDirectory(std::string(host.View()));
  }
  if (directory) {
    if (allowed) ShowName(screen, role, name, row);
    return OutputIsDirectory;
  }
  if (!allowed) return InvalidCharacter;
  ShowName(screen, role, name, row);
  return TestExistence(disk, host, role, screen, look);
}

void SelectRunFiles(RunFiles& files, const Arguments& args, Console& screen, FileSystem& disk) {
  files.InStatus = SelectFile(files.InName, files.InHost, files.InMessage, FileRole::Definition,
                              args, screen, disk);
  // The run ends at the name that is too long: no other is asked for.
  if (files.InStatus == NameTooLong) return;
  files.OutStatus = SelectFile(files.OutName, files.OutHost, files.OutMessage,
                               FileRole::Declaration, args, screen, disk);
  if (files.OutName.Empty()) {
    // Derived from the definition file name, in the case style of the file
    // found; neither checked nor tested for existence. The standard input
    // gives the name an empty answer gives.
    std::string_view ext = RoleExtension(FileRole::Declaration);
    std::string_view inName = files.InHost.Empty() ? "" : files.InName.View();
    files.OutName = UpperPath(ExpandName(ReplaceExt(inName, ext), disk));
    files.OutHost = FindHostName(disk, ExpandName(ReplaceExt(files.InHost, ext), disk));
    std::string_view inMessage = files.InHost.Empty() ? "" : files.InMessage.View();
    files.OutMessage = InLetterCaseOf(ReplaceExt(inMessage, ext), files.OutHost);
    screen.WriteText("Output File Path: ");
    screen.SetColour(Green);
    screen.WriteText(VisibleText(files.OutName.View()));
    screen.WriteLineEnd();
    screen.SetColour(Brown);
  }
  screen.WriteLineEnd();
}
