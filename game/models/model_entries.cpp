/*
 * Creates, finds and destroys model entries that live in fixed guest-memory pools, one record per
 * entry plus a run of consecutive part records for its nodes. CreateModelEntry checks the limits,
 * reserves both, has InitModelEntry fill them and then appends the entry to a doubly linked list.
 * The key it returns carries an instance number, and the registry's byte table turns that number
 * back into a pool index for lookup without a walk. Destruction goes the other way: callback,
 * bindings, counters, links, and then the in-use words, which are what make a record free again.
 */
#include "game/models/model_entries.h"

#include "game/math/matrix_stack.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_animation.h"
#include "game/models/model_registry.h"
#include "game/collision/transform_slots.h"
#include "generated/default/guest_call.h"

#include <cstring>

namespace korvend::models {
namespace {

constexpr uint32_t kSpecialDrawKey = 0x02060000;
constexpr uint32_t kKeyModelMask = 0xFFFF0000;
constexpr uint32_t kDefaultSpriteParam = 16;
constexpr uint32_t kPlacementWord16 = 10;

uint32_t AddressOf(const ModelEntry& entry) { return GuestPtrTo(&entry).address(); }

// Calls fn for the bind-slot attachments whose part number resolves. The list has no count: it
// ends at the first record of type 0, and a list address of 0 is an empty list. The low byte of
// the part word is the number, so 0 means the entry's root, and a number beyond the node count is
// passed over.
template <typename Fn>
void ForEachBinding(ModelEntry& entry, Fn&& fn) {
  for (uint32_t record = entry.attachments; record != 0 && GuestRecord<ModelAttachment>(record)->type != 0u;
       record += sizeof(ModelAttachment)) {
    ModelAttachment& attachment = *GuestRecord<ModelAttachment>(record);
    if (attachment.type != kAttachmentBindSlot) continue;
    if (ModelPart* part = ResolveModelPart(entry, attachment.part_word & 0xFF)) fn(attachment, *part);
  }
}

// The smallest number that no listed entry carries in bits 8 to 15 of its key. With 0, 1 and 3
// taken it returns 2. Only linked entries count, so an entry still being initialised does not
// block a number.
uint32_t FreeInstanceNumber(const ModelRegistry& registry) {
  bool used[256] = {};
  for (uint32_t at = registry.head; at != 0; at = GuestRecord<ModelEntry>(at)->next) {
    used[(GuestRecord<ModelEntry>(at)->key >> 8) & 0xFF] = true;
  }
  for (uint32_t i = 0; i < 256; ++i) {
    if (!used[i]) return i;
  }
  return 0;
}

uint32_t FindFreeEntry(const ModelRegistry& registry) {
  for (uint32_t i = 0; i < kModelEntryCapacity; ++i) {
    const uint32_t at = registry.entry_pool + i * sizeof(ModelEntry);
    if (GuestRecord<ModelEntry>(at)->in_use == 0u) return at;
  }
  return 0;
}

// The first record of the first run of `count` free part records; 0 when
// none ends inside the pool (also for a count of 0 and a full pool).
uint32_t FindPartRun(const ModelRegistry& registry, uint32_t count) {
  uint32_t run = 0;
  for (uint32_t i = 0; i < kModelPartCapacity; ++i) {
    const uint32_t at = registry.part_pool + i * sizeof(ModelPart);
    if (GuestRecord<ModelPart>(at)->in_use != 0u) {
      run = 0;
      continue;
    }
    // The run ends at this record, so its start lies count - 1 records back: for a count of 3 with
    // records 4, 5 and 6 free, the scan stops at 6 and returns the address of 4.
    if (++run >= count) return at + sizeof(ModelPart) - count * sizeof(ModelPart);
  }
  return 0;
}

// Resolves a key to a guest header address through the bank's table of big-endian addresses. Banks
// other than 1 and 2, an unloaded bank and an index at or past the model count all give 0.
uint32_t ModelHeaderOf(const ModelRegistry& registry, uint32_t key) {
  const uint32_t bank = KeyBank(key);
  if (bank < 1 || bank > 2) return 0;
  const ModelBankSlot& slot = registry.banks[bank];
  if (slot.loaded == 0u || KeyIndex(key) >= slot.model_count) return 0;
  return GuestRecord<be_u32>(slot.data)[KeyIndex(key)];
}

// Lays the class settings over an entry that already holds its header's values. Handlers and
// attachments are replaced only when the record names them, so the header's attachment list
// survives a class record without one. The frame limit, option and extra words are taken even when
// they are 0.
void ApplyClassRecord(ModelEntry& entry, uint32_t address) {
  const ModelClassRecord& record = *GuestRecord<ModelClassRecord>(address);
  entry.frame_limit = record.frame_limit;
  entry.option = record.option;
  if (record.handlers != 0u) {
    const ModelHandlerTable& handlers = *GuestRecord<ModelHandlerTable>(record.handlers);
    entry.on_create = handlers.on_create;
    entry.on_update = handlers.on_update;
    entry.on_draw = handlers.on_draw;
    entry.on_destroy = handlers.on_destroy;
  }
  if (record.attachments != 0u) entry.attachments = record.attachments;
  for (int i = 0; i < 3; ++i) entry.class_extra[i] = record.extra[i];
}

// Needs the final key, because the instance number in it selects the table byte that
// LookupModelEntry reads. The byte holds a pool index, not an address: the third record of the
// pool is stored as 2.
void Append(ModelRegistry& registry, ModelEntry& entry, uint32_t parts) {
  const uint32_t address = AddressOf(entry);
  entry.prev = registry.tail;
  entry.next = 0;
  if (registry.tail != 0u) GuestRecord<ModelEntry>(registry.tail)->next = address;
  if (registry.head == 0u) registry.head = address;
  registry.tail = address;
  registry.entry_by_instance[KeyInstance(entry.key)] =
      static_cast<uint8_t>((address - registry.entry_pool) / sizeof(ModelEntry));
  registry.entry_count = registry.entry_count + 1;
  registry.part_count = registry.part_count + parts;
}

// The entry's own links and its instance-table byte keep their old values. The cleared in-use word
// is what makes LookupModelEntry reject it afterwards, so the caller has to clear that as well.
void Unlink(ModelRegistry& registry, ModelEntry& entry) {
  const uint32_t address = AddressOf(entry);
  if (registry.head == address) registry.head = entry.next;
  if (registry.tail == address) registry.tail = entry.prev;
  if (entry.prev != 0u) GuestRecord<ModelEntry>(entry.prev)->next = entry.next;
  if (entry.next != 0u) GuestRecord<ModelEntry>(entry.next)->prev = entry.prev;
}

}  // namespace

ModelPart* ResolveModelPart(ModelEntry& entry, uint32_t part) {
  if (part == 0) return &entry.root;
  if (entry.parts == 0u || entry.header == 0u) return nullptr;
  if (part > GuestRecord<ModelHeader>(entry.header)->node_count) return nullptr;
  // Part numbers start at 1 here because 0 is the root embedded in the entry, so part 3 is the
  // record at index 2 of the run.
  return GuestRecord<ModelPart>(entry.parts + (part - 1) * sizeof(ModelPart));
}

uint32_t CreateModel(uint32_t key, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation) {
  ModelPlacement placement{};
  placement.key = key;
  placement.word16 = kPlacementWord16;
  const float d = kModelPlacementDefault->get();
  // A null position or rotation falls back to the default on all three axes, independently of the
  // other one.
  for (int axis = 0; axis < 3; ++axis) {
    placement.position[axis] = position ? position.get()[axis].get() : d;
    placement.rotation[axis] = rotation ? rotation.get()[axis].get() : d;
  }
  placement.index = -1;
  return CreateModelEntry(placement);
}

uint32_t CreateModelEntry(const ModelPlacement& placement) {
  ModelRegistry* registry = CurrentModelRegistry();
  if (registry == nullptr || registry->entry_count >= kModelEntryCapacity) return 0;
  const uint32_t entry = FindFreeEntry(*registry);
  if (entry == 0) return 0;
  // Clearing before the remaining checks is harmless when one of them fails: the record was free
  // and stays free with its in-use word at 0. InitModelEntry relies on the zeroes for the fields
  // it does not set, such as the handlers of a model without a class record.
  std::memset(GuestRecord<uint8_t>(entry), 0, sizeof(ModelEntry));
  const uint32_t header = ModelHeaderOf(*registry, placement.key);
  if (header == 0) return 0;
  const uint32_t count = GuestRecord<ModelHeader>(header)->node_count;
  if (count > kModelPartCapacity) return 0;
  // A model without nodes still asks for one free record, so the run address is a real record. The
  // memset below then clears nothing, and the part count grows by 0.
  const uint32_t parts = FindPartRun(*registry, count == 0 ? 1 : count);
  if (parts == 0) return 0;
  std::memset(GuestRecord<uint8_t>(parts), 0, count * sizeof(ModelPart));
  InitModelEntry(*gModelRegistryPointer, entry, header, placement, parts);
  ModelEntry& record = *GuestRecord<ModelEntry>(entry);
  // Linked only after initialisation, which sets the key, and before the callback, so that
  // on_create can already find the entry by the key it is given.
  Append(*registry, record, count);
  if (record.on_create != 0u) CallGuest<void>(record.on_create.get(), record.key.get(), entry + offsetof(ModelEntry, user));
  return record.key;
}

// Expects a zeroed entry and a zeroed run of node-count parts. The order matters: the key needs
// the instance number, the class record overrides header values, the trees consume the part run,
// and the bindings need the parts the trees have built.
void InitModelEntry(uint32_t registry, uint32_t address, uint32_t header, const ModelPlacement& placement,
                    uint32_t parts) {
  ModelEntry& entry = *GuestRecord<ModelEntry>(address);
  const uint32_t class_record = GetModelClassRecord(placement.key);
  entry.in_use = 1;
  const uint32_t instance = FreeInstanceNumber(*GuestRecord<ModelRegistry>(registry));
  entry.header = header;
  entry.root_flags = address + offsetof(ModelEntry, root) + offsetof(ModelPart, flags);
  // Bank and index come from the placement; its lower 16 bits are dropped. Key 0x01020033 with
  // instance 5 becomes 0x01020500.
  entry.key = (placement.key & kKeyModelMask) | instance << 8;
  entry.placement = placement;
  entry.attachments = GuestRecord<ModelHeader>(header)->attachments;
  if (class_record != 0) ApplyClassRecord(entry, class_record);
  entry.time = ClearFloat->get();
  entry.speed = UnitFloat->get();
  for (be_f32& scale : entry.position_scale) scale = UnitFloat->get();
  entry.limit_source = address + offsetof(ModelEntry, root) + offsetof(ModelPart, limit_value);
  entry.alpha = UnitFloat->get();
  entry.parts = parts;
  entry.part_cursor = parts;
  entry.draw_flags = 1;
  entry.sprite_param = kDefaultSpriteParam;
  entry.special = placement.key == kSpecialDrawKey ? 1 : 0;
  const ModelHeader& model = *GuestRecord<ModelHeader>(header);
  for (int32_t g = 0; g < kModelGroupCount; ++g) {
    if (model.groups[g].root == 0u) continue;
    math::MatrixPushIdentity();
    // The cursor is noted before the tree is built, so it names the first part this group
    // receives. Groups without a root keep 0, which DestroyModelEntry uses to skip them.
    entry.group_first[g] = entry.part_cursor;
    InstanceNodeTree(address, model.groups[g].root, address + offsetof(ModelEntry, placement), 0, 0);
    math::MatrixPop();
  }
  // Group 1 is preferred; group 0 becomes current when selecting group 1 leaves the root part
  // without a child.
  if (SelectModelAnimation(address, 1) == 0) SelectModelAnimation(address, 0);
  BindModelAttachments(entry);
  if ((entry.root.flags & kPartLoop) != 0) RestartModelEntry(address, FlipFloat->get(), UnitFloat->get());
}

// A slot of 0 means no slot was obtained: the part then gets no matrix assignment, and
// UnbindModelAttachments passes over it.
void BindModelAttachments(ModelEntry& entry) {
  ForEachBinding(entry, [](const ModelAttachment& attachment, ModelPart& part) {
    part.slot = collision::AddTransformSlotSwapped(attachment.slot_key, 0, 1);
    if (part.slot != 0u) collision::SetTransformSlotMatrix(part.slot, GuestPtrTo(part.world));
  });
}

// With pinned_stay set, attachments carrying the pinned option keep their slot. Parts whose slot
// word is already 0 are skipped, so a repeated call does nothing more for them.
void UnbindModelAttachments(ModelEntry& entry, bool pinned_stay) {
  ForEachBinding(entry, [pinned_stay](const ModelAttachment& attachment, ModelPart& part) {
    if (part.slot == 0u || (pinned_stay && (attachment.options & kAttachmentPinned) != 0)) return;
    collision::FindTransformSlot(part.slot);
    part.slot = 0;
  });
}

uint32_t DestroyModelEntry(uint32_t registry_address, uint32_t address) {
  ModelRegistry& registry = *GuestRecord<ModelRegistry>(registry_address);
  ModelEntry& entry = *GuestRecord<ModelEntry>(address);
  // The callback runs first, while the entry is still linked, bound and found by its key.
  if (entry.on_destroy != 0u) {
    CallGuest<void>(entry.on_destroy.get(), entry.key.get(), address + offsetof(ModelEntry, user));
  }
  UnbindModelAttachments(entry, false);
  registry.entry_count = registry.entry_count - 1;
  registry.part_count = registry.part_count - GuestRecord<ModelHeader>(entry.header)->node_count;
  Unlink(registry, entry);
  entry.in_use = 0;
  // The trees can still be walked after the entry is marked free, since its fields are left in
  // place and only the in-use word changed.
  for (const be_u32& first : entry.group_first) {
    if (first != 0u) ReleasePartTree(first);
  }
  return 1;
}

uint32_t DestroyModel(uint32_t key) {
  ModelEntry* entry = LookupModelEntry(key);
  if (entry == nullptr) return 0;
  return DestroyModelEntry(*gModelRegistryPointer, AddressOf(*entry));
}

// The tail goes too: a stale tail would link the next entry to a free record.
uint32_t DestroyAllModelEntries(uint32_t registry_address) {
  ModelRegistry& registry = *GuestRecord<ModelRegistry>(registry_address);
  for (uint32_t entry = registry.head; entry != 0;) {
    // Read before the destruction, so the walk does not depend on a record that has just been
    // given up.
    const uint32_t next = GuestRecord<ModelEntry>(entry)->next;
    DestroyModelEntry(registry_address, entry);
    entry = next;
  }
  registry.head = 0;
  registry.tail = 0;
  registry.entry_count = 0;
  registry.part_count = 0;
  std::memset(GuestRecord<uint8_t>(registry.entry_pool), 0, kEntryPoolBytes);
  std::memset(GuestRecord<uint8_t>(registry.part_pool), 0, kPartPoolBytes);
  return 1;
}

// Siblings are iterated and only children recurse, so stack use follows the depth of the tree and
// not its width. Clearing the in-use word leaves the sibling and child links readable for the rest
// of the walk.
void ReleasePartTree(uint32_t part) {
  for (; part != 0; part = GuestRecord<ModelPart>(part)->sibling) {
    ModelPart& record = *GuestRecord<ModelPart>(part);
    record.in_use = 0;
    if (record.child != 0u) ReleasePartTree(record.child);
  }
}

// The entry the key's instance number indexes answers when it is listed (in
// use, and the head or linked behind another) and holds the key: the same
// answer as a walk of the list, as no two listed entries share an instance.
ModelEntry* LookupModelEntry(uint32_t key) {
  const ModelRegistry* registry = CurrentModelRegistry();
  if (registry == nullptr || registry->entry_pool == 0u) return nullptr;
  // Any instance number yields some pool index, including a leftover or one never assigned; the
  // tests below decide whether the record found really answers to the key.
  const uint32_t at = registry->entry_pool + registry->entry_by_instance[KeyInstance(key)] * sizeof(ModelEntry);
  ModelEntry& entry = *GuestRecord<ModelEntry>(at);
  // The first entry of the list also has a previous link of 0, hence the separate comparison with
  // the head.
  const bool listed = entry.in_use != 0u && (entry.prev != 0u || registry->head == at);
  return listed && entry.key == (key & kKeyLookupMask) ? &entry : nullptr;
}

uint32_t GetModelClassRecord(uint32_t key) {
  const uint32_t bank = KeyBank(key);
  if (bank < 1 || bank > 2) return 0;
  const uint32_t table = (*kModelClassTables)[bank - 1];
  return table != 0 ? table + KeyIndex(key) * sizeof(ModelClassRecord) : 0;
}

// Entries are appended at the tail, so among several with the same tag the one created earliest
// answers.
uint32_t GetModelEntryKeyByTag(uint32_t tag) {
  const ModelRegistry* registry = CurrentModelRegistry();
  if (registry == nullptr) return 0;
  for (uint32_t at = registry->head; at != 0; at = GuestRecord<ModelEntry>(at)->next) {
    const ModelEntry& entry = *GuestRecord<ModelEntry>(at);
    if (entry.placement.tag == tag) return entry.key;
  }
  return 0;
}

}  // namespace korvend::models
