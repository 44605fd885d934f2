#include "game/sprites/sprite_display_list_draw.h"

#include "game/render/gl/gl_display_lists.h"
#include "game/render/shader_options.h"
#include "game/sprites/image_constants_sprite_draw.h"
#include "game/sprites/sprite_element_draw.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"

namespace korvend::sprites {
namespace {

// The opaque list stands for sub-pass bits 1 and 8, the translucent one for
// bit 2; what the lists leave is drawn group by group.
constexpr uint32_t kOpaqueBits = 0x9;
constexpr uint32_t kTranslucentBit = 0x2;
constexpr uint32_t kDirectClasses = 0xF;
constexpr uint32_t kAfterOpaqueList = 0x6;
constexpr uint32_t kModelStepOption = 5;
constexpr uint32_t kLockedOption = 13;

// List `index` of the eight, or 0 for an instance word the record cannot hold.
uint32_t ListName(const be_u32 (&names)[kSpriteElementLists], int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kSpriteElementLists)) return 0;
  return names[index];
}

// Replays the compiled lists the mask asks for and draws the classes that
// have none group by group, with the shader options the element's flags ask.
void DrawFromLists(SpriteRecord& record, uint32_t mask) {
  const uint32_t lists_address = record.payload.display_list.display_lists;
  const uint32_t instance = GuestPtrTo(&record.payload.display_list.instance).address();
  const SpriteElementRecord& lists = *GuestRecord<SpriteElementRecord>(lists_address);
  const int32_t s = record.instance_word - 1;
  uint32_t rest = mask & kDirectClasses;
  if ((mask & kOpaqueBits) != 0u) {
    const uint32_t name = ListName(lists.opaque_lists, s);
    if (render::glIsList(name) != 0u) {
      render::glCallList(name);
      AddSpriteDrawCounters(lists.opaque_counters);
      rest = mask & kAfterOpaqueList;
    }
  }
  if ((mask & kTranslucentBit) != 0u) {
    const uint32_t name = ListName(lists.translucent_lists, s);
    if (render::glIsList(name) != 0u) {
      render::glCallList(name);
      AddSpriteDrawCounters(lists.translucent_counters);
      rest &= ~kTranslucentBit;
    }
  }
  if (rest == 0u) return;
  const uint32_t flags = lists.flags;
  if ((flags & kSpriteElementShaderOption5) != 0u) render::SetShaderOption(kModelStepOption, 1);
  if ((flags & kSpriteElementLockedOption13) != 0u) render::LockShaderOption(kLockedOption, 2);
  if ((flags & kSpriteElementProgramRecord) != 0u) SetSpriteShaderNameOverride(kSpriteProgramRecordName.address());
  DrawElementGroups(kElementGroupsDraw, rest, instance, static_cast<uint32_t>(record.instance_word.get()));
  if ((flags & kSpriteElementShaderOption5) != 0u) render::SetShaderOption(kModelStepOption, 0);
  if ((flags & kSpriteElementLockedOption13) != 0u) render::UnlockShaderOption(kLockedOption, 0);
  if ((flags & kSpriteElementProgramRecord) != 0u) SetSpriteShaderNameOverride(0);
}

}  // namespace

void AddSpriteDrawCounters(const be_u32* counters) {
  SpriteDrawStats& stats = gSpriteQueueState->current_stats;
  for (int32_t k = 1; k < kSpriteStatCount; ++k) stats.counters[k] = stats.counters[k] + counters[k];
}

void DrawDisplayListKind(SpriteRecord& record, uint32_t pass, uint32_t mask) {
  const uint32_t instance = GuestPtrTo(&record.payload.display_list.instance).address();
  if (pass == 0 || pass == 4) {
    DrawFromLists(record, mask);
  } else if (pass <= 3) {
    DrawElementGroups(kElementGroupsDraw, mask, instance, static_cast<uint32_t>(record.instance_word.get()));
  } else {
    DrawElementGroups(kElementGroupsFlagged, mask, instance, static_cast<uint32_t>(record.instance_word.get()));
  }
}

}  // namespace korvend::sprites
