#pragma once
// The check a loaded model file passes before it is converted in place: the
// conversion and the compaction trust every offset, count and the order of
// the data, so a file that does not hold them is refused whole.

#include <cstdint>
#include <string>

namespace korvend::sprites {

struct SpriteModelVerdict {
  int32_t element = -1;  // the element the check failed in, -1 for the file as a whole
  std::string check;     // what failed and with which value; empty when the file is sound
  bool ok() const { return check.empty(); }
};

// Checks `size` bytes of an unconverted (little-endian) model file: version
// 14, at most 65,535 elements; every table, record array, vertex stream and
// index block inside the block, aligned and without wrapping; indices below
// their part's vertex count; vertex sizes that match their formats; the
// layout order the compaction relies on (every stream, index block and
// further data of a part, and any set slot 13..19, between its groups and the
// next part's); no two converted ranges and no name sharing bytes; names
// terminated inside the block.
SpriteModelVerdict CheckSpriteModelFile(const uint8_t* bytes, uint32_t size);

}  // namespace korvend::sprites
