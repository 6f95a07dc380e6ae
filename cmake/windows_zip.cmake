# SPDX-License-Identifier: MIT
# The Windows release archive, from a cross-build:
#
#   cd build-win64 && cpack    builds pdxdecl-VERSION-win64.zip
#
# It holds pdxdecl.exe, a README for a Windows user, the licence, the
# examples and the manual page as HTML (made with mandoc), in one folder of
# the archive's name. The texts have CR LF line ends, and the manual says
# what holds on Windows.
install(TARGETS pdxdecl RUNTIME DESTINATION .)
set(PDXDECL_WINDOWS_README ${PROJECT_BINARY_DIR}/README.txt)
file(READ ${PROJECT_SOURCE_DIR}/docs/README-windows.txt text)
string(REPLACE "VERSION" "${PROJECT_VERSION}" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${PDXDECL_WINDOWS_README} "${text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/docs/README-windows.txt)
install(FILES ${PDXDECL_WINDOWS_README} DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/license-crlf/LICENSE "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES ${PROJECT_BINARY_DIR}/license-crlf/LICENSE DESTINATION .)
endif()
# The examples' declaration files as the Windows build writes them, with CR LF
# line ends, so that a run on the example gives the very same bytes.
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples
          PATTERN ".git*" EXCLUDE PATTERN "*.ptd" EXCLUDE)
  file(GLOB PDXDECL_EXAMPLE_DECLARATIONS ${PROJECT_SOURCE_DIR}/examples/*.ptd)
  foreach(declarations ${PDXDECL_EXAMPLE_DECLARATIONS})
    get_filename_component(leaf ${declarations} NAME)
    file(READ ${declarations} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/examples-crlf/${leaf} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${declarations})
    install(FILES ${PROJECT_BINARY_DIR}/examples-crlf/${leaf} DESTINATION examples)
  endforeach()
endif()

find_program(PDXDECL_MANDOC mandoc)
if(PDXDECL_MANDOC)
  set(PDXDECL_MANUAL_HTML ${PROJECT_BINARY_DIR}/pdxdecl.html)
  set(PDXDECL_WINDOWS_MANUAL ${PROJECT_BINARY_DIR}/pdxdecl-windows.1)
  add_custom_command(OUTPUT ${PDXDECL_MANUAL_HTML}
    COMMAND ${CMAKE_COMMAND} -DMANUAL=${PDXDECL_MANUAL}
            -DWINDOWS=${PROJECT_SOURCE_DIR}/docs/pdxdecl-windows.roff
            -DOUTPUT=${PDXDECL_WINDOWS_MANUAL} -P ${PROJECT_SOURCE_DIR}/cmake/windows_manual.cmake
    COMMAND ${PDXDECL_MANDOC} -T html -O style=none ${PDXDECL_WINDOWS_MANUAL} > ${PDXDECL_MANUAL_HTML}.lf
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PDXDECL_MANUAL_HTML}.lf -DOUTPUT=${PDXDECL_MANUAL_HTML}
            -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS ${PDXDECL_MANUAL} ${PROJECT_SOURCE_DIR}/docs/pdxdecl-windows.roff
            ${PROJECT_SOURCE_DIR}/cmake/windows_manual.cmake ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    COMMENT "The manual page of the Windows build as HTML")
  add_custom_target(pdxdecl_manual_html ALL DEPENDS ${PDXDECL_MANUAL_HTML})
  add_dependencies(pdxdecl_manual_html pdxdecl_manual)
  install(FILES ${PDXDECL_MANUAL_HTML} DESTINATION .)
else()
  message(WARNING "mandoc not found: the archive goes without the manual page")
endif()

set(CPACK_PACKAGE_NAME pdxdecl)
set(CPACK_PACKAGE_VENDOR "The pdxdecl project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "write Pascal declarations for Paradox tables from a plain-text definition")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME pdxdecl-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
