// SPDX-License-Identifier: MIT
// Full paths, capitals and extensions of file names on this platform.
#include "run/full_path.h"

#include <gtest/gtest.h>

#include <string>

#include "run/file_selection.h"

namespace {

struct ExpansionCase {
  const char* Name;
  const char* CurrentDir;
  const char* Expected;
};

const ExpansionCase ExpansionCases[] = {
    {"cust", "/work", "/work/cust"},
    {"Sub/Cust.Pdf", "/work", "/work/Sub/Cust.Pdf"},
    {"a\\b\\c", "/work", "/work/a/b/c"},
    {"\\data\\cust", "/work", "/data/cust"},
    {"/data/./x//y/", "/work", "/data/x/y"},
    {"..\\x", "/work/v1", "/work/x"},
    {"../../../../x", "/work/v1", "/x"},
    {"..", "/", "/"},
    {".", "/work", "/work"},
    {"c:cust", "/work", "/work/c:cust"},
    {"cust", "/", "/cust"},
    // The system's own directory names may hold a backslash.
    {"cust", "/odd\\dir", "/odd\\dir/cust"},
    {"V1.0/cust", "/work/my-dir", "/work/my-dir/V1.0/cust"},
    // Without a current directory the name stays relative.
    {"a/../b/c", "", "b/c"},
};

TEST(FullPath, ExpandsAgainstTheCurrentDirectory) {
  for (const auto& row : ExpansionCases) {
    EXPECT_EQ(FullPath(row.Name, row.CurrentDir).View(), row.Expected)
        << row.Name << " in " << row.CurrentDir;
  }
}

TEST(FullPath, KeepsPathsFarLongerThanSeventyNineCharacters) {
  std::string dir = "/" + std::string(100, 'd') + "/" + std::string(200, 'e');
  std::string name = std::string(150, 'f') + ".pdf";
  PathName path = FullPath(name, dir);
  EXPECT_EQ(path.View(), dir + "/" + name);
  EXPECT_EQ(UpperPath(path).Length(), dir.size() + 1 + name.size());
}

// D: has its own current directory, E: none (its root is taken).
const ExpansionCase DriveCases[] = {
    {"cust", "C:\\WORK", "C:\\WORK\\cust"},
    {"Sub/Cust.Pdf", "C:\\WORK", "C:\\WORK\\Sub\\Cust.Pdf"},
    {"\\data\\cust", "C:\\WORK", "C:\\data\\cust"},
    {"/data/./x//y/", "C:\\WORK", "C:\\data\\x\\y"},
    {"..\\..\\..\\x", "C:\\WORK\\V1", "C:\\x"},
    {"..", "C:\\", "C:\\"},
    {".", "C:\\WORK", "C:\\WORK"},
    {"c:cust", "C:\\WORK", "C:\\WORK\\cust"},
    {"c:\\cust", "C:\\WORK", "C:\\cust"},
    {"d:cust", "C:\\WORK", "D:\\DATA\\cust"},
    {"d:..\\cust", "C:\\WORK", "D:\\cust"},
    {"D:\\cust", "C:\\WORK", "D:\\cust"},
    {"e:cust", "C:\\WORK", "E:\\cust"},
    {"e:", "C:\\WORK", "E:\\"},
    {"", "C:\\WORK", "C:\\WORK"},
    // A current directory found in small letters keeps them; the drive is a capital.
    {"cust", "c:\\work", "C:\\work\\cust"},
    {"V1.0\\cust", "C:\\MY-DIR", "C:\\MY-DIR\\V1.0\\cust"},
};

TEST(DriveFullPath, ExpandsAgainstTheCurrentDirectoryOfTheDrive) {
  DriveDirectory dirs = [](char drive) { return drive == 'D' ? std::string("D:\\DATA") : ""; };
  for (const auto& row : DriveCases) {
    EXPECT_EQ(DriveFullPath(row.Name, row.CurrentDir, dirs).View(), row.Expected)
        << row.Name << " in " << row.CurrentDir;
  }
}

TEST(DriveFullPath, TakesADriveDirectoryOfAnotherDriveAsItsRoot) {
  // A wrong answer for a drive's directory must not put one drive's path on another.
  DriveDirectory wrong = [](char) { return std::string("C:\\ELSEWHERE"); };
  EXPECT_EQ(DriveFullPath("d:cust", "C:\\WORK", wrong).View(), "D:\\cust");
  EXPECT_EQ(DriveFullPath("d:cust", "C:\\WORK", nullptr).View(), "D:\\cust");
}

TEST(UpperPath, UpperCasesAsciiLettersOnly) {
  EXPECT_EQ(UpperPath("/work/Cust-1.pdf\xe9").View(), "/WORK/CUST-1.PDF\xe9");
}

struct ExtensionCase {
  const char* Name;
  const char* Ext;
  const char* Appended;  // AppendExtension
  const char* Replaced;  // ReplaceExt
};

const ExtensionCase ExtensionCases[] = {
    {"/work/cust", "Pdf", "/work/cust.pdf", "/work/cust.pdf"},
    {"/WORK/CUST", "Pdf", "/WORK/CUST.PDF", "/WORK/CUST.PDF"},
    {"/WORK/Cust", "Ptd", "/WORK/Cust.ptd", "/WORK/Cust.ptd"},
    // Only the last component counts, for the case style and the full stop.
    {"/work/V1.0/CUST", "Ptd", "/work/V1.0/CUST.PTD", "/work/V1.0/CUST.PTD"},
    {"/WORK/V1.0/cust.pdf", "Ptd", "/WORK/V1.0/cust.pdf.ptd", "/WORK/V1.0/cust.ptd"},
    {"/WORK/CUST.DEF", "Ptd", "/WORK/CUST.DEF.PTD", "/WORK/CUST.PTD"},
    {"CUST.", "Ptd", "CUST..PTD", "CUST.PTD"},
    {"/W/A.B.C", "x", "/W/A.B.C.X", "/W/A.B.X"},
    {"", "Ptd", ".PTD", ".PTD"},
};

TEST(Extensions, FollowTheLastComponent) {
  for (const auto& row : ExtensionCases) {
    EXPECT_EQ(AppendExtension(row.Name, row.Ext).View(), row.Appended) << row.Name;
    EXPECT_EQ(ReplaceExt(row.Name, row.Ext).View(), row.Replaced) << row.Name;
  }
}

TEST(AllowedInName, HoldsTheFortyFourCharactersAndTheSlash) {
  std::string allowed;
  for (int c = 1; c < 256; ++c) {
    if (AllowedInName(static_cast<char>(c))) allowed += static_cast<char>(c);
  }
  EXPECT_EQ(allowed, "!$&./0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_");
}

}  // namespace
