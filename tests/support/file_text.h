// SPDX-License-Identifier: MIT
// Whole files as text, for tests that compare with files on disk or in the
// source tree.
#pragma once

#include <filesystem>
#include <string>

// Every byte the file at `path` holds; empty when it is missing or unreadable.
std::string FileText(const std::filesystem::path& path);

// The same for the file at `relative` below the top of the source tree.
std::string SourceText(const std::string& relative);
