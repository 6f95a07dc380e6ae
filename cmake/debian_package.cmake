# SPDX-License-Identifier: MIT
# Run by cpack on the staged files, before it builds a package. For the Debian
# package it gives the documentation the form Debian asks for:
#   - the manual page compressed with gzip -9n (no name, no time stamp);
#   - usr/share/doc/pdxdecl/copyright, the licence in the machine-readable
#     copyright format, in place of LICENSE;
#   - usr/share/doc/pdxdecl/changelog.gz, made from NEWS.md: one entry for
#     every version up to the package's own, newest first.
# Other generators get the staged files as they are.
cmake_policy(VERSION 3.25)  # list() keeps empty lines as empty elements
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(source ${CPACK_PDXDECL_SOURCE_DIR})
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(doc ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
set(man ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/man)
set(maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "The Debian package needs its maintainer: configure with "
                      "-DPDXDECL_MAINTAINER=\"Name <address>\"")
endif()

function(gzip_file path)
  execute_process(COMMAND gzip -9nf "${path}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9nf ${path} failed: ${status}")
  endif()
endfunction()

# "Tue, 22 Dec 2026 00:00:00 +0000" for 2026-12-22, the weekday by Zeller's
# congruence.
function(changelog_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${iso}")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# The lines of a text file as a list. A list cannot hold ";" and is cut
# wrongly at unbalanced brackets, so these three travel as control
# characters; decode_line gives them back.
string(ASCII 1 code_semicolon)
string(ASCII 2 code_open)
string(ASCII 3 code_close)

function(read_lines path out)
  file(READ "${path}" text)
  string(REPLACE ";" "${code_semicolon}" text "${text}")
  string(REPLACE "[" "${code_open}" text "${text}")
  string(REPLACE "]" "${code_close}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

macro(decode_line var)
  string(REPLACE "${code_semicolon}" ";" ${var} "${${var}}")
  string(REPLACE "${code_open}" "[" ${var} "${${var}}")
  string(REPLACE "${code_close}" "]" ${var} "${${var}}")
endmacro()

# The Debian changelog from NEWS.md: "## 1.1.0 (2026-12-22)" opens an entry,
# "- text" is an item, any other line goes on the item above; the backticks
# of code are dropped in the plain text.
function(write_changelog news out)
  read_lines("${news}" lines)
  set(text "")
  set(open FALSE)
  set(found FALSE)
  foreach(line IN LISTS lines)
    decode_line(line)
    if(line MATCHES "^## ")
      if(NOT line MATCHES "^## ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
        message(FATAL_ERROR "NEWS.md: a version heading reads \"## VERSION (YYYY-MM-DD)\": ${line}")
      endif()
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(open)
        string(APPEND text "\n -- ${maintainer}  ${trailer_date}\n\n")
      endif()
      # A section for a later version is prepared for the next release.
      set(open FALSE)
      if(version VERSION_LESS_EQUAL CPACK_PACKAGE_VERSION)
        set(open TRUE)
        if(version VERSION_EQUAL CPACK_PACKAGE_VERSION)
          set(found TRUE)
        endif()
        changelog_date("${date}" trailer_date)
        string(APPEND text "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n")
      endif()
      continue()
    endif()
    if(NOT open OR line STREQUAL "")
      continue()
    endif()
    string(REPLACE "`" "" line "${line}")
    if(line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    else()
      string(APPEND text "  ${line}\n")
    endif()
  endforeach()
  if(open)
    string(APPEND text "\n -- ${maintainer}  ${trailer_date}\n")
  endif()
  if(NOT found)
    message(FATAL_ERROR "NEWS.md has no section for version ${CPACK_PACKAGE_VERSION}")
  endif()
  file(WRITE "${out}" "${text}")
endfunction()

# The licence in the machine-readable copyright format: its text as one
# field, each line indented by a blank, empty lines written as " .".
function(write_copyright licence out)
  read_lines("${licence}" lines)
  list(POP_FRONT lines title)  # "MIT License"
  set(body "")
  foreach(line IN LISTS lines)
    decode_line(line)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
      set(holder "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      string(APPEND body " .\n")
    else()
      string(APPEND body " ${line}\n")
    endif()
  endforeach()
  # The notice itself is the Copyright field; drop the empty lines around it.
  string(REGEX REPLACE "^( \\.\n)+" "" body "${body}")
  string(REGEX REPLACE "( \\.\n)+$" "" body "${body}")
  file(WRITE "${out}"
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: ${CPACK_PACKAGE_NAME}\n"
       "\n"
       "Files: *\n"
       "Copyright: ${holder}\n"
       "License: Expat\n"
       "${body}")
endfunction()

file(GLOB_RECURSE pages "${man}/*.[1-9]")
foreach(page IN LISTS pages)
  gzip_file("${page}")
endforeach()
file(REMOVE "${doc}/LICENSE")
write_copyright("${source}/LICENSE" "${doc}/copyright")
write_changelog("${source}/NEWS.md" "${doc}/changelog")
gzip_file("${doc}/changelog")
