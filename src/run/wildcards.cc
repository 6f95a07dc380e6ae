// SPDX-License-Identifier: MIT
#include "run/wildcards.h"

#include <algorithm>
#include <vector>

#include "run/full_path.h"
#include "text/text_ops.h"

namespace {

// The length of the character that starts `text`: the bytes of a UTF-8
// character, or 1.
std::size_t CharacterLength(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t whole = 1;
  while (whole < length && whole < text.size() &&
         (static_cast<unsigned char>(text[whole]) & 0xC0) == 0x80) {
    ++whole;
  }
  return whole;
}

bool HoldsWildcard(std::string_view part) {
  return part.find_first_of("*?") != std::string_view::npos;
}

// Where the file's own name starts: after the last separator, or after
// the drive of a name such as "C:*.pdf".
std::size_t OwnNameStart(std::string_view name) {
  std::size_t start = LastComponentStart(name);
  if (start == 0 && name.size() >= 2 && name[1] == ':') start = 2;
  return start;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  PathName upperA = UpperPath(a);
  PathName upperB = UpperPath(b);
  if (upperA.View() != upperB.View()) return upperA.View() < upperB.View();
  return a < b;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // The place after the last `*` met, to go back to when what follows it
  // does not match: the star then takes one character more.
  std::size_t star = std::string_view::npos;
  std::size_t starName = 0;
  std::size_t p = 0;
  std::size_t n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharacterLength(name.substr(n));
    } else if (p < pattern.size() && UpCase(pattern[p]) == UpCase(name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star;
      starName += CharacterLength(name.substr(starName));
      n = starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  if (p == pattern.size()) return true;
  // "x.*" matches "x": the empty extension of a name without a full stop.
  return pattern.substr(p) == ".*" && name.find('.') == std::string_view::npos;
}

Arguments ExpandWildcards(FileSystem& disk, const Arguments& names) {
  if (!disk.HasDrives()) return names;
  Arguments expanded;
  for (const std::string& name : names) {
    std::size_t start = OwnNameStart(name);
    std::string_view pattern = std::string_view(name).substr(start);
    std::vector<std::string> files;
    if (!HoldsWildcard(pattern) || !disk.ListFiles(name.substr(0, start), files)) {
      expanded.push_back(name);
      continue;
    }
    std::vector<std::string> matched;
    for (const std::string& file : files) {
      if (MatchesWildcard(pattern, file)) matched.push_back(name.substr(0, start) + file);
    }
    if (matched.empty()) matched.push_back(name);
    std::sort(matched.begin(), matched.end(), LessIgnoringCase);
    expanded.insert(expanded.end(), matched.begin(), matched.end());
  }
  return expanded;
}
