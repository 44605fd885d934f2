/*
 * Runs the GSCT task from creation to exit. Init clears the work area and takes a first sample of
 * the player values; each update samples them again, compares them with the stored ones and passes
 * the differences to the slots before advancing them. Because init has already sampled, the first
 * update does not report the starting values as changes. Exit destroys the slots and marks the
 * task-47 entry that init started.
 */
#include "game/flow/gsct_task.h"

#include "game/draw/shared_factor.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/figures/task47_entries.h"
#include "game/settings/remaining_count.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {
namespace {

constexpr uint32_t kAnyPlayer = static_cast<uint32_t>(-1);
constexpr uint32_t kDecisionQuery = 1;

uint32_t VariantFlag() {
  if (player::PlayerGetModeSign() == 1) return 1;
  return settings::IsQueryResultTwo(kAnyPlayer, kDecisionQuery) != 0 ? 1u : 0u;
}

}  // namespace

uint32_t CreateGsctTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kGsctTag, sizeof(GsctWork), kGsctGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&GsctInit>(), GuestAddressOf<&GsctTaskUpdate>(),
                                GuestAddressOf<&GsctTaskExit>(), GuestAddressOf<&GsctTaskDraw>());
}

void KillGsctTask() { tasks::KillTask(tasks::FindTaskByTag(kGsctTag)); }

void ReadGsctPlayerValues(GsctWork& work) {
  work.variant = VariantFlag();
  work.category = static_cast<uint32_t>(player::PlayerGetCategory());
  work.counter = player::PlayerGetWord44();
}

void GsctInit(GsctWorkPtr w) {
  GsctWork& work = *w;
  std::memset(static_cast<void*>(&work), 0, sizeof(GsctWork));
  work.phase = kGsctIntro;
  ReadGsctPlayerValues(work);
  figures::StartTask47Entry(kGsctTask47Key);
}

void GsctTaskUpdate(GsctWorkPtr w) {
  GsctWork& work = *w;
  // The old values must be copied before ReadGsctPlayerValues overwrites them. The counter reports
  // a rise alone: 5 to 7 sets counter_rose, 7 to 5 does not.
  const uint32_t variant = work.variant;
  const uint32_t category = work.category;
  const int32_t counter = work.counter;
  ReadGsctPlayerValues(work);
  const GsctInputs inputs{work.variant != variant, work.category != category, work.counter > counter};
  RunGsctSlots(work, inputs);
  AdvanceSequenceSlots(work.slots.data(), kGsctSlotCount);
  draw::MulSharedFactor(math::kZero.value());
  // The sum is unsigned, so 2^31 - 1 wraps instead of overflowing.
  work.frame_count = static_cast<int32_t>(static_cast<uint32_t>(work.frame_count.get()) + 1u);
}

void GsctTaskExit(GsctWorkPtr w) {
  DestroySequenceSlots(w->slots.data(), kGsctSlotCount);
  figures::MarkTask47Entry(kGsctTask47Key);
}

}  // namespace korvend::flow
