/*
 * Hands out room in the current set by advancing two counts in the live record, one for vertices
 * and one for indices. A writer reserves vertices and gets stream addresses back; for indices it
 * takes the cursor, writes there and then advances it by what it wrote. Both counts drop to 0 in
 * SpriteBatchUpdate, so addresses from here are meant for the pass that asked for them. The
 * material functions touch only the command, picking its program ids from the record's copies.
 */
#include "game/effects/sprite_batch_reserve.h"

#include "game/effects/image_constants_effects_batch.h"
#include "game/effects/sprite_batch_task.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstdio>

namespace korvend::effects {

GuestGlobal<std::array<be_u16, kSpriteBatchSetCount * kSpriteBatchSetIndices>> gSpriteBatchIndices{
    "SpriteBatchIndices"};

namespace {

constexpr int32_t kSetIndices = static_cast<int32_t>(kSpriteBatchSetIndices);

// The frame whose index overflow was logged last; one message a frame.
constexpr uint32_t kNoLoggedFrame = 0xFFFFFFFFu;
uint32_t gLoggedIndexOverflowFrame = kNoLoggedFrame;

// The attribute bit counts only together with the normal bit, and the normal bit hides the capture
// bit: 0x90000000 gives pair 1, 0x80000000 alone gives 0 and 0x50000000 gives 0.
uint32_t ProgramPair(uint32_t flags) {
  if ((flags & kMaterialNormals) != 0u) return (flags & kMaterialAttribute) != 0u ? 1u : 0u;
  return (flags & kMaterialCapture) != 0u ? 2u : 0u;
}

// The record's index count when it lies inside the set, else -1.
int32_t UsedIndices(const SpriteBatchRecord& batch) {
  const int32_t used = batch.index_count;
  return used < 0 || used > kSetIndices ? -1 : used;
}

}  // namespace

int32_t ReserveLiveBatchVertices(SpriteBatchRecord& batch, BatchStreams* out, int32_t count) {
  const int32_t first = batch.vertex_count;
  const int64_t end = int64_t{first} + count;
  // The 64-bit sum cannot wrap. The end must stay below the capacity: with 127,990 of 128,000
  // reserved, 9 more end at 127,999 and pass, while 10 are refused.
  if (first < 0 || end < 0 || end > int64_t{batch.capacity} - 1) {
    std::fputs(GuestRecord<const char>(kBatchOverflowMessage.address()), stderr);
    return -1;
  }
  if (out != nullptr) {
    const uint32_t set = batch.set & 1u;
    const auto n = static_cast<uint32_t>(first);
    const SpriteBatchStreams& s = batch.streams;
    out->position = s.position[set] + kPositionStride * n;
    out->colour = s.colour[set] + kColourStride * n;
    out->texcoord0 = s.texcoord[set][0] + kTexCoordStride * n;
    out->texcoord1 = s.texcoord[set][1] + kTexCoordStride * n;
    out->normal = s.normal[set] + kNormalStride * n;
    out->attribute = s.attribute[set] + kAttributeStride * n;
  }
  batch.vertex_count = static_cast<int32_t>(end);
  return first;
}

int32_t ReserveBatchVertices(uint32_t destination, int32_t count) {
  SpriteBatchRecord* batch = LiveSpriteBatch();
  if (batch == nullptr) return -1;
  return ReserveLiveBatchVertices(*batch, destination != 0u ? GuestRecord<BatchStreams>(destination) : nullptr, count);
}

uint32_t GetBatchCursor() {
  const SpriteBatchRecord* batch = LiveSpriteBatch();
  if (batch == nullptr) return 0;
  const int32_t used = UsedIndices(*batch);
  // In a full set 0 the next element, 128,000, would already be the first index of set 1.
  if (used < 0 || used == kSetIndices) return 0;
  // With 10 indices used in set 1 this is element 128,010, which lies 256,020 bytes into the
  // array.
  const uint32_t element = (batch->set & 1u) * kSpriteBatchSetIndices + static_cast<uint32_t>(used);
  return gSpriteBatchIndices.address() + 2 * element;
}

void AdvanceBatchCursor(int32_t count) {
  SpriteBatchRecord* batch = LiveSpriteBatch();
  if (batch == nullptr) return;
  const int64_t end = int64_t{batch->index_count} + count;
  if (end >= 0 && end <= kSetIndices) {
    batch->index_count = static_cast<int32_t>(end);
    return;
  }
  // At 127,998 used, advancing by 6 stops at 128,000; GetBatchCursor then returns 0 until a pass
  // clears the count.
  batch->index_count = end < 0 ? 0 : kSetIndices;
  if (gLoggedIndexOverflowFrame == batch->frame_counter) return;
  gLoggedIndexOverflowFrame = batch->frame_counter;
  VELA_LOG("effects", spdlog::level::warn, "AdvanceBatchCursor: {} indices leave the set of {}; the cursor stops at its end",
           count, kSetIndices);
}

void ForgetLoggedIndexOverflowFrame() { gLoggedIndexOverflowFrame = kNoLoggedFrame; }

int32_t BatchCursorRoom() {
  const SpriteBatchRecord* batch = LiveSpriteBatch();
  if (batch == nullptr) return 0;
  const int32_t used = UsedIndices(*batch);
  return used < 0 ? 0 : kSetIndices - used;
}

void SetLiveBatchCommandMaterial(const SpriteBatchRecord& batch, SpriteBatchCommand& out, uint32_t material) {
  // Reads the flags through the address unchecked, so callers must rule out material 0 first.
  const uint32_t pair = ProgramPair(GuestRecord<EffectEntryValue>(material)->flags);
  out.material = material;
  out.vertex_program = batch.vertex_programs[pair];
  out.fragment_program = batch.fragment_programs[pair];
}

uint32_t SetBatchCommandMaterial(uint32_t command, uint32_t material) {
  const SpriteBatchRecord* batch = LiveSpriteBatch();
  if (batch == nullptr || command == 0u || material == 0u) return 0;
  SetLiveBatchCommandMaterial(*batch, *GuestRecord<SpriteBatchCommand>(command), material);
  return 1;
}

}  // namespace korvend::effects
