# SPDX-License-Identifier: MIT
# Checked builds: the tool and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first report; and the libFuzzer
# target (clang only), whose build instruments everything for coverage.
#
#   cmake -S . -B build-asan -DPDXDECL_SANITIZE=ON
#   CXX=clang++ cmake -S . -B build-fuzz -DPDXDECL_FUZZ=ON -DBUILD_TESTING=OFF
option(PDXDECL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PDXDECL_FUZZ "Build the libFuzzer target tests/fuzz (needs clang)" OFF)

set(PDXDECL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
if(PDXDECL_SANITIZE OR PDXDECL_FUZZ)
  add_compile_options(${PDXDECL_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
if(PDXDECL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PDXDECL_FUZZ needs clang++ (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
