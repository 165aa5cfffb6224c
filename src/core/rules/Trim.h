// SPDX-License-Identifier: MIT
#pragma once
// Small text helpers shared by the rule file store and its users.
// A Text is a std::string of Windows-1251 bytes; bytes are always
// classified as unsigned char.
#include <string>
#include <string_view>

namespace orvalin {

// A byte of code 32 or below: what trimming removes.
inline bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

// Removes every byte of code 32 or below from both ends.
std::string Trim(std::string_view S);
// The same, as a part of S.
std::string_view TrimView(std::string_view S);

// How many bytes of Bytes are C, 16 at a time where the processor can.
size_t CountByte(std::string_view Bytes, char C);

} // namespace orvalin
