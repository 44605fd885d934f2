#pragma once
// The check a loaded scene package passes before any of its bytes change.
// The conversion (game/data/scene_package_relocation.h) and everything that
// reads the models afterwards trust every offset and count; this is where a
// block from outside earns that trust.

#include <cstdint>
#include <string>

namespace korvend::scene {

enum class PackageCheck : uint8_t {
  kPassed,
  kNoBlock,           // no block, or one that would pass the end of guest memory
  kModelList,         // no 0 word ends the model list inside the block
  kModelCount,        // more than 65,535 models
  kRecordBounds,      // a record or reference passes the block's end
  kRecordAlignment,   // a record offset that is not a multiple of 4
  kCurveValues,       // a curve's values lie outside the block or are missing
  kReachedTwice,      // a converted byte reached twice
  kName,              // a name without a terminator inside the block
  kNameOverlap,       // a name overlapping a converted byte
  kGroupChild,        // a group node's child that is not a list of the model's table
  kMeshChild,         // a mesh node's child that is not a mesh of the model's table
  kNodeLink,          // a link that is not a node of the model
  kChildTree,         // a list that is the child of two nodes, the root's or its own ancestor
  kDepth,             // lists nested more than 64 deep
  kLinkChain,         // a link chain longer than 64 or closing on itself
};

constexpr uint32_t kMaxPackageModels = 65535;
constexpr uint32_t kMaxPackageDepth = 64;

// What failed, in which model (-1: the model list) and at which offset from
// the block's start, with the values involved.
struct PackageCheckResult {
  PackageCheck check = PackageCheck::kPassed;
  int32_t model = -1;
  uint32_t offset = 0;
  std::string detail;

  bool Passed() const { return check == PackageCheck::kPassed; }
};

// The check's name as logs and reports show it ("record bounds", ...).
const char* PackageCheckName(PackageCheck check);

// Checks the unconverted package of `size` loaded bytes at `block`; it reads
// and changes nothing outside [block, block + size).
PackageCheckResult CheckScenePackage(uint32_t block, uint32_t size);

}  // namespace korvend::scene
