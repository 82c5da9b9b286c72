#pragma once

#include <QString>

namespace store {

// Every UTF-16 unit of stored question text is XOR-ed with this key.
inline constexpr char16_t kScrambleKey = 3917;  // 0x0F4D

// Scrambles plain text into its stored form, and the stored form back into plain
// text: XOR with a fixed key is its own inverse. Works unit by unit, so surrogate
// halves are treated separately and the result has the input's length.
QString Scramble(const QString& text);

}  // namespace store
