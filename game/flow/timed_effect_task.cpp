/*
 * Builds a word of output bits on each update and hands it to the off and on hooks. The update
 * first latches the pending hide bits and offsets for the draw handler, then lets the blink and
 * the channel step each OR their bits into the cleared output word. The word sent last is kept so
 * that the next update can tell which bits went off.
 */
#include "game/flow/timed_effect_task.h"

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effect_draw.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/render/frame_record_access.h"
#include "game/settings/remaining_count.h"
#include "game/tasks/task_manager.h"
#include "game/ui/shared_overlay_object.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"

#include <cstring>

namespace korvend::flow {
namespace {

constexpr int32_t kGameplayMode = 7;
constexpr int32_t kPlayStep = 10;
constexpr int32_t kNoBlinkModes[] = {9, 10};

// Counters wrap instead of overflowing after 2^31 frames.
int32_t Increment(be_i32& counter) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter.get()) + 1u);
  return counter;
}

bool BlinkWanted(int32_t mode, int32_t step) {
  if (mode == kGameplayMode) {
    return step == kPlayStep && settings::IsQueryResultTwo(static_cast<uint32_t>(-1), 1) != 0 &&
           player::PlayerGetCategory() == 0 && player::PlayerGetModeSign() == 0;
  }
  settings::IsQueryResultTwo(static_cast<uint32_t>(-1), 0);
  return mode != kNoBlinkModes[0] && mode != kNoBlinkModes[1];
}

// The first channel that is running, retiring finished ones on the way.
TimedEffectChannel* ActiveChannel(TimedEffectWork& work) {
  // Lower channels win. A channel that has reached its duration is retired and the search goes on
  // in the same call, so a waiting effect takes over without an empty frame.
  for (TimedEffectChannel& channel : work.channels) {
    if (channel.duration <= 0) continue;
    if (channel.elapsed < channel.duration) return &channel;
    channel.duration = 0;
  }
  return nullptr;
}

// The pattern step of an effect that has run `elapsed` frames; a length or
// count that is not positive gives step 0, so nothing before the pattern is
// ever read.
int32_t PatternStep(const TimedEffectKindEntry& entry, int32_t elapsed) {
  const int32_t frames = entry.step_frames;
  const int32_t count = entry.step_count;
  if (frames <= 0 || count <= 0) return 0;
  // The pattern repeats: with 4 frames per step and 3 steps, elapsed 9 gives step 2 and elapsed 12
  // gives step 0 again.
  return (elapsed / frames) % count;
}

uint32_t PatternWord(const TimedEffectKindEntry& entry, int32_t step) {
  // The pattern is a guest address of four-byte words, so step 2 lies 8 bytes in; the step must be
  // below the entry's step count.
  return *GuestRecord<be_u32>(entry.pattern + 4u * static_cast<uint32_t>(step));
}

uint32_t KindBits(const TimedEffectChannel& channel, const TimedEffectKindEntry& entry, int32_t step) {
  // Kinds 1, 6 and 7 share their code and differ only through their table entries. Kind 3 is kind
  // 2 with the pattern switching the mask on and off.
  switch (channel.kind.get()) {
    case 0: return 0x10;
    case 1:
    case 6:
    case 7: return PatternWord(entry, step) != 0 ? 0x10u : 0u;
    case 2: return channel.mask;
    case 3: return PatternWord(entry, step) != 0 ? channel.mask.get() : 0u;
    case 4: {
      static constexpr uint32_t kStepBits[] = {0x8, 0x4, 0x10};
      // For kind 4 the pattern word selects a bit instead of switching one: 0 gives 0x8, 1 gives
      // 0x4, 2 gives 0x10, and larger words give none.
      const uint32_t p = PatternWord(entry, step);
      return p < 3 ? kStepBits[p] : 0u;
    }
    case 5: return 0x14;
    case 8: return 0xC;
    case 9: return 0x8;
    case 10: return 0x18;
    default: return 0;
  }
}

// A kind outside the table (only a stray write can make one) has no entry;
// it runs out its frames without bits.
const TimedEffectKindEntry* KindEntry(int32_t kind) {
  if (kind < 0 || kind >= kTimedEffectKindCount) return nullptr;
  return &(*TimedEffectKindTable)[static_cast<size_t>(kind)];
}

}  // namespace

void CreateTimedEffectTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kTimedEffectTaskId, sizeof(TimedEffectWork), kTimedEffectTaskGroup);
  // The order is init, update, exit, draw; all four are passed as guest addresses.
  tasks::SetTaskHandlers(task, GuestAddressOf<&TimedEffectTaskInit>(), GuestAddressOf<&TimedEffectTaskUpdate>(),
                         GuestAddressOf<&TimedEffectTaskExit>(), GuestAddressOf<&TimedEffectTaskDraw>());
}

void TimedEffectTaskInit(TimedEffectWorkPtr work) {
  // Zeroed durations make every channel idle, and the zeroed previous bits mean the first update
  // reports nothing as turned off.
  std::memset(static_cast<void*>(work.get()), 0, sizeof(TimedEffectWork));
  ui::CreateSharedOverlayObject();
}

void TimedEffectTaskExit(TimedEffectWorkPtr) { ui::DestroySharedOverlayObject(); }

void TimedEffectTaskUpdate(TimedEffectWorkPtr w) {
  TimedEffectWork& work = *w;
  work.mode = app_modes::GetAppMode();
  Increment(work.pulse_counter);
  // Pending values are copied and then cleared, so a request lasts for one update and must be made
  // again to last longer.
  work.hide_bits = work.pending_hide_bits.get();
  work.pending_hide_bits = 0;
  work.offset_x = work.pending_offset_x.get();
  work.offset_y = work.pending_offset_y.get();
  work.pending_offset_x = math::kZero.value();
  work.pending_offset_y = math::kZero.value();
  work.output_bits = 0;
  UpdateBlinkBit(w);
  UpdateTimedEffectChannels(w);
  // Blanking comes after both steps, so the counters and the running effect advance even while
  // nothing is output.
  if (render::TestFrameRecordOrAppMode() != 0) work.output_bits = 0;
  const uint32_t bits = work.output_bits;
  // The off hook gets only the bits that were dropped, the on hook the full current set: going
  // from 0x90 to 0x10 sends 0x80 off and 0x10 on.
  CallGuest<uint32_t>(TimedEffectBitsOffHook->get(), work.previous_output_bits & ~bits);
  CallGuest<uint32_t>(TimedEffectBitsOnHook->get(), bits);
  work.previous_output_bits = bits;
  ui::AdvanceSharedOverlayObject();
}

void UpdateBlinkBit(TimedEffectWorkPtr w) {
  TimedEffectWork& work = *w;
  // The hold is read before it is cleared below, so it suppresses one update; the counter still
  // advances, and the blink keeps its rhythm.
  const uint8_t hold = work.blink_hold;
  const bool wanted = BlinkWanted(app_modes::GetAppMode(), GetGameStep());
  work.blink_hold = 0;
  const int32_t n = Increment(work.blink_counter);
  // Counts 30 to 44 carry the bit, and count 45 starts a new cycle without it.
  if (wanted && hold == 0 && static_cast<uint32_t>(n % kBlinkCycleFrames) >= kBlinkOnFromFrame) {
    work.output_bits = work.output_bits | kBlinkBit;
  }
}

void UpdateTimedEffectChannels(TimedEffectWorkPtr w) {
  TimedEffectWork& work = *w;
  TimedEffectChannel* channel = ActiveChannel(work);
  if (channel == nullptr) return;
  const TimedEffectKindEntry* entry = KindEntry(channel->kind);
  // The bits come from the elapsed count before it is advanced, so an effect starts at step 0 and
  // a duration of 60 covers counts 0 to 59.
  const uint32_t bits = entry != nullptr ? KindBits(*channel, *entry, PatternStep(*entry, channel->elapsed)) : 0u;
  Increment(channel->elapsed);
  work.output_bits = work.output_bits | bits;
}

}  // namespace korvend::flow
