#include "run/file_selection.h"

#include "run/name_lookup.h"
#include "text/text_ops.h"

namespace {

// The label right-aligned in a field of 6 characters; a longer one stays whole.
Str255 LabelField(std::string_view label) {
  Str255 field;
  for (std::size_t i = label.size(); i < 6; ++i) field.Append(' ');
  field.Append(label);
  return field;
}

bool AllAllowed(std::string_view name) {
  for (char c : name) {
    if (!AllowedInName(c)) return false;
  }
  return true;
}

void ReportInvalidCharacter(Console& screen, std::string_view name) {
  screen.SetColour(LightRed);
  screen.WriteText("\a*** Invalid Character in File Path\\Name ***");
  screen.WriteLineEnd();
  screen.WriteText("-->");
  screen.WriteText(name);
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
  PathName found = FindHostName(disk, host);
  return disk.CanOpen(std::string(found.View()), role == FileRole::Output);
}

PathName ReplaceExt(std::string_view name, std::string_view ext) {
  std::size_t start = LastComponentStart(name);
  std::size_t dot = name.substr(start).rfind('.');
  return AppendExtension(name.substr(0, dot == std::string_view::npos ? name.size() : start + dot),
                         ext);
}

void SelectFile(PathName& name, PathName& host, std::string_view labelText,
                std::string_view defaultExtText, std::string_view modeText, std::uint8_t argNumber,
                std::uint16_t& status, const Arguments& args, Console& screen, FileSystem& disk) {
  Str255 label(labelText);
  Str255 defaultExt(defaultExtText);
  Str255 mode(modeText);

  // The dialogue stands near the bottom of the screen. On a stream the line
  // end and the move back up cancel out, so neither is written.
  if (screen.HasScreen()) {
    screen.WriteLineEnd();
    screen.MoveCursor(1, screen.CursorRow() - 1);
    if (screen.CursorRow() < DialogueRow) screen.MoveCursor(1, DialogueRow);
  }

  name.Clear();
  host.Clear();
  status = NameAccepted;

  label = LowerStr(label);
  if (!label.Empty()) label[0] = UpCase(label[0]);
  if (label.Empty() || (label[0] != 'I' && label[0] != 'O')) {
    status = NoRole;
    return;
  }
  bool input = label[0] == 'I';

  int column = 0;
  int row = 0;
  if (argNumber != 0 && args.size() >= argNumber) {
    host = args[argNumber - 1];
    column = screen.CursorColumn();
    row = screen.CursorRow();
  }
  if (host.Empty()) {
    column = screen.CursorColumn();
    row = screen.CursorRow();
    screen.WriteText("Enter ");
    screen.WriteText(LabelField(label));
    screen.WriteText(" File Path/Name:  ");
    char typed[MaxTypedName];
    std::size_t kept = screen.ReadLine(typed, sizeof(typed));
    host = std::string_view(typed, kept);
    if (host.Empty()) {
      screen.MoveCursor(1, row);
      screen.ClearToEndOfRow();
      status = EmptyAnswer;
      return;
    }
    // The typed name in red over the start of the prompt; a stream already
    // holds the answer.
    screen.MoveCursor(column, row);
    screen.SetColour(LightRed);
    if (screen.HasScreen()) screen.WriteText(host);
    screen.SetColour(Brown);
  }

  // The host name keeps the letter case as written; the name is its capitals.
  if (UpCase(mode.Empty() ? ' ' : mode[0]) == 'E') {
    host = ExpandName(host, disk);
  } else {
    host = disk.HasDrives() ? DriveSeparators(host) : HostSeparators(host);
  }
  name = UpperPath(host);

  if (!AllAllowed(name)) {
    ReportInvalidCharacter(screen, name);
    host = FindHostName(disk, host);
    status = InvalidCharacter;
    return;
  }

  CompleteExtension(host, defaultExt);
  name = UpperPath(host);

  screen.MoveCursor(1, row);
  screen.ClearToEndOfRow();
  screen.WriteText(LabelField(label));
  screen.WriteText(" File Path: ");
  screen.SetColour(Green);
  screen.WriteText(name);
  screen.WriteLineEnd();
  screen.SetColour(Brown);

  host = FindHostName(disk, host);
  if (input) {
    if (!FileExists(disk, host, FileRole::Input)) {
      ReportNotFound(screen, label);
      status = InputNotFound;
    }
  } else if (FileExists(disk, host, FileRole::Output)) {
    status = OutputExists;
  }
}

void SelectRunFiles(RunFiles& files, const Arguments& args, Console& screen, FileSystem& disk) {
  SelectFile(files.InName, files.InHost, "Input ", "Pdf", "E", 1, files.InStatus, args, screen,
             disk);
  SelectFile(files.OutName, files.OutHost, "Output", "Ptd", "E", 2, files.OutStatus, args, screen,
             disk);
  if (files.OutName.Empty()) {
    // Derived from the definition file name, in the case style of the file
    // found; neither checked nor tested for existence.
    files.OutName = UpperPath(ExpandName(ReplaceExt(files.InName, "Ptd"), disk));
    files.OutHost = FindHostName(disk, ExpandName(ReplaceExt(files.InHost, "Ptd"), disk));
    screen.WriteText("Output File Path: ");
    screen.SetColour(Green);
    screen.WriteText(files.OutName);
    screen.WriteLineEnd();
    screen.SetColour(Brown);
  }
  screen.WriteLineEnd();
}
