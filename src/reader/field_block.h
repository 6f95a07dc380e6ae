// SPDX-License-Identifier: MIT
// The FIELDS block: every data line up to the table's END defines one field.
#pragma once

#include <cstdint>
#include <string_view>

#include "reader/table_reading.h"

// Reads the block's lines and fills the fields of the store with their
// column widths; stops at the command that ends the block, at the first
// diagnostic, at the end of the file or on Esc.
void ReadFieldBlock(TableReading& run);

// A length word: an optional sign, then decimal digits or "$" and hexadecimal
// digits, nothing else. Its whole value is kept (saturated far above 255).
bool ReadLengthWord(std::string_view word, long long& value);
