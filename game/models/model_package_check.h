#pragma once
// The check a loaded stage model file passes before any byte of a bank copy
// changes. The conversion, the relocation and every reader of the banks
// afterwards trust each offset, count and link; this is where a file from
// outside earns that trust.

#include <cstdint>
#include <string>

namespace korvend::models {

enum class ModelCheck : uint8_t {
  kPassed,
  kNoBlock,          // no block, or one that would pass the end of guest memory
  kModelTable,       // no 0 word ends the model table inside the block
  kRecordBounds,     // a record or an offset passes the block's end
  kRecordAlignment,  // a record offset that is not a multiple of 4
  kReachedTwice,     // a converted word reached a second time
  kName,             // a name without a terminator inside the block
  kDepth,            // child links nested more than 64 deep
  kNodeCount,        // nodeCount differs from the nodes of the three trees
  kKeys,             // a track with keys but no key array
  kFrameSequence,    // a frame sequence whose first frame-count children are not leaves
};

inline constexpr uint32_t kMaxModelDepth = 64;

// What failed, in which model (-1: the model table) and at which offset from
// the block's start, with the values involved.
struct ModelCheckResult {
  ModelCheck check = ModelCheck::kPassed;
  int32_t model = -1;
  uint32_t offset = 0;
  std::string detail;

  bool Passed() const { return check == ModelCheck::kPassed; }
};

// The rule's name as logs and reports show it ("record bounds", ...).
const char* ModelCheckName(ModelCheck check);

// Checks the unconverted file of `size` loaded bytes at `block`; it reads
// nothing outside [block, block + size) and changes nothing.
ModelCheckResult CheckModelPackage(uint32_t block, uint32_t size);

}  // namespace korvend::models
