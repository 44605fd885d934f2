// A sprite-animation file as its load request delivers it: whatever its
// bytes, the check either refuses the file and leaves it as it was, or the
// conversion that follows stays inside it and leaves a table whose entries,
// channel tables and key arrays all lie inside the file. Every entry of an
// accepted file is then bound, advanced past both ends and evaluated.

#include "fuzz_guest_memory.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_records.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/guarded_block.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {


// Each address is tested against the block before the record behind it is read, so a bad entry
// aborts here and is not followed.
void CheckConverted(uint32_t block, uint32_t size) {
  const models::SpriteAnimTable& table = *models::gSpriteAnimTable;
  if (table.data != block || table.loading != 0 || table.entry_count < 0) std::abort();
  for (int32_t e = 0; e < table.entry_count; ++e) {
    const uint32_t entry = GuestRecord<be_u32>(block)[e];
    fuzz::CheckInside(entry, sizeof(models::SpriteAnimEntry), block, size);
    const uint32_t channels = GuestRecord<models::SpriteAnimEntry>(entry)->channels;
    fuzz::CheckInside(channels, models::kSpriteAnimChannelCount * sizeof(models::SpriteAnimChannel), block, size);
    for (uint32_t c = 0; c < models::kSpriteAnimChannelCount; ++c) {
      const models::SpriteAnimChannel& channel = GuestRecord<models::SpriteAnimChannel>(channels)[c];
      // Only the low 16 bits count, read as signed: 0x00010003 gives 3 keys, while 0x0000FFFF
      // gives -1 and so no key array to check.
      const int16_t keys = static_cast<int16_t>(channel.key_count.get() & 0xFFFF);
      // The test for a positive count must come first, since a negative one would become a huge
      // value in the unsigned product.
      if (keys > 0) fuzz::CheckInside(channel.keys, uint64_t{models::kSpriteAnimKeySize} * keys, block, size);
    }
  }
}

// The scratch block holds the handle followed by two groups of three floats, which the evaluators
// take as outputs.
void Play(int32_t entries) {
  GuestStackScratch scratch(sizeof(models::SpriteAnimHandle) + 6 * sizeof(be_f32));
  const uint32_t handle = scratch.address();
  const uint32_t outputs = handle + sizeof(models::SpriteAnimHandle);
  // Runs one index past each end: with 2 entries it tries -1, 0, 1 and 2, and the binds must
  // return 0, 1, 1 and 0.
  for (int32_t e = -1; e <= entries; ++e) {
    models::ResetSpriteAnim(handle);
    const uint32_t bound = models::BindSpriteAnim(handle, e);
    if (bound != (e >= 0 && e < entries ? 1u : 0u)) std::abort();
    // The steps add up on one handle, with no reset between them; the backward step is ten times
    // the large forward one, so it outweighs it.
    for (float step : {0.5f, 1.0e6f, -1.0e7f}) {
      if (models::AdvanceSpriteAnim(handle, step) != bound) std::abort();
      models::ApplySpriteAnimFrame(handle, outputs, outputs + 3 * sizeof(be_f32));
    }
    models::GetSpriteAnimBasePose(handle, outputs, outputs + 3 * sizeof(be_f32));
    models::GetSpriteAnimVector(handle, outputs);
  }
}

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - test::kGuardSize) return 0;
  Ready();
  const uint32_t block = fuzz::PlaceInput(data, size);
  test::FillGuard(block);
  const auto bytes = static_cast<uint32_t>(size);
  const models::SpriteAnimCheckResult result = models::CheckSpriteAnimTable(block, bytes);
  // This has to precede the conversion, which rewrites the block in place. The size test keeps a
  // possibly null pointer of an empty input away from memcmp.
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  *models::gSpriteAnimTable = models::SpriteAnimTable{};
  if (result.Passed()) {
    // Set by hand so that the zero CheckConverted demands can only come from the conversion.
    models::gSpriteAnimTable->loading = 1;
    models::FixupSpriteAnimTable(models::gSpriteAnimTable.address(), block);
    CheckConverted(block, bytes);
    Play(models::gSpriteAnimTable->entry_count);
  } else if (result.detail.empty()) {
    std::abort();
  }
  // Reached by refused and accepted files alike, so the guard covers the check, the conversion and
  // the playback.
  if (!test::GuardIntact(block)) std::abort();
  *models::gSpriteAnimTable = models::SpriteAnimTable{};
  return 0;
}
