// A kind-1 element's object: its model tree laid out in node order, each
// node's sprite looked up by name, the element sorted into a model class by
// its name and the class's model instance created.

#include "game/data/string_utilities.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/scene/model_instance_life.h"
#include "game/sprites/sprite_lookup.h"
#include "game/stage/scene_layer/image_constants_model_classes.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_node_lookups.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_string.h"
#include "platform/crt/memory_functions.h"
#include "platform/crt/string_functions.h"
#include "platform/runtime/logging.h"

namespace korvend::stage {
namespace {

constexpr uint32_t kSpecialModelClass = 0x100000;
constexpr uint32_t kModelInstanceMade = 0x60000;
constexpr uint32_t kNodeSize = sizeof(ModelTreeNode);
constexpr uint32_t kRecordSize = sizeof(ModelNodeRecord);

// The class row of `name`, the last matching one; -1 for none.
int32_t ClassRowOf(uint32_t name) {
  // The scan runs on after a match, so a name listed in rows 2 and 5 gives 5.
  const std::string_view text = ReadGuestString(name);
  int32_t row = -1;
  for (int32_t i = 0; i < kModelClassCount; ++i) {
    if (text == std::string_view(kModelClassNames->names[i].data())) row = i;
  }
  return row;
}

}  // namespace

// Both blocks are allocated before the element is touched, so a failed allocation, like a node
// count of zero or less, leaves element->object as it was.
void BuildModelElement(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  const ModelTreeHeader* header = GuestRecord<ModelTreeHeader>(element->kind_data);
  const int32_t count = header->node_count;
  if (count <= 0) return;
  const uint32_t object = ui::AllocGameMemory(static_cast<int32_t>(sizeof(ModelElementObject)), 0);
  if (object == 0u) return;
  const uint32_t nodes = ui::AllocGameMemory(static_cast<int32_t>(kNodeSize * static_cast<uint32_t>(count)), 0);
  if (nodes == 0u) {
    ui::FreeGameMemory(object);
    return;
  }
  element->object = object;
  crt::memset(object, 0, sizeof(ModelElementObject));
  ModelElementObject* model = GuestRecord<ModelElementObject>(object);
  model->node_count = count;
  model->root = nodes;
  const uint32_t end = nodes + kNodeSize * static_cast<uint32_t>(count);
  // The root takes slot 0 and its children start at slot 1. With six nodes, a root with children A
  // and B, and three children under A, the slots are root 0, A 1, B 2 and A's children 3 to 5.
  if (header->root != 0u) {
    InitModelTreeNode(work, header->root, GuestPtr<ModelTreeNode>(nodes));
    BuildModelTreeLevel(work, header->root, nodes, nodes + kNodeSize, end);
  } else {
    // Zeroed nodes have no record, which is what the tree walk and the update test for before
    // reading on.
    crt::memset(nodes, 0, kNodeSize * static_cast<uint32_t>(count));
  }
  RecordModelNodeLookups(object);
  const ElementEntry* entry = GuestRecord<ElementEntry>(element->source);
  if (entry->name != 0u) {
    // The bits of all matching rows add up here, while the instance is created from the last
    // matching row alone.
    for (int32_t i = 0; i < kModelClassCount; ++i) {
      if (ReadGuestString(entry->name) == std::string_view(kModelClassNames->names[i].data())) {
        model->flags = model->flags | kModelClassRows[i].class_bits;
      }
    }
  }
  if ((model->flags & kSpecialModelClass) != 0u) {
    // The count is raised first, so the ordinal is the new count: a layer at 0 gives its first
    // such model 1.
    work->special_model_count = work->special_model_count + 1;
    model->list_ordinal = work->special_model_count;
  }
  CreateNamedModelInstance(work, element);
}

// The node gets its child count here but its child array only from BuildModelTreeLevel, so a
// reader must test children as well as child_count.
void InitModelTreeNode(LayerWorkPtr work, uint32_t record_address, GuestPtr<ModelTreeNode> node) {
  ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(record_address);
  node->record = record_address;
  node->flags = 0;
  node->fade = *math::kOne;
  node->child_count = record->child_count;
  node->children = 0;
  node->matrix = 0;
  if (record->matrix_slot != -1) work->node_matrix_count = work->node_matrix_count + 1;
  if (record->name != 0u && (record->flags & kNodeNoSprite) == 0u) {
    const uint32_t length = crt::strlen(record->name);
    // The lowered name goes into a temporary copy with room for the terminator, so the record
    // keeps its own spelling for later name searches. If the allocation fails, sprite_id keeps its
    // earlier value.
    const uint32_t buffer = ui::AllocGameMemory(static_cast<int32_t>(length + 1), 0);
    if (buffer != 0u) {
      data::CopyStringLower(record->name, buffer);
      record->sprite_id = sprites::LookupSpriteByName(buffer);
      ui::FreeGameMemory(buffer);
    }
  }
  record->flags = record->flags | kNodeBuilt;
}

// Returns the first free slot after everything laid out below this node. Siblings are placed side
// by side before any of their own children, since a parent reaches them as one array by index.
uint32_t BuildModelTreeLevel(LayerWorkPtr work, uint32_t record_address, uint32_t node, uint32_t next, uint32_t end) {
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(record_address);
  const int32_t children = record->child_count;
  if (children <= 0 || record->children == 0u) return next;
  // With three nodes counted and a root holding A and B, the next free slot is already the end, so
  // a child under A fails this test. Returning the end makes each later level that has children
  // fail it too.
  if (next + kNodeSize * static_cast<uint32_t>(children) > end) {
    // More nodes than the header's count: lay out nothing past the array.
    VELA_LOG("stage", spdlog::level::err, "scene model tree: more nodes than its node count; the rest is left out");
    GuestRecord<ModelTreeNode>(node)->child_count = 0;
    return end;
  }
  GuestRecord<ModelTreeNode>(node)->children = next;
  for (int32_t i = 0; i < children; ++i) {
    InitModelTreeNode(work, record->children + kRecordSize * static_cast<uint32_t>(i),
                      GuestPtr<ModelTreeNode>(next + kNodeSize * static_cast<uint32_t>(i)));
  }
  uint32_t after = next + kNodeSize * static_cast<uint32_t>(children);
  for (int32_t i = 0; i < children; ++i) {
    // Each subtree starts where the one before it stopped, so the returned slot must be carried
    // from sibling to sibling.
    after = BuildModelTreeLevel(work, record->children + kRecordSize * static_cast<uint32_t>(i),
                                next + kNodeSize * static_cast<uint32_t>(i), after, end);
  }
  return after;
}

void CreateNamedModelInstance(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  (void)work;
  const ElementEntry* entry = GuestRecord<ElementEntry>(element->source);
  if (entry->name == 0u || element->object == 0u) return;
  const int32_t row = ClassRowOf(entry->name);
  // A row with model type 0 still gave the element its class bits, but it gets no instance.
  if (row < 0 || kModelClassRows[row].model_type == 0) return;
  const ModelClassRow& cls = kModelClassRows[row];
  const int32_t variant = cls.player_variant ? player::PlayerGetVariant(-1) : 0;
  ModelElementObject* model = GuestRecord<ModelElementObject>(element->object);
  model->instance =
      scene::CreateModelInstance(cls.model_type, variant, cls.variant_index, cls.option_word, 0xFFFFFFFFu).address();
  model->flags = model->flags | kModelInstanceMade;
}

}  // namespace korvend::stage
