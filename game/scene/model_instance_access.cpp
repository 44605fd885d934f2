/*
 * Reads and edits single fields of an instance, and answers questions about a type straight from
 * the type table and its sprite models. The rectangle queries form a chain: by type or by instance
 * they first reach a table entry, then go through one wrapper into a search over the model's node
 * lists. The model searches share two helpers that walk a node list up to its end marker. Flag
 * changes are only stored here and start no release themselves.
 */
#include "game/scene/model_instance_access.h"

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_life.h"
#include "game/sprites/sprite_lookup.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::scene {
namespace {

constexpr uint32_t kRectBytes = 16;

// Treats a zero list address and a list that starts with the end marker alike, so callers need one
// null test for "no nodes".
const SpriteModelNode* FirstNode(uint32_t list) {
  if (list == 0) return nullptr;
  const SpriteModelNode* node = GuestRecord<SpriteModelNode>(list);
  return node->element == kSpriteModelNodeListEnd ? nullptr : node;
}

// The first node with the id before the end marker, or null.
const SpriteModelNode* FindNode(const SpriteModelNode* node, uint32_t node_id) {
  // The end marker is the only bound, so the list must be terminated and the start must not be
  // null; callers pass the result of FirstNode after checking it.
  for (; node->element != kSpriteModelNodeListEnd; ++node) {
    if (node->node_id == node_id) return node;
  }
  return nullptr;
}

}  // namespace

int32_t GetModelInstanceType(GuestPtr<ModelInstance> instance) { return instance ? static_cast<int32_t>(instance->type) : 0; }

uint32_t GetModelInstanceLink(GuestPtr<ModelInstance> instance) { return instance ? static_cast<uint32_t>(instance->transform_slot) : 0; }

void SetModelInstanceFlags(GuestPtr<ModelInstance> instance, uint32_t bits) {
  if (instance) instance->flags = instance->flags | bits;
}

uint32_t ClearModelInstanceFlags(GuestPtr<ModelInstance> instance, uint32_t bits) {
  if (!instance) return 0;
  uint32_t old = instance->flags;
  instance->flags = old & ~bits;
  return old;
}

void SetModelInstanceStateWord(GuestPtr<ModelInstance> instance, uint32_t word) {
  if (instance) instance->state_word = word;
}

float SetModelInstanceLevel(GuestPtr<ModelInstance> instance, float level) {
  if (!instance) return *kModelPivotStart;
  // A NaN fails this comparison and becomes zero, while 1.5 passes it and is cut to one by the
  // next test.
  float value = level >= 0.0f ? level : static_cast<float>(*math::kZero);
  const float one = *math::kOne;
  if (!(value < one)) value = one;
  instance->level = value;
  return value;
}

// A null or empty input answers 0 even when points are already stored, so 0 does not prove the
// store is empty.
int32_t AddModelInstancePoints(GuestPtr<ModelInstance> instance, GuestPtr<ModelPoint> points, int32_t count) {
  if (!instance || !points || count < 1) return 0;
  ModelInstance& m = *instance;
  for (int32_t i = 0; i < count; ++i) {
    // With ten points stored and five given, two are copied, three are skipped and the answer is
    // 12.
    if (m.stored_point_count >= kModelPointCapacity) continue;
    m.stored_points[m.stored_point_count] = points.get()[i];
    m.stored_point_count = m.stored_point_count + 1;
  }
  // The test looks at the stored total, so a call on a full store releases the attachments again
  // although it adds nothing.
  if (m.stored_point_count > 0) ReleaseFlag400Attachments(instance);
  return m.stored_point_count;
}

uint32_t GetInstanceTypeWord(int32_t type) {
  GuestPtr<ModelInstanceTypeEntry> entry = GetModelInstanceTypeEntry(type);
  return entry ? static_cast<uint32_t>(entry->type_word) : 0;
}

// The outputs are written only on success; each failure leaves them as they were.
int32_t LookupInstanceTypeSubEntry(int32_t type, int32_t element, int32_t node_id, GuestPtr<be_f32> translation,
                                   GuestPtr<be_f32> angles) {
  GuestPtr<ModelInstanceTypeEntry> entry = GetModelInstanceTypeEntry(type);
  if (!entry) return 0;
  uint32_t model = entry->default_model;
  if (entry->variant_table != 0) {
    // An element past the table's count is missing model data, not a read
    // beyond it.
    const ModelVariantTable& table = *GuestRecord<ModelVariantTable>(entry->variant_table);
    if (element < 0 || element >= table.count) return 0;
    // The element addresses follow the 4-byte count, so element 2 is read from table + 12. The
    // element is the flat table position, with no variant added here.
    model = *GuestRecord<be_u32>(entry->variant_table + 4 + 4 * static_cast<uint32_t>(element));
  }
  if (model == 0) return 0;
  const SpriteModelNode* first = FirstNode(GuestRecord<SpriteModel>(model)->lists[0]);
  if (first == nullptr) return 0;
  const SpriteModelNode* node = FindNode(first, static_cast<uint32_t>(node_id));
  if (node == nullptr) return 0;
  if (translation) std::copy(node->translation, node->translation + 3, translation.get());
  if (angles) std::copy(node->angles, node->angles + 3, angles.get());
  return 1;
}

int32_t FindTypeEntrySpriteRect(GuestPtr<ModelInstanceTypeEntry> entry, GuestPtr<be_f32> rect) {
  if (!entry || !rect) return 0;
  uint32_t model = entry->default_model;
  // A mode whose list is empty, or whose chosen node has no rectangle, passes the search on to the
  // next mode in the list.
  for (int32_t mode : *ModelRectModeList) {
    if (model == 0) continue;
    const SpriteModelNode* first = FirstNode(GuestRecord<SpriteModel>(model)->lists[mode]);
    if (first == nullptr) continue;
    const SpriteModelNode* node = FindNode(first, kSpriteModelRootNodeId);
    if (node == nullptr) node = first;
    if (sprites::GetSpriteElementRect(static_cast<uint32_t>(node->element), rect.address()) != 0) return 1;
  }
  return 0;
}

int32_t GetTypeEntrySpriteRect(GuestPtr<ModelInstanceTypeEntry> entry, GuestPtr<be_f32> rect) {
  if (!entry) return 0;
  // Searching into scratch memory lets a null rect serve as a plain existence test and leaves the
  // caller's rectangle untouched when nothing is found.
  GuestStackScratch scratch(kRectBytes);
  GuestPtr<be_f32> found{scratch.address()};
  if (FindTypeEntrySpriteRect(entry, found) == 0) return 0;
  if (rect) std::copy(found.get(), found.get() + 4, rect.get());
  return 1;
}

int32_t GetModelInstanceSpriteRect(GuestPtr<ModelInstance> instance, GuestPtr<be_f32> rect) {
  if (!instance) return 0;
  return GetTypeEntrySpriteRect(instance->type_entry, rect);
}

int32_t GetTypeSpriteRect(int32_t type, GuestPtr<be_f32> rect) {
  return GetTypeEntrySpriteRect(GetModelInstanceTypeEntry(type), rect);
}

}  // namespace korvend::scene
