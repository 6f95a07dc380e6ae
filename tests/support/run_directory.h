// SPDX-License-Identifier: MIT
// A fresh directory for one run of the built tool, removed with everything in
// it when the object goes. Its full path passes the tool's file-name check
// (capitals, digits, the underscore and the slash only), so the names given
// to the tool are accepted as they are.
#pragma once

#include <string>
#include <string_view>

class RunDirectory {
 public:
  RunDirectory();
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::string& Path() const { return Dir; }
  // Writes `text` to the file `name` inside the directory.
  void Write(const std::string& name, const std::string& text) const;
  // What the file `name` inside the directory holds; empty when it is missing.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // `screen` with the directory's full path, as the file dialogue shows it
  // (in capitals), replaced by `shown` ("@WORKDIR@" unless given), so that a
  // screen can be compared with a fixed text wherever the run took place.
  std::string WithWorkDir(std::string_view screen, std::string_view shown = "@WORKDIR@") const;

 private:
  std::string Dir;
};
