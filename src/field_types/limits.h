// SPDX-License-Identifier: MIT
// The limits of a definition and of a Paradox table, each named once: the
// store's capacities, the word list's, and Paradox's own rules. Every text
// that states a limit is made from its constant here.
#pragma once

#include <cstddef>

// A definition line keeps its first 255 characters, split into at most 20
// words of at most 31 characters each.
constexpr std::size_t MaxLineLength = 255;
constexpr std::size_t MaxWords = 20;
constexpr std::size_t MaxWordLength = 31;

// What the store keeps of a table: a name of 78 characters, 128 fields of
// names of 25 characters and comments of 50, and 128 key requests of names
// of 25 characters.
constexpr std::size_t MaxTableName = 78;
constexpr std::size_t MaxFields = 128;
constexpr std::size_t MaxFieldName = 25;
constexpr std::size_t MaxComment = 50;
// A comment is kept after the blank that begins it: the declarations keep
// its first 49 characters.
constexpr std::size_t MaxCommentKept = MaxComment - 1;
constexpr std::size_t MaxIndexRequests = 128;
constexpr std::size_t MaxIndexName = 25;
// The characters of a table's description that fit in its banner.
constexpr std::size_t MaxTitle = 42;

// Paradox's own: at most 255 fields, of names of at most 25 characters, a
// primary key of at most 16 fields, a table named by a DOS file name of at
// most 8 characters, records that do not span the blocks, each of which has
// a 6-byte header.
constexpr std::size_t MaxParadoxFields = 255;
constexpr std::size_t MaxParadoxFieldName = 25;
constexpr std::size_t MaxParadoxKeys = 16;
constexpr std::size_t MaxParadoxTableName = 8;
constexpr std::size_t BlockHeaderSize = 6;

// The definition keeps a field name whole exactly when Paradox allows it.
static_assert(MaxFieldName == MaxParadoxFieldName);
