/*
 * Turns draw requests into records of the frame's sprite queue. Element and billboard requests
 * check that their kind is enabled and their bounds are in view, take a record, copy in what to
 * draw together with the current context, hooks and matrices, and link it into the pass lists.
 * Callbacks skip the view test, and batch records go straight into one given list. The state is
 * copied because drawing comes later, when the queue's parameters and the matrix stack may have
 * changed. Records are reused without clearing, so a field that a request does not write keeps its
 * old value.
 */
#include "game/sprites/sprite_requests.h"

#include "game/flow/light_set_stack.h"
#include "game/math/image_constants_math.h"
#include "game/score/slot_bank_operations.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_visibility.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::sprites {
namespace {

constexpr uint32_t kMatrixBytes = 64;
constexpr uint32_t kOpaqueBit = 1;
constexpr uint32_t kTranslucentBit = 2;
constexpr uint32_t kAltOpaqueBit = 4;
constexpr uint32_t kAltVariantOpaqueBit = 8;
constexpr uint32_t kBatchBit = 16;
constexpr uint32_t kBatchWords = 7;
constexpr uint32_t kBatchDepthWord = 5;
constexpr uint32_t kGroupWords = 9;
// Billboard material word +724: which sub-pass draws the group.
constexpr uint32_t kMaterialPassWord = 724;

SpriteQueueState& Queue() { return *gSpriteQueueState; }

// The first eight enable bytes belong to the passes, so kind 5 reads byte 13, the last of the 14.
bool KindEnabled(SpriteRecordKind kind) { return Queue().enable[kSpriteKindEnableFirst + kind] != 0; }

// A three-float position buffer on the guest stack, filled with zero, for
// the visibility test to write the view-space centre into.
class PositionBuffer {
 public:
  // The fill makes Depth return 0 when no test has run, as for the missing second element of a
  // blend.
  PositionBuffer() : scratch_(3 * 4) {
    for (int i = 0; i < 3; ++i) Floats()[i] = math::kZero->get();
  }
  GuestPtr<be_f32> Address() const { return GuestPtr<be_f32>(scratch_.address()); }
  float Depth() const { return Floats()[2]; }

 private:
  be_f32* Floats() const { return GuestRecord<be_f32>(scratch_.address()); }
  GuestStackScratch scratch_;
};

// The element's bounds start 8 bytes into its record. The centre left in the buffer supplies the
// depth by which the record is later sorted.
bool ElementInView(uint32_t element, const PositionBuffer& buffer) {
  return SpriteVisibilityTest(GuestPtr<const be_f32>(element + 8), buffer.Address()) != 0;
}

SpriteRecord& RecordAt(uint32_t address) { return *GuestRecord<SpriteRecord>(address); }

// What every request of the family records about the moment of the call.
void SnapshotDrawState(SpriteRecord& record) {
  // Pass mask and depth are not part of this snapshot; the element and billboard requests store
  // those themselves.
  const SpriteDrawParams& params = Queue().params;
  record.context = flow::ContextStackGet();
  record.bank_mode = static_cast<uint8_t>(score::GetSlotBankMode());
  record.bucket = params.bucket;
  record.pre_draw_hook = params.pre_draw_hook.get();
  record.pre_draw_arg = params.pre_draw_arg.get();
  record.post_draw_hook = params.post_draw_hook.get();
  record.post_draw_arg = params.post_draw_arg.get();
}

void SnapshotModelView(uint32_t record) {
  render::glGetFloatv(render::kGlTransposeModelviewMatrix,
                      GuestPtr<be_f32>(record + offsetof(SpriteRecord, matrices)));
  // Only the first of the eight matrices has been written, so the count must say 1 or stale
  // matrices would be drawn too.
  RecordAt(record).instance_count = 1;
}

void FillInstance(SpriteElementInstance& instance, uint32_t id, uint32_t element, uint32_t blend, int32_t param) {
  instance.element = element;
  // The upper half of the id is the slot number: 0x00030007 belongs to slot 3. A number outside
  // the table yields 0 for the names.
  instance.texture_names = SpriteSlotTextureNames(static_cast<int32_t>(id >> 16));
  instance.index_buffers = SpriteElementMeshWord(id);
  instance.vertex_buffers = SpriteElementRecordWord(id);
  instance.blend_vertex_buffers = blend;
  instance.param = param;
}

void CountQueued() { Queue().current_stats.counters[0] += 1u; }

// The kind-0 members: one record replaying the element's display lists.
// The record is taken before its display lists are looked up; without them
// it stays unfinished, neither linked nor counted.
struct DisplayListRequest {
  uint32_t opaque_bit;
  uint32_t use_alt;
  uint32_t matrices;  // caller matrices, 0 = the current model-view
  int32_t count;
};

void QueueDisplayLists(uint32_t id, uint32_t element, float depth, const DisplayListRequest& request) {
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  uint32_t lists = GetSpriteElementRecord(id, 0);
  SpriteRecord& record = RecordAt(address);
  record.payload.display_list.display_lists = lists;
  if (lists == 0) return;
  const SpriteElementRecord& counters = *GuestRecord<SpriteElementRecord>(lists);
  uint32_t bits = 0;
  // The last counter of each set tells whether the element has opaque or translucent content. With
  // both at 0 the record is still linked, but without any sub-pass bit.
  if (counters.opaque_counters[kModelDrawCounterCount - 1].get() > 0) bits |= request.opaque_bit;
  if (counters.translucent_counters[kModelDrawCounterCount - 1].get() > 0) bits |= kTranslucentBit;
  record.draw_bits = bits;
  record.kind = kSpriteKindDisplayLists;
  FillInstance(record.payload.display_list.instance, id, element, 0, -1);
  record.instance_word = 1;
  record.depth = depth;
  record.pass_mask = Queue().params.pass_mask.get();
  SnapshotDrawState(record);
  if (request.matrices == 0) {
    SnapshotModelView(address);
  } else {
    // The count must not exceed 8, as 8 x 64 = 512 bytes fill the record's matrices exactly and
    // the next field is the instance count. QueueSpriteModelInstances cuts it down beforehand.
    std::memmove(record.matrices, GuestRecord<uint8_t>(request.matrices), kMatrixBytes * request.count);
    record.instance_count = request.count;
  }
  SpriteAppendToLists(GuestPtr<SpriteRecord>(address), request.use_alt);
  CountQueued();
}

void QueueElementDisplayLists(uint32_t id, uint32_t element, const DisplayListRequest& request) {
  PositionBuffer buffer;
  // These tests come before a record is taken, so a disabled or hidden element uses up none of the
  // frame's fixed supply.
  if (!KindEnabled(kSpriteKindDisplayLists) || element == 0 || !ElementInView(element, buffer)) return;
  QueueDisplayLists(id, element, buffer.Depth(), request);
}

}  // namespace

void SpriteQueueElement(uint32_t id, uint32_t element) {
  QueueElementDisplayLists(id, element, {kOpaqueBit, Queue().params.use_alt_lists, 0, 1});
}

// Differs from SpriteQueueElement in the opaque bit, 4 or 8 by the low byte of the variant, and in
// linking into the primary lists whatever the queue's use_alt_lists says. Translucent content
// keeps bit 2.
void SpriteQueueElementAlt(uint32_t id, uint32_t element, uint32_t variant) {
  uint32_t opaque = (variant & 0xFF) != 0 ? kAltVariantOpaqueBit : kAltOpaqueBit;
  QueueElementDisplayLists(id, element, {opaque, 0, 0, 1});
}

void QueueSpriteModelInstances(uint32_t id, uint32_t element, uint32_t matrices, int32_t count) {
  // Nothing may be read from the matrices for an empty request, not even the first one loaded
  // below.
  if (count <= 0) return;
  if (count > kSpriteRecordMatrixCount) {
    VELA_LOG("sprites", spdlog::level::warn, "sprite {:08X}: {} instances, only {} kept", id, count,
             kSpriteRecordMatrixCount);
    count = kSpriteRecordMatrixCount;
  }
  render::glPushMatrix();
  // Makes the first instance's matrix the current model-view for the visibility test, so that one
  // instance decides for the whole group and gives its depth. The record itself copies the
  // caller's matrices.
  render::glLoadTransposeMatrixf(GuestPtr<const be_f32>(matrices));
  QueueElementDisplayLists(id, element, {kOpaqueBit, 0, matrices, count});
  render::glPopMatrix();
}

// Queues the element itself instead of its display lists, so no counters are consulted and both
// the opaque and the translucent bit are set. The queue's model_param travels with the record.
void SpriteQueueElementVariant(uint32_t id, uint32_t element) {
  PositionBuffer buffer;
  if (!KindEnabled(kSpriteKindElement) || element == 0 || !ElementInView(element, buffer)) return;
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  SpriteRecord& record = RecordAt(address);
  const SpriteDrawParams& params = Queue().params;
  record.kind = kSpriteKindElement;
  FillInstance(record.payload.instance, id, element, 0, params.model_param.get());
  record.draw_bits = kOpaqueBit | kTranslucentBit;
  record.depth = buffer.Depth();
  record.instance_word = 1;
  record.pass_mask = params.pass_mask.get();
  SnapshotDrawState(record);
  SnapshotModelView(address);
  SpriteAppendToLists(GuestPtr<SpriteRecord>(address), params.use_alt_lists);
  CountQueued();
}

void QueueSpriteElementBlend(uint32_t id_a, uint32_t id_b, float weight) {
  PositionBuffer buffer_a;
  PositionBuffer buffer_b;
  if (!KindEnabled(kSpriteKindElement)) return;
  uint32_t element_a = FindSpriteElement(id_a);
  uint32_t element_b = FindSpriteElement(id_b);
  // Each element is tested on its own, not in one short-circuited condition, because the depth
  // below needs both centres.
  bool visible_a = element_a != 0 && ElementInView(element_a, buffer_a);
  bool visible_b = element_b != 0 && ElementInView(element_b, buffer_b);
  // The first element is required, since the record is built around it; the second may be missing.
  // One of the two in view is enough.
  if (element_a == 0 || (!visible_a && !visible_b)) return;
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  SpriteRecord& record = RecordAt(address);
  const SpriteDrawParams& params = Queue().params;
  record.kind = kSpriteKindElement;
  FillInstance(record.payload.instance, id_a, element_a, SpriteElementRecordWord(id_b), params.model_param.get());
  record.draw_bits = kOpaqueBit | kTranslucentBit;
  // The weight belongs to the second element: depths -10 and -20 with weight 0.25 give -10 x 0.75
  // - 5 = -12.5.
  record.blend_weight = weight;
  // One fused multiply-add over the rounded second product, as the game
  // computes it.
  record.depth = std::fmaf(buffer_a.Depth(), math::kOne->get() - weight, buffer_b.Depth() * weight);
  record.instance_word = 1;
  record.pass_mask = params.pass_mask.get();
  SnapshotDrawState(record);
  SnapshotModelView(address);
  // Blends go into the primary lists even while use_alt_lists is set.
  SpriteAppendToLists(GuestPtr<SpriteRecord>(address), 0);
  CountQueued();
}

void SpriteQueueBillboard(uint32_t descriptor) {
  PositionBuffer buffer;
  if (!KindEnabled(kSpriteKindGroup)) return;
  const be_u32* words = GuestRecord<be_u32>(descriptor);
  // Word 0 of the descriptor is an address, and the bounds begin 4 bytes after it.
  if (!SpriteVisibilityTest(GuestPtr<const be_f32>(words[0].get() + 4), buffer.Address())) return;
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  SpriteRecord& record = RecordAt(address);
  record.kind = kSpriteKindGroup;
  // Only the nine words are copied, so the data they point to has to stay in place until the
  // record is drawn.
  for (uint32_t i = 0; i < kGroupWords; ++i) record.payload.words[i] = words[i].get();
  uint32_t material = GuestRecord<be_u32>(words[2].get() + kMaterialPassWord)->get();
  uint32_t bits = kOpaqueBit;
  // The order of the tests settles mixed flags: bit 0x2 wins over 0x4, and 0x4 over 0x1. A
  // material word of 3 is translucent, 5 is opaque, 1 is translucent and 0 stays opaque.
  if ((material & 0x2) != 0) {
    bits = kTranslucentBit;
  } else if ((material & 0x4) != 0) {
    bits = kOpaqueBit;
  } else if ((material & 0x1) != 0) {
    bits = kTranslucentBit;
  }
  record.draw_bits = bits;
  record.depth = buffer.Depth();
  record.instance_word = 1;
  record.pass_mask = Queue().params.pass_mask.get();
  SnapshotDrawState(record);
  SnapshotModelView(address);
  SpriteAppendToLists(GuestPtr<SpriteRecord>(address), 0);
}

// Asks the list once where its nodes come from, so that a run of records need not repeat the
// question. An out-of-range number is kept in the run and left for QueueRunSpriteBatchRecord to
// refuse.
SpriteBatchRecordRun StartSpriteBatchRecords(uint32_t list) {
  if (list >= static_cast<uint32_t>(kSpriteListCount)) return {list, false};
  return {list, SpriteListTakesPoolNodes(GuestPtrTo(&Queue().primary_lists[list]))};
}

void QueueRunSpriteBatchRecord(const SpriteBatchRecordRun& run, const be_u32* words) {
  if (!KindEnabled(kSpriteKindVertexBatch)) return;
  // Checked before a record is taken, as the number indexes the primary lists directly. List 40
  // means pass 1, bucket 8; the queue's pass mask and bucket play no part here.
  if (run.list >= static_cast<uint32_t>(kSpriteListCount)) {
    VELA_LOG("sprites", spdlog::level::warn, "sprite batch record for list {} dropped: lists are 0..255", run.list);
    return;
  }
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  SpriteRecord& record = RecordAt(address);
  record.kind = kSpriteKindVertexBatch;
  // Seven words fill the batch payload exactly. Source and target are both big-endian, so the
  // bytes go over unchanged.
  std::memcpy(record.payload.words, words, kBatchWords * sizeof(be_u32));
  record.bucket = static_cast<uint8_t>(run.list);
  record.draw_bits = kBatchBit;
  // Word 5 holds the bits of a float, so it is reinterpreted, not converted as a number.
  record.depth = std::bit_cast<float>(words[kBatchDepthWord].get());
  // This path takes no snapshot of the draw state, so the hooks must be cleared or those left by
  // the record's last use would remain.
  record.post_draw_hook = 0u;
  record.pre_draw_hook = 0u;
  const GuestPtr<SpriteList> list = GuestPtrTo(&Queue().primary_lists[run.list]);
  if (run.pool_nodes) {
    SpriteListLinkBack(list, SpriteListAllocNode(list), address);
  } else {
    SpriteListPushBack(list, address);
  }
  CountQueued();
}

void QueueSpriteBatchRecord(uint32_t block, uint32_t list) {
  QueueRunSpriteBatchRecord(StartSpriteBatchRecords(list), GuestRecord<be_u32>(block));
}

// The block holds function, argument, a translucency word and a depth at byte 12. There are no
// bounds to test, so the caller supplies the depth and the record is queued whether or not it is
// in view.
void QueueSpriteCallback(uint32_t block) {
  if (!KindEnabled(kSpriteKindCallback)) return;
  uint32_t address = SpriteAllocRecord();
  if (address == 0) return;
  SpriteRecord& record = RecordAt(address);
  const be_u32* words = GuestRecord<be_u32>(block);
  record.kind = kSpriteKindCallback;
  record.payload.callback.function = words[0].get();
  record.payload.callback.argument = words[1].get();
  record.draw_bits = words[2].get() != 0 ? kTranslucentBit : kOpaqueBit;
  record.depth = GuestRecord<be_f32>(block + 12)->get();
  SnapshotDrawState(record);
  SnapshotModelView(address);
  SpriteAppendToLists(GuestPtr<SpriteRecord>(address), 0);
}

}  // namespace korvend::sprites
