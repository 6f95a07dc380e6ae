// SPDX-License-Identifier: MIT
// Wildcards in the names of --describe and --check on a file system with
// drives: the patterns, and the names they stand for.
#include "run/wildcards.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace {

// Tests the two wildcard functions apart. MatchesWildcard gets one pattern and one name at a time
// and needs no disk. ExpandWildcards gets whole argument lists against an in-memory disk with
// drives C and D, whose current folders decide where relative names are looked up. The same disk
// then has its drives switched off to show that patterns pass through untouched.
TEST(MatchesWildcard, StarsAndQuestionMarksIgnoringLetterCase) {
  struct Case {
    const char* Pattern;
    const char* Name;
    bool Matches;
  };
  // A star may stand for nothing (A.DB), but each literal needs a character of its own: "*a*a*"
  // fails on "aX". "*.*" matches README, which has no dot, while "x.*" still demands the dot and
  // fails on "xy".
  const Case cases[] = {
      {"A*.DB", "accounts.db", true},
      {"A*.DB", "Cust.DB", false},
      {"A*.DB", "A.DB", true},
      {"A*.DB", "A.DBX", false},
      {"*.pdf", "cust.pdf", true},
      {"*.pdf", "cust.pdf.bak", false},
      {"*.pdf", "a.b.pdf", true},
      {"c?st.pdf", "CUST.PDF", true},
      {"c?st.pdf", "cst.pdf", false},
      {"c?st.pdf", "c\xC3\xBCst.pdf", true},  // one character of two bytes
      {"*s*t*", "cust", true},
      {"*a*a*", "aXa", true},
      {"*a*a*", "aX", false},
      {"*", "anything", true},
      {"*.*", "README", true},
      {"*.*", "cust.pdf", true},
      {"x.*", "xy", false},
      {"???", "ab", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.Pattern, c.Name), c.Matches) << c.Pattern << " " << c.Name;
  }
}

TEST(ExpandWildcards, GivesTheMatchingFilesOfTheFolderSortedIgnoringCase) {
  MemoryFileSystem disk;
  disk.Drives = true;
  disk.WorkDir = "C:\\WORK";
  disk.DriveDirs['D'] = "D:\\DATA";
  // deep.db fits "*.db" by its own name but lies one folder down, so it must stay out of the
  // results for db.
  for (const char* name :
       {"C:\\WORK\\db\\Beta.DB", "C:\\WORK\\db\\alpha.db", "C:\\WORK\\db\\ACCT.DB",
        "C:\\WORK\\db\\notes.txt", "C:\\WORK\\db\\Asub\\deep.db", "C:\\WORK\\cust.pdf",
        "D:\\DATA\\one.pdf", "D:\\DATA\\Two.PDF"}) {
    disk.Files[name] = "x";
  }
  struct Case {
    const char* What;
    Arguments Names;
    Arguments Expanded;
  };
  // Results keep the folder or drive as typed and the letter case of the disk. By plain byte order
  // Beta.DB would come before alpha.db; ignoring case puts alpha.db first.
  const Case cases[] = {
      {"a relative folder, directories left out", {"db\\A*.DB"}, {"db\\ACCT.DB", "db\\alpha.db"}},
      {"every file, in order of their names in capitals",
       {"db\\*.db"},
       {"db\\ACCT.DB", "db\\alpha.db", "db\\Beta.DB"}},
      {"an absolute folder", {"C:\\WORK\\*.pdf"}, {"C:\\WORK\\cust.pdf"}},
      {"the current folder, with the other names kept in their places",
       {"first.pdf", "*.PDF", "last.pdf"},
       {"first.pdf", "cust.pdf", "last.pdf"}},
      {"another drive's current folder", {"d:*.pdf"}, {"d:one.pdf", "d:Two.PDF"}},
      {"no match leaves the name as given", {"db\\Z*.DB"}, {"db\\Z*.DB"}},
      {"a folder that cannot be read too", {"nowhere\\*.pdf"}, {"nowhere\\*.pdf"}},
      {"a wildcard in a folder is not expanded", {"d?\\alpha.db"}, {"d?\\alpha.db"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ExpandWildcards(disk, c.Names), c.Expanded);
  }
  // Where names carry no drives, the shell has expanded them already.
  disk.Drives = false;
  // This pattern gave three names above.
  EXPECT_EQ(ExpandWildcards(disk, {"db\\*.db"}), Arguments{"db\\*.db"});
}

}  // namespace
