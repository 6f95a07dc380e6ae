# SPDX-License-Identifier: MIT
# Installation and the Debian package.
#
#   cmake --install build --prefix P   puts the tool in P/bin, its manual page in
#                                      P/share/man/man1, the bash completion in
#                                      P/share/bash-completion/completions, and
#                                      the README, the licence and the examples
#                                      in P/share/doc/pdxdecl
#   cd build && cpack -G DEB           builds pdxdecl_VERSION_ARCH.deb; needs
#                                      PDXDECL_MAINTAINER
include(GNUInstallDirs)

# Asked for only when a package is built (cmake/debian_package.cmake says so
# then): a configure step for the tool alone says nothing of it.
set(PDXDECL_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"; cpack -G DEB needs it")
if(NOT PDXDECL_MAINTAINER STREQUAL "" AND NOT PDXDECL_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "PDXDECL_MAINTAINER reads \"Name <address>\", not \"${PDXDECL_MAINTAINER}\"")
endif()

install(TARGETS pdxdecl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PDXDECL_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/completion/pdxdecl.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME pdxdecl)
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          PATTERN ".git*" EXCLUDE)
endif()

set(CPACK_PACKAGE_NAME pdxdecl)
set(CPACK_PACKAGE_VENDOR "The pdxdecl developers")
set(CPACK_PACKAGE_CONTACT "${PDXDECL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "write Pascal declarations for Paradox tables from a plain-text definition")
set(CPACK_PACKAGE_DESCRIPTION
    "pdxdecl reads a plain-text definition of database tables (tilde commands,
one field per line) and writes Pascal source declarations for programs that
work on Paradox tables: for every table, a block with its path, handles,
record-update flag, primary-key list and the arrays of field names and type
codes. Faults in the definition are reported line by line and the faulty
table is skipped.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PDXDECL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read off the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pdxdecl_VERSION_ARCH.deb, the architecture taken from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The staged files get the Debian form of their documentation: a compressed
# manual page, the copyright file and the changelog made from NEWS.md.
set(CPACK_PDXDECL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_package.cmake)

include(CPack)

if(BUILD_TESTING)
  add_test(NAME ship.install
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/install_test.sh ${CMAKE_COMMAND}
                   ${PROJECT_BINARY_DIR})
  add_test(NAME ship.manual_page_lint
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/manual_page_lint.sh
                   ${PROJECT_SOURCE_DIR}/docs/pdxdecl.1)
  # Skipped where mandoc is not installed (.ci/run installs it).
  set_tests_properties(ship.manual_page_lint PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME ship.manual_page_width
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/manual_page_width.sh
                   ${PROJECT_SOURCE_DIR}/docs/pdxdecl.1)
  set_tests_properties(ship.manual_page_width PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME ship.manual_version
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/manual_version.sh ${CMAKE_COMMAND}
                   ${PROJECT_SOURCE_DIR} ${PDXDECL_MANUAL} ${PROJECT_VERSION})
  add_test(NAME ship.configure_quiet
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/configure_quiet.sh ${CMAKE_COMMAND}
                   ${PROJECT_SOURCE_DIR})
  add_test(NAME ship.bash_completion
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/completion_test.sh
                   ${PROJECT_SOURCE_DIR}/completion/pdxdecl.bash)
endif()
