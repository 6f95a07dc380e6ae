// SPDX-License-Identifier: MIT
// A text of one character everywhere but at one place: for the tests of the
// looks that take several characters in one step, every place of a step in
// turn, among neighbours that a borrow or a carry between bytes would disturb.
#pragma once

#include <cstddef>
#include <string>

// `length` characters: `c` at place `at` and `other` everywhere else.
inline std::string TextWith(std::size_t length, char other, char c, std::size_t at) {
  std::string text(length, other);
  text[at] = c;
  return text;
}
