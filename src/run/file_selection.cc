#include "run/file_selection.h"

#include "text/text_ops.h"

PathName ReplaceExt(std::string_view name, std::string_view ext) {
  std::size_t start = name.find_last_of("/\\");
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view last = name.substr(start);
  bool small = false;
  for (char c : last) small = small || (c >= 'a' && c <= 'z');
  std::size_t dot = last.rfind('.');
  PathName result(name.substr(0, dot == std::string_view::npos ? name.size() : start + dot));
  result.Append('.');
  for (char c : ext) result.Append(small ? LowCase(c) : UpCase(c));
  return result;
}

void SelectRunFiles(RunFiles& files, const Arguments& args, Console&, FileSystem&) {
  files.InName = args.size() >= 1 ? std::string_view(args[0]) : std::string_view();
  files.InStatus = 0;
  files.OutStatus = 0;
  if (args.size() >= 2) {
    files.OutName = std::string_view(args[1]);
  } else {
    files.OutName = ReplaceExt(files.InName, "Ptd");
  }
}
