#pragma once
// Localised text files: one big-endian offset from the file's start per
// message id, a zero word after the last, then the zero-terminated texts.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvend::tools {

// A file of `count` messages; the ids in `texts` get their text, every other
// id an empty one.
std::vector<uint8_t> BuildTextTable(uint32_t count, const std::map<uint32_t, std::string>& texts);

}  // namespace korvend::tools
