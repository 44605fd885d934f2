// A stage model file as its load request delivers it: whatever its bytes, the
// check either refuses the file and leaves it as it was, or the relocation
// that follows stays inside it and what it leaves can be walked as the
// registry walks it: headers, nodes, names, tracks, keys and attachment
// lists all inside the file. An accepted file then serves a registry: an
// entry of each model (up to the 256 a key can name) is created, started,
// advanced and posed over both ends of its group, then destroyed.

#include "fuzz_guest_memory.h"
#include "game/memory/heap_set.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/models/model_package_check.h"
#include "game/models/model_package_relocation.h"
#include "game/models/model_records.h"
#include "tests/support/collision_groups.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/guarded_block.h"
#include "tests/support/model_registry_stage.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

constexpr int kSteps = 40;

// Siblings are walked by the loop and children by recursion, so only child links add to the depth.
// The count is shared by the whole recursion and goes on from one group to the next.
void CheckNodes(uint32_t node, uint32_t depth, uint32_t block, uint32_t size, uint32_t& count) {
  if (depth > models::kMaxModelDepth) std::abort();
  for (; node != 0; node = GuestRecord<models::ModelSourceNode>(node)->sibling) {
    fuzz::CheckInside(node, sizeof(models::ModelSourceNode), block, size);
    const models::ModelSourceNode& record = *GuestRecord<models::ModelSourceNode>(node);
    // Nodes that do not overlap cannot outnumber this quotient, so a sibling chain that loops back
    // on itself aborts here instead of running forever.
    if (++count > size / sizeof(models::ModelSourceNode)) std::abort();
    if (record.name != 0u) {
      fuzz::CheckInside(record.name, 1, block, size);
      // The one-byte check above puts the name before the block's end, so the length searched is
      // at least 1 and cannot wrap.
      if (std::memchr(GuestRecord<char>(record.name), 0, block + size - record.name) == nullptr) std::abort();
    }
    for (uint32_t track = record.tracks; track != 0; track += sizeof(models::ModelTrack)) {
      // Only four bytes are required before the end marker is ruled out, so a track list may
      // finish on the file's last word.
      fuzz::CheckInside(track, 4, block, size);
      const models::ModelTrack& entry = *GuestRecord<models::ModelTrack>(track);
      if (entry.channel == models::kTrackListEnd) break;
      fuzz::CheckInside(track, sizeof(models::ModelTrack), block, size);
      // Read as signed, a count of 0xFFFFFFFF is -1: the track has no keys and its key address
      // goes unchecked.
      const int32_t keys = static_cast<int32_t>(entry.key_count.get());
      // The product is taken in 64 bits because in 32 a huge count could wrap to a small length;
      // with 4-byte keys, 0x40000000 of them would come to 0.
      if (keys > 0) fuzz::CheckInside(entry.keys, uint64_t{models::kModelKeySize} * static_cast<uint32_t>(keys), block, size);
    }
    if (record.child != 0u) CheckNodes(record.child, depth + 1, block, size, count);
  }
}

void CheckRelocated(uint32_t block, uint32_t size, uint32_t count) {
  for (uint32_t m = 0; m < count; ++m) {
    const uint32_t header = GuestRecord<be_u32>(block)[m];
    fuzz::CheckInside(header, sizeof(models::ModelHeader), block, size);
    const models::ModelHeader& model = *GuestRecord<models::ModelHeader>(header);
    uint32_t nodes = 0;
    for (const models::ModelGroup& group : model.groups) CheckNodes(group.root, 1, block, size, nodes);
    if (nodes != model.node_count) std::abort();
    // Unlike a track list's marker, the closing record of type 0 must lie in the file whole.
    for (uint32_t record = model.attachments; record != 0; record += sizeof(models::ModelAttachment)) {
      fuzz::CheckInside(record, sizeof(models::ModelAttachment), block, size);
      if (GuestRecord<models::ModelAttachment>(record)->type == 0u) break;
    }
  }
}

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    return true;
  }();
  (void)ready;
}

void ExerciseRegistry(test::ModelRegistryStage& stage, uint32_t count) {
  for (uint32_t m = 0; m < count && m < 256; ++m) {
    // The top byte matches the bank the file is relocated into and the next byte is the model: m =
    // 2 gives 0x01020000. At m = 256 the shifted bit would land on the bank's own, naming model 0
    // again.
    const uint32_t key = models::CreateModel(0x01000000 | m << 16, GuestPtr<be_f32>(), GuestPtr<be_f32>());
    if (key == 0) continue;
    models::ModelEntry& entry = *models::LookupModelEntry(key);
    const uint32_t address = GuestPtrTo(&entry).address();
    for (float speed : {1.0f, -1.0f}) {
      models::StartModelAnimation(key, speed > 0 ? -1.0f : -2.0f, speed);
      for (int step = 0; step < kSteps; ++step) {
        // Set again before each step, so that every advance starts with both flags on whatever the
        // last one left.
        entry.root.flags = entry.root.flags | models::kPartPlaying | models::kPartDirty;
        models::AdvanceModelAnimation(address, 1.0f);
      }
    }
    models::GetModelBoundingSphere(key, GuestPtr<be_f32>());
    if (models::DestroyModel(key) != 1) std::abort();
  }
  // Each entry created above was destroyed, so a count left over means an entry or part was not
  // given back.
  if (stage.Registry().entry_count != 0u || stage.Registry().part_count != 0u) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - test::kGuardSize) return 0;
  const uint32_t block = fuzz::PlaceInput(data, size);
  test::FillGuard(block);
  const auto bytes = static_cast<uint32_t>(size);
  const models::ModelCheckResult result = models::CheckModelPackage(block, bytes);
  // This has to precede relocation, which rewrites the block in place. An empty input is skipped,
  // as its data pointer may be null.
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  if (result.Passed()) {
    Ready();
    korvend::test::ClearCollisionBlock();
    test::ModelRegistryStage stage;
    const uint32_t count = models::RelocateModelBank(GuestPtrTo(&stage.Registry().banks[1]).address(), block);
    // The links are proved before the registry follows them.
    CheckRelocated(block, bytes, count);
    ExerciseRegistry(stage, count);
  } else if (result.detail.empty()) {
    // A refusal must give its reason.
    std::abort();
  }
  // Tested last, so that it covers the check, the relocation and the registry's work.
  if (!test::GuardIntact(block)) std::abort();
  return 0;
}
