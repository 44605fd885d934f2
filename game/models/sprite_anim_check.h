#pragma once
// The check a loaded sprite-animation file passes before its conversion.
// The conversion and every handle afterwards trust the file's offsets and
// counts; this is where a file from outside earns that trust.

#include <cstdint>
#include <string>

namespace korvend::models {

enum class SpriteAnimCheck : uint8_t {
  kPassed,
  kNoBlock,          // no block, or one that would pass the end of guest memory
  kEntryList,        // no 0 word ends the entry list inside the block
  kRecordBounds,     // an entry, channel table or key array passes the block's end
  kRecordAlignment,  // a record offset that is not a multiple of 4
  kReachedTwice,     // a converted word reached a second time
  kKeyCount,         // a key count the curves cannot read as it is converted
  kKeys,             // a channel with keys but no key array
};

// What failed, in which entry (-1: the entry list) and at which offset
// from the block's start, with the values involved.
struct SpriteAnimCheckResult {
  SpriteAnimCheck check = SpriteAnimCheck::kPassed;
  int32_t entry = -1;
  uint32_t offset = 0;
  std::string detail;

  bool Passed() const { return check == SpriteAnimCheck::kPassed; }
};

// The rule's name as logs show it ("record bounds", ...).
const char* SpriteAnimCheckName(SpriteAnimCheck check);

// Checks the unconverted file of `size` loaded bytes at `block`; it reads
// nothing outside [block, block + size) and changes nothing.
SpriteAnimCheckResult CheckSpriteAnimTable(uint32_t block, uint32_t size);

}  // namespace korvend::models
