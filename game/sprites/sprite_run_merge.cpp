#include "game/sprites/sprite_run_merge.h"

#include "game/effects/sprite_batch_reserve.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_pointer.h"

#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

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

// What records of one run share.
struct RunKey {
  int32_t kind;
  uint32_t what;   // the display lists, or the element
  int32_t param;   // kind 1 only
  uint32_t draw_bits, context, pass_mask;
  uint8_t bank_mode;
  bool operator==(const RunKey&) const = default;
};

struct RunKeyHash {
  size_t operator()(const RunKey& k) const {
    uint64_t h = (uint64_t{k.what} << 32) ^ (uint64_t{k.draw_bits} << 16) ^ k.context;
    h ^= (uint64_t{static_cast<uint32_t>(k.param)} << 24) ^ (uint64_t{k.pass_mask} << 8) ^ k.bank_mode ^
         (uint64_t{static_cast<uint32_t>(k.kind)} << 60);
    return std::hash<uint64_t>{}(h);
  }
};

RunKey KeyOf(const SpriteRecord& r) {
  const bool element = r.kind == kSpriteKindElement;
  return {r.kind,
          element ? r.payload.instance.element.get() : r.payload.display_list.display_lists.get(),
          element ? r.payload.instance.param.get() : 0,
          r.draw_bits,
          r.context,
          r.pass_mask,
          r.bank_mode};
}

struct Leader {
  SpriteRecord* record;
  int32_t capacity;
  // Holds as many matrices as it can take of a record of one or more.
  bool Full() const { return record->instance_count < 0 || record->instance_count >= capacity; }
};

// The leaders of one run in list order; those before `open` are full.
struct RunLeaders {
  std::vector<Leader> leaders;
  size_t open = 0;
  void Advance() {
    while (open < leaders.size() && leaders[open].Full()) ++open;
  }
};

enum class Offer { kTaken, kDropped, kKept };

Offer OfferToLeaders(RunLeaders& run, SpriteRecord& other) {
  // A record of no sprites goes at the first leader; one of at least one
  // matrix cannot go into a full leader; any other is offered to all.
  const size_t first = other.instance_word > 0 && other.instance_count > 0 ? run.open : 0;
  for (size_t k = first; k < run.leaders.size(); ++k) {
    Leader& leader = run.leaders[k];
    if (leader.record == &other) continue;
    if (other.instance_word <= 0) return Offer::kDropped;
    if (TakeMatrices(*leader.record, other, leader.capacity)) {
      run.Advance();
      return Offer::kTaken;
    }
  }
  return Offer::kKept;
}

}  // namespace

int32_t SpriteMergeVertexRuns(GuestPtr<SpriteList> list) {
  uint32_t sentinel = list.address() + 4;
  if (NodeAt(sentinel).next == sentinel) return 0;
  // Every record is offered, in list order, to the earlier leaders of its
  // run (in their order), as a walk of each leader over all later records
  // would: a leader's answer for a record depends only on the records before
  // it. Full leaders are skipped, so a list of records that never fit stays
  // one pass over the list.
  thread_local std::unordered_map<RunKey, RunLeaders, RunKeyHash> runs;
  runs.clear();
  int32_t merged = 0;
  for (uint32_t node = NodeAt(sentinel).next; node != sentinel;) {
    uint32_t following = NodeAt(node).next;
    SpriteRecord& record = RecordOf(node);
    if ((record.kind == kSpriteKindDisplayLists || record.kind == kSpriteKindElement) && !HasHooks(record)) {
      RunLeaders& run = runs[KeyOf(record)];
      switch (OfferToLeaders(run, record)) {
        case Offer::kTaken:
          ++merged;
          SpriteListUnlink(list, node);
          break;
        case Offer::kDropped:
          SpriteListUnlink(list, node);
          break;
        case Offer::kKept:
          run.leaders.push_back({&record, MatrixCapacity(record)});
          run.Advance();
          break;
      }
    }
    node = following;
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
