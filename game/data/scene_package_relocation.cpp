/*
 * Converts a scene package in place, from little-endian words and package offsets to big-endian
 * words and guest addresses. RelocateScenePackage walks the zero-terminated list at the start of
 * the block and descends from each model through its curves, groups, nodes and meshes. A word is
 * swapped before it is relocated or followed, because the big-endian field types read it correctly
 * only then. Nothing marks a record as converted, so each must be reached exactly once: a second
 * pass would reverse its words again and spoil its addresses.
 */
#include "game/data/scene_package_relocation.h"

#include "game/data/scene_package_records.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace korvend::data {
namespace {

// Byte-reverses the 32-bit word at `field` in place, whatever its type.
template <typename Field>
void SwapWord(Field& field) {
  // Keeps out 16-bit fields, which SwapHalf handles.
  static_assert(sizeof(Field) == 4);
  auto* bytes = reinterpret_cast<uint8_t*>(&field);
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  word = __builtin_bswap32(word);
  std::memcpy(bytes, &word, 4);
}

// The bulk of a package is curve values: two words a step, each reversed in
// place (reversing eight bytes also swaps the two words, the rotation puts
// them back).
void SwapWords(uint8_t* bytes, uint64_t words) {
  uint64_t i = 0;
  for (; i + 2 <= words; i += 2) {
    uint64_t pair;
    std::memcpy(&pair, bytes + 4 * i, 8);
    // Bytes 01 02 03 04 05 06 07 08 become 04 03 02 01 08 07 06 05.
    pair = std::rotl(__builtin_bswap64(pair), 32);
    std::memcpy(bytes + 4 * i, &pair, 8);
  }
  // An odd number leaves one word over; a constant curve consists of just this word.
  if (i < words) {
    uint32_t word;
    std::memcpy(&word, bytes + 4 * i, 4);
    word = __builtin_bswap32(word);
    std::memcpy(bytes + 4 * i, &word, 4);
  }
}

void SwapHalf(be_u16& field) {
  auto* bytes = reinterpret_cast<uint8_t*>(&field);
  uint8_t first = bytes[0];
  bytes[0] = bytes[1];
  bytes[1] = first;
}

// An offset already in machine order becomes an address; 0 stays none.
void Relocate(be_u32& offset, uint32_t base) {
  // Without the test a null reference would become the package's own start address.
  if (offset != 0) offset = base + offset;
}

void SwapAndRelocate(be_u32& offset, uint32_t base) {
  SwapWord(offset);
  Relocate(offset, base);
}

void RelocateCurves(uint32_t first, uint32_t count, uint32_t base) {
  AnimCurve* curves = GuestRecord<AnimCurve>(first);
  for (uint32_t i = 0; i < count; ++i) {
    SwapWord(curves[i].count);
    SwapAndRelocate(curves[i].values, base);
    // Comes last because it reads the count and the address that the two lines above have just put
    // right.
    RelocateCurve(first + i * uint32_t{sizeof(AnimCurve)});
  }
}

}  // namespace

// The four `stored` bytes keep their file order. References are only swapped here;
// RelocateLoadedBlock adds the base.
void SwapModelHeader(uint32_t model) {
  SceneModel& header = *GuestRecord<SceneModel>(model);
  SwapWord(header.head_data);
  SwapWord(header.start_time);
  SwapWord(header.end_time);
  SwapWord(header.object_value);
  SwapWord(header.width);
  SwapWord(header.height);
  SwapWord(header.curve_set);
  SwapWord(header.group_count);
  SwapWord(header.groups);
  SwapWord(header.mesh_count);
  SwapWord(header.meshes);
  SwapWord(header.param);
  SwapWord(header.tail_data);
}

void RelocateCurve(uint32_t curve) {
  const AnimCurve& record = *GuestRecord<AnimCurve>(curve);
  uint32_t count = record.count;
  if (count == 0) return;
  // One constant, or the key times followed by the {value, tangent} pairs.
  uint64_t words = count == 1 ? 1 : uint64_t{count} * 3;
  // Four keys make 12 words: 4 times and 4 pairs. The 64-bit product cannot overflow for a large
  // count.
  SwapWords(GuestRecord<uint8_t>(record.values), words);
}

void RelocateCurveSet13(uint32_t set, uint32_t base) {
  if (set == 0) return;
  RelocateCurves(set, kModelCurveCount, base);
}

void RelocateCurveSet8(uint32_t set, uint32_t base) {
  if (set == 0) return;
  RelocateCurves(set, 8, base);
}

void RelocateCurveSet4(uint32_t set, uint32_t base) {
  if (set == 0) return;
  RelocateCurves(set, 4, base);
}

void RelocateChannelRecord(uint32_t record, uint32_t base) {
  if (record == 0) return;
  NodeAnimRecord& channel = *GuestRecord<NodeAnimRecord>(record);
  SwapAndRelocate(channel.anim3d, base);
  // These curves begin 4 bytes into the record, after `stored`, which is left as it is.
  RelocateCurves(record + offsetof(NodeAnimRecord, curves), 8, base);
  RelocateCurveSet8(channel.anim3d, base);
}

void SwapModelNode(uint32_t node) {
  ModelNodeDesc& desc = *GuestRecord<ModelNodeDesc>(node);
  SwapWord(desc.name);
  SwapWord(desc.start_time);
  SwapWord(desc.end_time);
  SwapWord(desc.value_12);
  SwapWord(desc.value_16);
  SwapHalf(desc.flags);
  SwapWord(desc.child);
  SwapWord(desc.link);
  SwapWord(desc.label_count);
  SwapWord(desc.labels);
  SwapWord(desc.anim);
  SwapWord(desc.anim4);
}

void RelocateModelNode(uint32_t node, uint32_t base) {
  SwapModelNode(node);
  ModelNodeDesc& desc = *GuestRecord<ModelNodeDesc>(node);
  Relocate(desc.name, base);
  // Child and link become addresses but are not followed: a child group is reached through the
  // table that RelocateLoadedBlock walks, and converting it from here as well would undo the swap.
  Relocate(desc.child, base);
  Relocate(desc.link, base);
  Relocate(desc.labels, base);
  Relocate(desc.anim, base);
  Relocate(desc.anim4, base);
  AnimationLabel* labels = GuestRecord<AnimationLabel>(desc.labels);
  for (int32_t i = 0; i < desc.label_count; ++i) {
    SwapWord(labels[i].time);
    SwapAndRelocate(labels[i].name, base);
  }
  RelocateChannelRecord(desc.anim, base);
  RelocateCurveSet4(desc.anim4, base);
}

void SwapNameGroup(uint32_t group) {
  ModelMesh& mesh = *GuestRecord<ModelMesh>(group);
  SwapHalf(mesh.value_4);
  SwapHalf(mesh.value_6);
  SwapWord(mesh.rate);
  SwapWord(mesh.frame_count);
  SwapWord(mesh.frames);
}

void RelocateNameGroup(uint32_t group, uint32_t base) {
  SwapNameGroup(group);
  ModelMesh& mesh = *GuestRecord<ModelMesh>(group);
  Relocate(mesh.frames, base);
  ModelFrame* frames = GuestRecord<ModelFrame>(mesh.frames);
  for (int32_t i = 0; i < mesh.frame_count; ++i) {
    SwapAndRelocate(frames[i].name, base);
    SwapWord(frames[i].index);
  }
}

void RelocateLoadedBlock(uint32_t model, uint32_t base) {
  if (model == 0) return;
  SwapModelHeader(model);
  SceneModel& header = *GuestRecord<SceneModel>(model);
  // Five header words are references; `param`, the counts and the sizes must not get the base
  // added.
  Relocate(header.head_data, base);
  Relocate(header.curve_set, base);
  Relocate(header.groups, base);
  Relocate(header.meshes, base);
  Relocate(header.tail_data, base);
  RelocateCurveSet13(header.curve_set, base);
  ModelGroup* groups = GuestRecord<ModelGroup>(header.groups);
  for (int32_t g = 0; g < header.group_count; ++g) {
    SwapWord(groups[g].node_count);
    SwapAndRelocate(groups[g].nodes, base);
    for (int32_t n = 0; n < groups[g].node_count; ++n) {
      // A node is 48 bytes, so node 2 lies 96 bytes after the first.
      RelocateModelNode(groups[g].nodes + static_cast<uint32_t>(n) * sizeof(ModelNodeDesc), base);
    }
  }
  uint32_t meshes = header.meshes;
  for (int32_t m = 0; m < header.mesh_count; ++m) {
    RelocateNameGroup(meshes + static_cast<uint32_t>(m) * sizeof(ModelMesh), base);
  }
}

uint32_t RelocateScenePackage(uint32_t block) {
  be_u32* list = GuestRecord<be_u32>(block);
  uint32_t count = 0;
  // Zero reads the same in either byte order, so the end of the list is recognised before the
  // entry is swapped.
  for (; list[count] != 0; ++count) {
    SwapAndRelocate(list[count], block);
    RelocateLoadedBlock(list[count], block);
  }
  return count;
}

}  // namespace korvend::data
