#include "game/sprites/sprite_run_merge.h"

#include "game/effects/sprite_batch_reserve.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::sprites {
namespace {

SpriteListNode& NodeAt(uint32_t node) { return *GuestRecord<SpriteListNode>(node); }
SpriteRecord& RecordOf(uint32_t node) { return *GuestRecord<SpriteRecord>(NodeAt(node).value); }

bool HasHooks(const SpriteRecord& record) { return record.pre_draw_hook != 0u || record.post_draw_hook != 0u; }

// Matrices a leader may hold: 8 for kind 1; for kind 0 the element's list
// count, taken as 8 above that, since the record holds no more.
int32_t MatrixCapacity(const SpriteRecord& leader) {
  if (leader.kind == kSpriteKindElement) return kSpriteRecordMatrixCount;
  uint32_t lists = leader.payload.display_list.display_lists;
  if (lists == 0) return 0;
  int32_t count = GuestRecord<SpriteElementRecord>(lists)->list_count;
  return count > kSpriteRecordMatrixCount ? kSpriteRecordMatrixCount : count;
}

bool SameRun(const SpriteRecord& leader, const SpriteRecord& other) {
  if (other.kind != leader.kind || HasHooks(other)) return false;
  if (leader.kind == kSpriteKindElement) {
    if (other.payload.instance.element != leader.payload.instance.element ||
        other.payload.instance.param != leader.payload.instance.param) {
      return false;
    }
  } else if (other.payload.display_list.display_lists != leader.payload.display_list.display_lists) {
    return false;
  }
  return other.draw_bits == leader.draw_bits && other.context == leader.context &&
         other.bank_mode == leader.bank_mode && other.pass_mask == leader.pass_mask;
}

// Moves the other record's matrices and sprites behind the leader's; false
// when they do not fit.
bool TakeMatrices(SpriteRecord& leader, SpriteRecord& other, int32_t capacity) {
  int32_t held = leader.instance_count;
  int32_t added = other.instance_count;
  if (held < 0 || added < 0 || held + added > capacity) return false;
  std::memcpy(&leader.matrices[held], &other.matrices[0], sizeof(leader.matrices[0]) * static_cast<size_t>(added));
  leader.instance_count = held + added;
  leader.instance_word = leader.instance_word + other.instance_word;
  other.instance_count = 0;
  other.instance_word = 0;
  return true;
}

int32_t IndexCount(const SpriteRecord& record) {
  int32_t count = record.payload.batch.vertex_count;
  return count > 0 ? count : 0;
}

// Writes the record's vertex indices at `out`; returns how many.
int32_t WriteIndices(const SpriteRecord& record, be_u16* out) {
  int32_t count = IndexCount(record);
  uint32_t first = record.payload.batch.first_vertex;
  for (int32_t k = 0; k < count; ++k) out[k] = static_cast<uint16_t>(first + static_cast<uint32_t>(k));
  return count;
}

bool IsQuadBatch(const SpriteRecord& record) { return record.kind == kSpriteKindVertexBatch; }

}  // namespace

int32_t SpriteMergeVertexRuns(GuestPtr<SpriteList> list) {
  uint32_t sentinel = list.address() + 4;
  int32_t merged = 0;
  for (uint32_t node = NodeAt(sentinel).next; node != sentinel; node = NodeAt(node).next) {
    SpriteRecord& leader = RecordOf(node);
    if ((leader.kind != kSpriteKindDisplayLists && leader.kind != kSpriteKindElement) || HasHooks(leader)) continue;
    int32_t capacity = MatrixCapacity(leader);
    for (uint32_t other_node = NodeAt(node).next; other_node != sentinel;) {
      uint32_t following = NodeAt(other_node).next;
      SpriteRecord& other = RecordOf(other_node);
      if (&other != &leader && SameRun(leader, other)) {
        bool taken = other.instance_word > 0 && TakeMatrices(leader, other, capacity);
        if (taken) ++merged;
        if (taken || other.instance_word <= 0) SpriteListUnlink(list, other_node);
      }
      other_node = following;
    }
  }
  return merged;
}

int32_t SpriteMergeQuadRuns(GuestPtr<SpriteList> list) {
  uint32_t sentinel = list.address() + 4;
  int32_t starts = 0;
  for (uint32_t node = NodeAt(sentinel).next; node != sentinel; node = NodeAt(node).next) {
    uint32_t next = NodeAt(node).next;
    if (next == sentinel) break;
    SpriteRecord& run = RecordOf(node);
    if (!IsQuadBatch(run) || !IsQuadBatch(RecordOf(next))) continue;
    ++starts;
    if (run.payload.batch.index_block != 0u) continue;
    be_u16* block = nullptr;
    int32_t written = 0;
    int32_t room = 0;
    while (next != sentinel && IsQuadBatch(RecordOf(next)) &&
           RecordOf(next).payload.batch.key == run.payload.batch.key) {
      if (!block) {
        uint32_t cursor = effects::GetBatchCursor();
        room = effects::BatchCursorRoom();
        if (cursor == 0 || IndexCount(run) > room) break;
        run.payload.batch.index_block = cursor;
        block = GuestRecord<be_u16>(cursor);
        written = WriteIndices(run, block);
      }
      // Indices past the set would overwrite what follows the index arrays:
      // a record that does not fit stays a draw of its own.
      if (IndexCount(RecordOf(next)) > room - written) break;
      written += WriteIndices(RecordOf(next), block + written);
      uint32_t following = NodeAt(next).next;
      SpriteListUnlink(list, next);
      next = following;
    }
    if (block) {
      effects::AdvanceBatchCursor(written);
      run.payload.batch.vertex_count = written;
    }
  }
  return starts;
}

}  // namespace korvend::sprites
