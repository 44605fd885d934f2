#pragma once
// The checks of a loaded data file before it is converted in place: every
// region a conversion rewrites must lie inside the file and overlap no other
// (a word converted twice reads back in the wrong order); regions that are
// only read must lie inside. The first failure is kept, naming the value.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::draw {

class FileRegions {
 public:
  FileRegions(uint32_t base, uint64_t size) : base_(base), size_(size) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // False (and the failure kept) when [offset, offset + length) is not inside.
  bool Inside(uint64_t offset, uint64_t length, const char* what);
  // Inside, and noted as rewritten.
  bool Converted(uint64_t offset, uint64_t length, const char* what);
  // The little-endian word at offset; 0 (and a failure) outside.
  uint32_t Word(uint64_t offset, const char* what);
  bool Fail(std::string error);
  // Run last: a failure when two converted regions overlap.
  bool CheckOverlaps();

 private:
  struct Region {
    uint64_t begin;
    uint64_t end;
    const char* what;
  };
  uint32_t base_;
  uint64_t size_;
  std::vector<Region> converted_;
  std::string error_;
};

}  // namespace korvend::draw
