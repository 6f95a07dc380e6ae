# SPDX-License-Identifier: MIT
# The manual page as it is installed: its .TH line carries the version built
# and the date of that version's heading in NEWS.md ("## 1.2.0 (2027-01-02)"),
# never the time of the build, so that the page, and the package that holds
# it, come out the same whenever they are built.
#
#   cmake -DMANUAL=pdxdecl.1 -DNEWS=NEWS.md -DVERSION=1.2.0 -DOUTPUT=out.1 -P manual_page.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${NEWS}" headings REGEX "^## ")
set(date "")
foreach(heading IN LISTS headings)
  if(heading MATCHES "^## ([0-9.]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$"
     AND CMAKE_MATCH_1 STREQUAL VERSION)
    set(date ${CMAKE_MATCH_2})
  endif()
endforeach()
if(date STREQUAL "")
  message(FATAL_ERROR "${NEWS} has no heading \"## ${VERSION} (YYYY-MM-DD)\" for the manual page")
endif()

file(READ "${MANUAL}" page)
set(title "\n.TH PDXDECL 1 ")
string(FIND "${page}" "${title}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${MANUAL} has no line \".TH PDXDECL 1 ...\"")
endif()
string(REGEX REPLACE "\n\\.TH PDXDECL 1 [^\n]*" "\n.TH PDXDECL 1 ${date} \"pdxdecl ${VERSION}\" \"User Commands\""
       page "${page}")
file(WRITE "${OUTPUT}" "${page}")
