// SPDX-License-Identifier: MIT
#include "support/file_text.h"

#include <fstream>
#include <sstream>

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Copies the bytes unchanged, thanks to binary mode; a file that did not open adds nothing, so
  // the result is empty.
  text << in.rdbuf();
  return text.str();
}

std::string SourceText(const std::string& relative) {
  return FileText(std::filesystem::path(PDXDECL_SOURCE_DIR) / relative);
}
