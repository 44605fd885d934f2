/*
 * Checks that parts of a file lie within its size and that converted parts do not overlap.
 * Failures are sticky: the first message is kept, and the checks fail at once while ok() is false.
 */
#include "game/draw/file_regions.h"

#include "game/draw/file_words.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvend::draw {

bool FileRegions::Fail(std::string error) {
  if (error_.empty()) error_ = std::move(error);
  return false;
}

bool FileRegions::Inside(uint64_t offset, uint64_t length, const char* what) {
  if (!ok()) return false;
  // Testing offset first keeps the subtraction from wrapping, which offset + length could do. At
  // size 100, offset 96 with length 8 fails because only 4 bytes remain.
  if (offset <= size_ && length <= size_ - offset) return true;
  return Fail(fmt::format("{} at offset {} ({} bytes) passes the end of the {} bytes", what, offset, length, size_));
}

bool FileRegions::Converted(uint64_t offset, uint64_t length, const char* what) {
  if (!Inside(offset, length, what)) return false;
  if (length != 0) converted_.push_back({offset, offset + length, what});
  return true;
}

uint32_t FileRegions::Word(uint64_t offset, const char* what) {
  // 0 can also be a real word, so callers tell failure by ok().
  if (!Inside(offset, 4, what)) return 0;
  return FileWordAt(base_ + static_cast<uint32_t>(offset));
}

bool FileRegions::CheckOverlaps() {
  if (!ok()) return false;
  std::sort(converted_.begin(), converted_.end(),
            [](const Region& a, const Region& b) { return a.begin < b.begin; });
  // After sorting, any overlap shows up between neighbours; regions that merely touch pass.
  for (size_t i = 1; i < converted_.size(); ++i) {
    const Region& before = converted_[i - 1];
    const Region& region = converted_[i];
    if (region.begin < before.end) {
      return Fail(fmt::format("{} at offset {} overlaps {} at offset {}", region.what, region.begin, before.what,
                              before.begin));
    }
  }
  return true;
}

}  // namespace korvend::draw
