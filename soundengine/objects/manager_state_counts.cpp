/*
 * Keeps a sound instance's summary state in step with counters of its voices' states. Each state
 * change takes the voice out of the old state's counter, puts it into the new one's and then
 * derives the summary from the totals. The counters, the summary and the stop request live in the
 * instance's guest record, so nothing is held here between calls.
 */
#include "soundengine/objects/manager_state_counts.h"

#include "soundengine/groups/sound_owners.h"

namespace korvend::soundengine {
namespace {

// Voice states by the counter that counts them.
constexpr uint32_t kStateStarting = 1;
constexpr uint32_t kStateSoundingFirst = 2;
constexpr uint32_t kStateSoundingLast = 4;
constexpr uint32_t kStateDelayed = 6;
constexpr uint32_t kStateDelayedSoundCreated = 7;
constexpr uint32_t kStateFault = 8;

SoundInstance& Manager(uint32_t manager) { return *GuestRecord<SoundInstance>(manager); }

// The counter of a state, or nullptr for the states that none counts.
// State 7 is counted by state 6's counter, which it only ever comes from.
be_i32* CounterOf(SoundInstance& m, uint32_t state, bool leaving) {
  if (state == kStateStarting) return &m.countStarting;
  if (state >= kStateSoundingFirst && state <= kStateSoundingLast) return &m.countSounding;
  if (state == kStateFault) return &m.countFault;
  if (state == kStateDelayed) return &m.countDelayed;
  if (state == kStateDelayedSoundCreated && leaving) return &m.countDelayed;
  return nullptr;
}

// A null counter is a state without a count and is skipped. The sum is formed in unsigned
// arithmetic because signed overflow would be undefined; adding -1 to 3 still gives 2.
void Add(be_i32* counter, int32_t amount) {
  if (counter != nullptr) *counter = static_cast<int32_t>(static_cast<uint32_t>(int32_t{*counter}) + amount);
}

// The order of the tests is the priority: with one voice starting and two sounding, the summary is
// the starting state. The tests ask for more than zero, so a zero or negative counter has no say.
void UpdateSummary(SoundInstance& m) {
  if (m.countFault > 0) {
    m.state = kInstanceSummaryFault;
  } else if (m.countStarting > 0) {
    m.state = kInstanceSummaryStarting;
  } else if (m.countSounding > 0) {
    m.state = kInstanceSummaryPlaying;
  } else if (m.countDelayed > 0) {
    // Delayed voices alone leave the summary as it was, but they keep the instance from being
    // taken as stopped.
    return;
  } else if (m.state >= kInstanceSummaryStarting && m.state <= kInstanceSummaryStopped) {
    // No counter is above zero here. A requested stop is used up and leads to idle, while voices
    // that ended by themselves lead to stopped. A state outside the range is kept, so the range
    // test relies on the numeric order of the summary constants.
    if (m.stopRequested == 1u) {
      m.stopRequested = 0u;
      m.state = kInstanceSummaryIdle;
    } else {
      m.state = kInstanceSummaryStopped;
    }
  }
}

}  // namespace

void MoveItemBetweenStateCounts(uint32_t manager, uint32_t oldState, uint32_t newState) {
  SoundInstance& m = Manager(manager);
  Add(CounterOf(m, oldState, true), -1);
  Add(CounterOf(m, newState, false), 1);
  UpdateSummary(m);
}

uint32_t GetManagerSlotA(uint32_t manager) { return Manager(manager).voiceGroup; }
uint32_t GetManagerSlotB(uint32_t manager) { return Manager(manager).instanceId; }
uint32_t GetManagerSlotC(uint32_t manager) { return Manager(manager).bindingSerial; }

std::span<const GuestFunctionDef> ManagerStateCountGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(MoveItemBetweenStateCounts),
                                               GUEST_FUNCTION(GetManagerSlotA), GUEST_FUNCTION(GetManagerSlotB),
                                               GUEST_FUNCTION(GetManagerSlotC)};
  return functions;
}

}  // namespace korvend::soundengine
