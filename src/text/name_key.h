// SPDX-License-Identifier: MIT
// "The same name, ignoring letter case": the one test of names that the tool
// makes, for table names, field names, key requests and the fields of a
// table file alike. Only ASCII letter case is ignored (text_ops.h).
//
// A name's folded key is its last eight characters (all of a shorter one,
// the rest of the word zero) as one word, each with the bit of letter case
// set (CaseFolded): names that are the same give the same key. A few
// characters that are no letters fold together as well ('@' and '`'), so
// an equal key and length are a first test, made sure of letter by letter.
// The key is the lookup's first test and the last word of the hash of the
// hashed sets of names.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/bounded_string.h"
#include "text/eight_chars.h"
#include "text/text_ops.h"

// Where the last eight characters of a name of a given length begin, and
// which of the eight are the name's.
struct NameTail {
  std::size_t At;
  std::uint64_t Mask;
};

constexpr NameTail TailOf(std::size_t length) {
  if (length >= 8) return {length - 8, ~std::uint64_t{0}};
  return {0, (std::uint64_t{1} << (8 * length)) - 1};
}

// The folded key of a bounded name, the characters at `tail` of its room
// (TailOf its own length, or of the name it is compared with): eight
// characters from there lie inside a room of at least eight, and those past
// the name are masked off.
template <std::size_t Capacity>
requires(Capacity >= 8) std::uint64_t
    FoldedKeyAt(const BoundedString<Capacity>& name, NameTail tail) {
  return CaseFolded(EightChars(name.Room() + tail.At)) & tail.Mask;
}

// The last eight characters of any name as one word, the rest of the word
// zero for a shorter name: nothing past the name is read. A name of four to
// seven characters is two words of four that overlap on equal characters.
inline std::uint64_t TailWord(std::string_view name) {
  const char* p = name.data();
  std::size_t n = name.size();
  if (n >= 8) return EightChars(p + n - 8);
  auto four = [p](std::size_t at) {
    std::uint32_t word;
    std::memcpy(&word, p + at, sizeof(word));
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return std::uint64_t{word};
  };
  if (n >= 4) return four(0) | four(n - 4) << (8 * (n - 4));
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < n; ++i)
    word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

// The folded key of any name.
inline std::uint64_t FoldedKey(std::string_view name) {
  return CaseFolded(TailWord(name)) & TailOf(name.size()).Mask;
}

// True when the two names are the same, ignoring letter case.
inline bool SameName(std::string_view a, std::string_view b) {
  return EqualUpper(a, b);
}

// A hash of a name, the same for the same name in any letter case: for the
// hashed sets of names (the tables generated so far, the fields of a table).
// The name's characters as words of eight, case-folded, the last word its
// folded key (unmasked: the places past a shorter name fold alike for
// every name of its length, which the hash takes as well): each word mixed in by a multiply, which
// carries a bit only upwards, so at the end every bit is mixed into every other (the final steps of
// MurmurHash3) before a set takes some of them. Eight characters a step
// instead of one: every table name is hashed when its table opens.
inline std::uint64_t NameHash(std::string_view name) {
  constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = name.size() * Odd;
  for (std::size_t at = 0; at + 8 < name.size(); at += 8) {
    hash = (hash ^ CaseFolded(EightChars(name.data() + at))) * Odd;
  }
  hash = (hash ^ CaseFolded(TailWord(name))) * Odd;
  hash = (hash ^ hash >> 33) * 0xFF51AFD7ED558CCDULL;
  hash = (hash ^ hash >> 33) * 0xC4CEB9FE1A85EC53ULL;
  return hash ^ hash >> 33;
}

// True when two bounded names of the same length are the same, ignoring
// letter case: first compared as they stand, eight characters a step in
// their rooms (a key is nearly always written as its field is), then letter
// by letter.
template <std::size_t CapacityA, std::size_t CapacityB>
bool SameBoundedName(const BoundedString<CapacityA>& a, const BoundedString<CapacityB>& b) {
  static_assert(BoundedString<CapacityA>::RoomSize % 8 == 0);
  static_assert(BoundedString<CapacityB>::RoomSize % 8 == 0);
  const std::size_t length = a.Length();
  std::uint64_t differ = 0;
  for (std::size_t at = 0; at < length; at += 8) {
    differ |= (EightChars(a.Room() + at) ^ EightChars(b.Room() + at)) & TailOf(length - at).Mask;
  }
  return differ == 0 || SameName(a, b);
}

// The bounded names 1 to `count` of a list (at most Count of at most
// Capacity characters each) chained by their lengths, once: for each length the
// number of the last name of that length, and for each name the number of
// the one of its length before it, 0 for none. The lookup then looks only at
// the names of the length it looks for.
template <std::size_t Capacity, std::size_t Count>
struct NamesByLength {
  static_assert(Count <= 255);
  std::array<std::uint8_t, Capacity + 1> Last{};
  // Set by ChainByLength for the names chained, and read only for them: a
  // lookup made for every table with a key is not given a clearing of all
  // Count of them.
  std::array<std::uint8_t, Count + 1> Before;
};

// Chains the names 1 to `count` into `names`, a record just made.
template <std::size_t Capacity, std::size_t Count, class NameOf>
void ChainByLength(NamesByLength<Capacity, Count>& names, std::size_t count, NameOf nameOf) {
  for (std::size_t j = 1; j <= count && j <= Count; ++j) {
    std::size_t length = nameOf(j).Length();
    names.Before[j] = names.Last[length];
    names.Last[length] = static_cast<std::uint8_t>(j);
  }
}

// The one lookup: the number of the last of the chained names (`nameOf(j)`)
// that is the same as `name`, 0 for none. Only the names of its length are
// looked at, from the last down; each is compared first by its characters
// where the last eight of `name` stand, as one folded word, which nearly
// every other name already differs in, then letter by letter.
// Measured: docs/performance.md#notes-from-the-code-reader-and-run
template <std::size_t Capacity, std::size_t Count, class NameOf, std::size_t NameCapacity>
std::size_t LastSameName(const NamesByLength<Capacity, Count>& names, NameOf nameOf,
                         const BoundedString<NameCapacity>& name) {
  if (name.Length() > Capacity) return 0;
  const NameTail tail = TailOf(name.Length());
  const std::uint64_t key = FoldedKeyAt(name, tail);
  for (std::size_t j = names.Last[name.Length()]; j != 0; j = names.Before[j]) {
    const auto& other = nameOf(j);
    if (FoldedKeyAt(other, tail) == key && SameBoundedName(other, name)) return j;
  }
  return 0;
}

// The same lookup over names of any length (`nameOf(j)`, a string_view),
// whose rooms may be no longer than the names: the length first.
template <class NameOf>
std::size_t LastSameName(std::size_t count, NameOf nameOf, std::string_view name) {
  const std::uint64_t key = FoldedKey(name);
  for (std::size_t j = count; j >= 1; --j) {
    std::string_view other = nameOf(j);
    if (other.size() == name.size() && FoldedKey(other) == key && SameName(other, name)) return j;
  }
  return 0;
}
