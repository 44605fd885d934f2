#pragma once
// The file-name part of a path: what follows its last backslash, slash or
// colon (the separator set of the title image).

#include <cstdint>

namespace korvend::data {

// Both are guest addresses of string objects. A path that ends in a
// separator has an empty file name; one without a separator is its own.
void GetPathFileName(uint32_t destination, uint32_t source);

}  // namespace korvend::data
