#pragma once
// Writes stage model files as the model registry loads them: every field
// little-endian, every reference an offset from the file's start, every
// record 4-aligned and reached once. Layout: the model table and its 0 word,
// then per model its header, its nodes in depth-first order (each followed by
// its track list and key arrays), its attachment list; the names come last,
// back to back with their terminators. Damage variants break one rule each.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

struct StageKeySpec {
  float time = 0.0f;
  float value = 0.0f;
  float tangent_in = 0.0f;
  float tangent_out = 0.0f;
};

struct StageTrackSpec {
  uint32_t channel = 0;
  std::vector<StageKeySpec> keys;
};

struct StageNodeSpec {
  uint32_t flags = 0;  // frame divisor in the top byte
  std::string name;    // empty: offset 0
  std::array<float, 3> position{};
  std::array<float, 3> rotation{};
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  int16_t frame_count = 0;
  std::vector<StageTrackSpec> tracks;  // none: offset 0
  std::vector<StageNodeSpec> children;
};

struct StageGroupSpec {
  float start_time = 0.0f;
  float end_time = 0.0f;
  std::vector<StageNodeSpec> roots;  // the root node and its siblings; none: empty group
};

struct StageAttachmentSpec {
  uint32_t type = 4;
  uint32_t options = 0;
  uint32_t slot_key = 0;
  uint32_t part = 0;
};

struct StageModelSpec {
  std::array<StageGroupSpec, 3> groups;
  std::vector<StageAttachmentSpec> attachments;  // none: offset 0
  std::array<float, 3> bound_centre{};
  float bound_radius = 0.0f;
};

struct BuiltModelPackage {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> headers;      // offset of each model's header
  std::vector<uint32_t> nodes;        // offset of every node, in writing order
  std::vector<uint32_t> tracks;       // offset of every track record
  std::vector<uint32_t> attachments;  // offset of each model's list, 0 for none
};

BuiltModelPackage BuildModelPackage(const std::vector<StageModelSpec>& models);
// The number of nodes of the three groups' trees.
uint32_t CountModelNodes(const StageModelSpec& model);

enum class ModelDamage {
  kTableUnended,       // the model table runs to the file's end
  kHeaderOutside,      // a table word past the file's end
  kHeaderMisaligned,   // a table word that is not a multiple of 4
  kHeaderTwice,        // two table words name one header
  kSiblingCycle,       // a node that is its own sibling
  kNameUnterminated,   // a name that runs to the file's end
  kTooDeep,            // 65 nodes nested as children
  kNodeCountWrong,     // nodeCount one above the trees' nodes
  kKeysMissing,        // a track with keys and a key array offset of 0
  kKeysOutside,        // a key array past the file's end
  kAttachmentsUnended, // the last attachment list lacks its type-0 record
  kFrameNotLeaf,       // a frame of a frame sequence with a child
};

inline constexpr ModelDamage kAllModelDamages[] = {
    ModelDamage::kTableUnended,   ModelDamage::kHeaderOutside, ModelDamage::kHeaderMisaligned,
    ModelDamage::kHeaderTwice,    ModelDamage::kSiblingCycle,  ModelDamage::kNameUnterminated,
    ModelDamage::kTooDeep,        ModelDamage::kNodeCountWrong, ModelDamage::kKeysMissing,
    ModelDamage::kKeysOutside,    ModelDamage::kAttachmentsUnended, ModelDamage::kFrameNotLeaf,
};

const char* ModelDamageName(ModelDamage damage);
// A small valid file broken by `damage`.
std::vector<uint8_t> BuildDamagedModelPackage(ModelDamage damage);

// The demo stage model file: 0x21 models covering every key the game's
// creators name, nodes naming demo sprites, loop, group-end and frame-sequence
// flags, every track kind and pinned type-4 attachments.
std::vector<StageModelSpec> DemoModelPackage();

}  // namespace korvend::tools
