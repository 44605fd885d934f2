// Each damage starts from a small valid file and breaks one rule.

#include "tools/model_package_writer.h"

#include <cstring>

namespace korvend::tools {
namespace {

// Little-endian, and in place: the four bytes must already exist.
void Put(std::vector<uint8_t>& bytes, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get(const std::vector<uint8_t>& bytes, uint32_t at) {
  uint32_t value = 0;
  // Each byte is widened to unsigned before the shift, so the top one cannot overflow a signed
  // int.
  for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

// One two-key track and one child: this makes nodes[1] the child of the first root and gives
// tracks[0] keys to damage.
StageNodeSpec TrackedNode() {
  StageNodeSpec node;
  node.tracks.push_back({1, {{0.0f, 0.0f}, {10.0f, 1.0f}}});
  node.children.push_back(StageNodeSpec{});
  return node;
}

// Two models without names, the second with an attachment list, which the
// file ends with.
std::vector<StageModelSpec> BaseModels() {
  // Headers land at 12 and 268, nodes at 92, 204, 348 and 460, and the closing attachment record
  // at 540 in a file of 556 bytes. A name would be written behind that record and break the
  // kAttachmentsUnended case.
  StageModelSpec first;
  first.groups[0] = {0.0f, 10.0f, {TrackedNode()}};
  StageModelSpec second = first;
  second.attachments.push_back({4, 1, 0x40, 1});
  return {first, second};
}

StageModelSpec DeepModel() {
  StageNodeSpec node;
  // Wraps the innermost node in 64 parents, which makes a chain of 65.
  for (int depth = 1; depth < 65; ++depth) {
    StageNodeSpec parent;
    parent.children.push_back(node);
    node = parent;
  }
  StageModelSpec model;
  model.groups[0].roots.push_back(node);
  return model;
}

StageModelSpec FrameSequenceModel() {
  StageNodeSpec frame;
  frame.children.push_back(StageNodeSpec{});
  StageNodeSpec sequence;
  sequence.flags = 0x01000000;
  sequence.frame_count = 2;
  sequence.children = {frame, StageNodeSpec{}};
  StageModelSpec model;
  model.groups[0].roots.push_back(sequence);
  return model;
}

}  // namespace

const char* ModelDamageName(ModelDamage damage) {
  switch (damage) {
    case ModelDamage::kTableUnended: return "table unended";
    case ModelDamage::kHeaderOutside: return "header outside";
    case ModelDamage::kHeaderMisaligned: return "header misaligned";
    case ModelDamage::kHeaderTwice: return "header twice";
    case ModelDamage::kSiblingCycle: return "sibling cycle";
    case ModelDamage::kNameUnterminated: return "name unterminated";
    case ModelDamage::kTooDeep: return "too deep";
    case ModelDamage::kNodeCountWrong: return "node count wrong";
    case ModelDamage::kKeysMissing: return "keys missing";
    case ModelDamage::kKeysOutside: return "keys outside";
    case ModelDamage::kAttachmentsUnended: return "attachments unended";
    case ModelDamage::kFrameNotLeaf: return "frame not leaf";
  }
  return "unknown";
}

std::vector<uint8_t> BuildDamagedModelPackage(ModelDamage damage) {
  // These two break their rule by the shape of the tree, so the written file needs no patching.
  if (damage == ModelDamage::kTooDeep) return BuildModelPackage({DeepModel()}).bytes;
  if (damage == ModelDamage::kFrameNotLeaf) return BuildModelPackage({FrameSequenceModel()}).bytes;
  BuiltModelPackage built = BuildModelPackage(BaseModels());
  std::vector<uint8_t>& bytes = built.bytes;
  // Taken before any bytes are appended, so it is also the offset of the letters added for the
  // unterminated name.
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  switch (damage) {
    case ModelDamage::kTableUnended:
      return {0x08, 0, 0, 0};
    case ModelDamage::kHeaderOutside:
      // Still a multiple of 4 (572 for 556 bytes), so only the range is wrong.
      Put(bytes, 0, size + 16);
      break;
    case ModelDamage::kHeaderMisaligned:
      Put(bytes, 0, built.headers[0] + 2);
      break;
    case ModelDamage::kHeaderTwice:
      Put(bytes, 4, built.headers[0]);
      break;
    case ModelDamage::kSiblingCycle:
      // The sibling offset at +56 was 0, as this child has no sibling.
      Put(bytes, built.nodes[1] + 56, built.nodes[1]);
      break;
    case ModelDamage::kNameUnterminated:
      bytes.insert(bytes.end(), {'a', 'b', 'c', 'd'});
      Put(bytes, built.nodes[0] + 4, size);
      break;
    case ModelDamage::kNodeCountWrong:
      Put(bytes, built.headers[0] + 52, Get(bytes, built.headers[0] + 52) + 1);
      break;
    case ModelDamage::kKeysMissing:
      // The key count at +4 stays 2.
      Put(bytes, built.tracks[0] + 8, 0);
      break;
    case ModelDamage::kKeysOutside:
      // The array starts inside the file, but two 16-byte keys from 540 end at 572, past 556.
      Put(bytes, built.tracks[0] + 8, size - 16);
      break;
    case ModelDamage::kAttachmentsUnended:
      // The last 16 bytes are the zero record that closes the second model's list; type 4 turns it
      // into one more attachment.
      Put(bytes, size - 16, 4);
      break;
    case ModelDamage::kTooDeep:
    case ModelDamage::kFrameNotLeaf:
      break;
  }
  return bytes;
}

}  // namespace korvend::tools
