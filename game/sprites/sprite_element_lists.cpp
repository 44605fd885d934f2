/*
 * Compiles an element's display lists step by step: each RegisterSpriteElement call records one
 * opaque and one translucent list for the next index and says whether more remain. The index lives
 * in the element's record, so the caller repeats the call until it returns 0. CompileList records
 * through DrawElementGroups and uses the frame's counters as scratch space, which wipes whatever
 * they held.
 */
#include "game/sprites/sprite_element_lists.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/shader_options.h"
#include "game/sprites/sprite_element_draw.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_gl_names.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::sprites {
namespace {

constexpr uint32_t kShaderOptionModelStep = 5;
constexpr uint32_t kShaderOptionLocked = 13;

// One of the element's list pairs: the draw into it, and where the counters
// of the first compile go.
struct ListPass {
  uint32_t mask;
  bool translucent;
};

void ZeroFrameCounters() {
  for (be_u32& counter : gSpriteQueueState->current_stats.counters) counter = 0u;
}

// Records the groups of one class into list `name` (0: walked, not
// recorded), then, on the first compile, keeps what was counted.
void CompileList(SpriteElementRecord& record, uint32_t instance, int32_t s, const ListPass& pass) {
  render::ResetShaderPrograms();
  // Both sets of counters start at zero so that what is kept below belongs to this class alone.
  ZeroFrameCounters();
  ResetModelDrawCounters();
  if (pass.translucent) render::glEnable(gl::kBlend);
  uint32_t name = pass.translucent ? record.translucent_lists[s] : record.opaque_lists[s];
  if (name != 0) render::glNewList(name, gl::kCompile);
  // Set after the list is opened, so OpenGL records the depth mask in it and a replay brings its
  // own depth-write state.
  render::glDepthMask(pass.translucent ? 0 : 1);
  // List s is compiled for instance word s + 1, matching the replay in DrawFromLists, which looks
  // up list `instance_word - 1`.
  DrawElementGroups(kElementGroupsCompile, pass.mask, instance, static_cast<uint32_t>(s + 1));
  if (name != 0) render::glEndList();
  // Only index 0 stores its counters, and replays of every index add these same values.
  if (s != 0) return;
  be_u32* counters = gSpriteQueueState->current_stats.counters;
  const be_u32* drawn = gSpritePackageHeader->model_draw_counters;
  // The mesh drawers count in the package header, so their numbers are added to those of the group
  // walk before the copy.
  for (uint32_t k = 1; k < kModelDrawCounterCount; ++k) counters[k] = counters[k] + drawn[k];
  be_u32* kept = pass.translucent ? record.translucent_counters : record.opaque_counters;
  std::copy(counters, counters + kModelDrawCounterCount, kept);
}

}  // namespace

uint32_t RegisterSpriteElement(uint32_t id, uint32_t flags) {
  if (id == 0xFFFFFFFFu) return 0;
  uint32_t element = FindSpriteElement(id);
  // The debug print of a missing element is silent in this build.
  if (element == 0) return 0;
  uint32_t address = GetSpriteElementRecord(id, 0);
  if (address == 0) return 0;
  SpriteElementRecord& record = *GuestRecord<SpriteElementRecord>(address);
  // A model's list count past the record's eight lists compiles eight.
  int32_t count = std::min<int32_t>(record.list_count, static_cast<int32_t>(kSpriteElementLists));
  int32_t s = record.lists_compiled;
  // With a count of 3, successive calls return 1, 1 and 0; a fourth stops here and compiles
  // nothing.
  if (s >= count) return 0;
  record.lists_compiled = s + 1;

  GuestStackScratch scratch(sizeof(SpriteElementInstance));
  FillSpriteElementInstance(*scratch.as<SpriteElementInstance>(), id, element);

  render::MarkShaderOptionsUsed();
  uint32_t model_step = gSpriteQueueState->params.model_step_flag != 0 ? kSpriteElementShaderOption5 : 0u;
  // Just these three bits are kept from the caller; the queue's model-step byte can switch option
  // 5 on by itself. DrawFromLists reads the stored word for groups it draws without a list.
  uint32_t written = (flags & (kSpriteElementProgramRecord | kSpriteElementShaderOption5 |
                               kSpriteElementLockedOption13)) |
                     model_step;
  record.flags = written;
  render::SetShaderOption(kShaderOptionModelStep, (written & kSpriteElementShaderOption5) ? 1 : 0);
  if (flags & kSpriteElementLockedOption13) render::LockShaderOption(kShaderOptionLocked, 2);

  // One bit of each class is enough to select all its groups: 0x1 lies within the opaque mask 0xD,
  // and 0x2 is the translucent one.
  CompileList(record, scratch.address(), s, ListPass{0x1, false});
  CompileList(record, scratch.address(), s, ListPass{0x2, true});

  // The options are put back once both lists are recorded, so later draws don't inherit this
  // element's settings.
  render::SetShaderOption(kShaderOptionModelStep, 0);
  render::UnlockShaderOption(kShaderOptionLocked, 0);
  render::ClearShaderOptionsUsed();
  return s + 1 < count ? 1 : 0;
}

}  // namespace korvend::sprites
