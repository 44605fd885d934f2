/*
 * Drives a sound instance from start to idle. Start and commit copy the pending parameter block
 * over the committed one, let the row slots work on that copy and pass it to the template, which
 * plays or continues it. Voice state changes come back through MoveItemBetweenStateCounts, whose
 * counters decide the summary state. A stop only marks the request while voices may still run; the
 * summary turns idle once the counters have drained. Status queries need a bound, started,
 * non-idle instance, apart from the plain state and the live float.
 */
#include "soundengine/objects/instance_state.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/groups/group_queries.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_texts.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/tree/sound_nodes.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace korvend::soundengine {

namespace {

constexpr uint32_t kTemplateSlotQueryStartFlag = 10;
constexpr int32_t kAnyId = -1;

// Voice states by the counter that counts them. A voice enters state 7
// only from state 6, which the group never reports, so leaving 7 lowers
// state 6's counter and entering it raises none.
constexpr uint32_t kStateStarting = 1;
// States 2, 3 and 4 share one counter, so a move from 2 to 4 takes one off and adds it back,
// leaving countSounding unchanged.
constexpr uint32_t kStateSoundingFirst = 2;
constexpr uint32_t kStateSoundingLast = 4;
constexpr uint32_t kStateDelayed = 6;
constexpr uint32_t kStateDelayedSoundCreated = 7;
constexpr uint32_t kStateFault = 8;

SoundInstance& Instance(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }
uint32_t PendingBlock(uint32_t instance) { return instance + offsetof(SoundInstance, pending); }
uint32_t CommittedBlock(uint32_t instance) { return instance + offsetof(SoundInstance, committed); }
int32_t IdOf(const SoundInstance& s) { return static_cast<int32_t>(uint32_t{s.instanceId}); }
int32_t SerialOf(const SoundInstance& s) { return static_cast<int32_t>(uint32_t{s.bindingSerial}); }

// The bound definition's sound node; 0 once its bank was detached.
uint32_t TemplateOf(uint32_t instance) {
  // The definition must be nonzero here: start and commit test it beforehand, and the playback
  // queries do so through IsLive.
  return CallVirtual<uint32_t>(Instance(instance).definition, kHandleSlotGetTemplate);
}

// The pending block goes to the committed one: the whole record, with the
// start scratch word cleared first.
void CopyPendingToCommitted(uint32_t instance) {
  Instance(instance).pending.silenceRule = 0u;
  // Overwrites the whole committed block, so fields set only on the committed side, such as
  // refreshFlag and layerFlag, have to be written after this copy.
  std::memcpy(GuestRecord<CurveTarget>(CommittedBlock(instance)), GuestRecord<CurveTarget>(PendingBlock(instance)),
              sizeof(CurveTarget));
}

void ApplyRowSlots(uint32_t instance) {
  // The slots get the committed block, so whatever they write there is replaced by the next copy
  // and does not build up in the pending values.
  CallVirtual<void>(Instance(instance).curveSetTable, kCurveSetTableSlotApply, CommittedBlock(instance));
}

void MarkTemplateFlag(uint32_t instance) {
  if (CallVirtual<uint32_t>(TemplateOf(instance), kTemplateSlotQueryStartFlag) != 0u) {
    Instance(instance).committed.layerFlag = 1;
  }
}

void ClearVariablesChanged(uint32_t instance) {
  for (uint32_t node = Instance(instance).variables.head; node != 0u;) {
    // The list node is embedded in the variable, so the variable's address is the node's minus the
    // member offset. The next node is read before the call.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    CallVirtual<void>(node - offsetof(RandomizedParameter, node), kVariableSlotSetChanged, 0u);
    node = next;
  }
}

// Answers null for a state that has no counter, including 0 for no voice. The direction matters
// for state 7 alone: a delayed voice counted on entering 6 and later reported as moving from 7 to
// 2 takes one off countDelayed and adds one to countSounding.
be_i32* CounterOf(SoundInstance& s, uint32_t state, bool leaving) {
  if (state == kStateStarting) return &s.countStarting;
  if (state >= kStateSoundingFirst && state <= kStateSoundingLast) return &s.countSounding;
  if (state == kStateFault) return &s.countFault;
  if (state == kStateDelayed) return &s.countDelayed;
  if (state == kStateDelayedSoundCreated && leaving) return &s.countDelayed;
  return nullptr;
}

void AddTo(be_i32* counter, int32_t amount) {
  // Adds in unsigned arithmetic, so overflow wraps instead of being undefined. An amount of -1
  // becomes 0xFFFFFFFF, and 3 plus that wraps to 2.
  if (counter != nullptr) *counter = static_cast<int32_t>(static_cast<uint32_t>(int32_t{*counter}) + amount);
}

// Live: bound, started and not idle.
bool IsLive(const SoundInstance& s) {
  return s.definition != 0u && s.started != 0u && s.state != kInstanceSummaryIdle;
}

void SetPair(uint32_t out1, uint32_t out2, uint32_t first, uint32_t second) {
  *GuestRecord<be_u32>(out1) = first;
  *GuestRecord<be_u32>(out2) = second;
}

// The low 32 bits of the value truncated toward zero to 64 bits; out of
// range saturates and NaN gives the most negative value.
uint32_t TruncateLow32(float value) {
  // Tested first because comparisons with NaN are false and it would otherwise reach the cast,
  // which is undefined for it. The low word of the most negative value is 0, so NaN answers 0.
  if (std::isnan(value)) return static_cast<uint32_t>(std::numeric_limits<int64_t>::min());
  // The bound is 2^63, one more than the largest int64, hence >= here and a strict < for the lower
  // bound, which does fit. A value this large answers 0xFFFFFFFF.
  if (value >= 9223372036854775808.0f) return static_cast<uint32_t>(std::numeric_limits<int64_t>::max());
  if (value < -9223372036854775808.0f) return static_cast<uint32_t>(std::numeric_limits<int64_t>::min());
  // Negative values keep their two's complement low word: -1.5 truncates to -1 and answers
  // 0xFFFFFFFF.
  return static_cast<uint32_t>(static_cast<int64_t>(value));
}

// Game code commits its voices every frame: a commit that cannot act is
// reported once, with the instance, until the instance is bound again.
void ReportCommitFault(SoundInstance& s, uint32_t instance, const GuestGlobalBase& text) {
  // One flag serves both commit faults, so after an unbound report a missing sound stays quiet
  // too.
  if (s.commitFaultReported != 0u) return;
  s.commitFaultReported = 1u;
  ReportEngineErrorWithValue(kReportWarning, text.address(), instance);
}

}  // namespace

void StartSoundInstance(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  if (s.definition == 0u) {
    SetEngineResult(resultOut, kEngineErrorState);
    ReportEngineError(kReportError, kTextStartUnbound.address());
    return;
  }
  if (TemplateOf(instance) == 0u) {
    SetEngineResult(resultOut, kEngineErrorState);
    ReportEngineError(kReportError, kTextDefinitionWithoutSound.address());
    return;
  }
  CopyPendingToCommitted(instance);
  // Marks a fresh start; CommitSoundInstance writes 0 here before it continues the sound.
  s.committed.refreshFlag = 1;
  s.committed.sourceSet = CallVirtual<uint32_t>(s.definition, kHandleSlotGetSourceTable);
  ApplyRowSlots(instance);
  MarkTemplateFlag(instance);
  s.startSerial = TakeNextStartSerial();
  CallVirtual<uint32_t>(TemplateOf(instance), kNodeSlotPlay, CommittedBlock(instance));
  // Cleared after the play call, so the template still sees the handle while it starts the sound.
  s.committed.groupHandle = 0u;
  ClearVariablesChanged(instance);
  // Fills the two words of startInfo, at offsets 0 and 4, once the play call has returned.
  // GetStartInfo later answers this snapshot, which a commit does not update.
  FindLargestVoiceRatio(s.voiceGroup, IdOf(s), SerialOf(s), instance + offsetof(SoundInstance, startInfo),
                        instance + offsetof(SoundInstance, startInfo) + 4);
  s.state = kInstanceSummaryStarting;
  // A stop request left from an earlier run would make this run end as idle instead of stopped.
  s.stopRequested = 0u;
  s.started = 1u;
}

// Updates a sound without starting it: the start serial, start info and summary state are left
// alone. On either fault the result word stays 0, and the report is the only sign.
void CommitSoundInstance(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  if (s.definition == 0u) {
    ReportCommitFault(s, instance, kTextCommitUnbound);
    return;
  }
  if (TemplateOf(instance) == 0u) {
    ReportCommitFault(s, instance, kTextDefinitionWithoutSound);
    return;
  }
  CopyPendingToCommitted(instance);
  s.committed.refreshFlag = 0;
  ApplyRowSlots(instance);
  MarkTemplateFlag(instance);
  CallVirtual<uint32_t>(TemplateOf(instance), kNodeSlotContinue, CommittedBlock(instance));
  // Comes after the template call, so the changed marks still stand while the template reads the
  // block.
  ClearVariablesChanged(instance);
}

void StopSoundInstanceEx(uint32_t instance, uint32_t mode, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  switch (s.state) {
    // No voice work is needed here; the stop just acknowledges the finished run.
    case kInstanceSummaryStopped: s.state = kInstanceSummaryIdle; return;
    case kInstanceSummaryFault:
      // Waits for the voices before going idle, unlike the release and halt paths, which return at
      // once.
      HaltVoicesByIdAndWait(s.voiceGroup, IdOf(s));
      s.state = kInstanceSummaryIdle;
      return;
    case kInstanceSummaryIdle:
    case kInstanceSummaryStarting:
    case kInstanceSummaryPlaying:
      if (mode == kStopModeRelease) {
        StopVoicesById(s.voiceGroup, IdOf(s));
      } else if (mode == kStopModeHalt) {
        ProcessChildLists(s.voiceGroup, kChildListsByFirstId, IdOf(s));
      }
      // Set for other modes too. The state is not touched: with one sounding voice it stays
      // playing until that voice leaves, and UpdateInstanceState then picks idle because of this
      // mark.
      s.stopRequested = 1u;
      return;
    default: return;
  }
}

void StopSoundInstance(uint32_t instance, uint32_t resultOut) {
  // Goes through the instance's table rather than calling StopSoundInstanceEx directly, so a class
  // with another entry in that slot is respected.
  CallVirtual<void>(instance, kInstanceSlotStopEx, kStopModeRelease, resultOut);
}

uint32_t GetSoundInstanceState(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  return Instance(instance).state;
}

uint32_t GetPlaybackStatus(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  if (!IsLive(s)) return 0;
  // The group query writes through a guest address, so the word has to live on the guest stack. It
  // is read only when the query answers 1.
  GuestStackScratch word(4);
  if (GetFirstVoiceWord80(s.voiceGroup, IdOf(s), SerialOf(s), word.address()) == 1u) return *word.as<be_u32>();
  const uint32_t sound = TemplateOf(instance);
  // Without a matching voice the template's length stands in, unless a stop was requested.
  if (s.stopRequested == 1u || sound == 0u) return 0;
  return CallVirtual<uint32_t>(sound, kNodeSlotLength);
}

float GetLivePlaybackFloat(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  // Skips the IsLive test and passes -1 in place of the binding serial; with no voice found the
  // answer is kParamDefaultA.
  const uint32_t voice = GetNthMatchingVoice(s.voiceGroup, IdOf(s), kAnyId, kAnyId, 0);
  return voice != 0u ? QueryGroupVoiceReader(voice) : float{*kParamDefaultA};
}

void GetLivePlaybackPair(uint32_t instance, uint32_t out1, uint32_t out2, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundInstance& s = Instance(instance);
  const uint32_t voice = IsLive(s) ? FindFirstMatchingVoice(s.voiceGroup, IdOf(s), SerialOf(s), kAnyId) : 0u;
  if (voice == 0u) return SetPair(out1, out2, 0u, 1u);
  SetPair(out1, out2, GetGroupVoiceStateWord100(voice), TruncateLow32(GetGroupVoiceSoundFloat(voice)));
}

void GetPlaybackPair(uint32_t instance, uint32_t out1, uint32_t out2) {
  SoundInstance& s = Instance(instance);
  if (!IsLive(s)) return SetPair(out1, out2, 0u, 1u);
  // On a nonzero answer the query has filled both outputs itself.
  if (GetFirstVoiceWord80AndValue(s.voiceGroup, IdOf(s), SerialOf(s), out1, out2) != 0u) return;
  const uint32_t sound = TemplateOf(instance);
  if (s.stopRequested == 1u || sound == 0u) return SetPair(out1, out2, 0u, 1u);
  CallVirtual<void>(sound, kNodeSlotLengthAndRate, out1, out2);
}

void GetStartInfo(uint32_t instance, uint32_t out1, uint32_t out2) {
  const SoundInstance& s = Instance(instance);
  if (!IsLive(s)) return SetPair(out1, out2, 0u, 1u);
  SetPair(out1, out2, s.startInfo[0], s.startInfo[1]);
}

void MoveItemBetweenStateCounts(uint32_t instance, uint32_t oldState, uint32_t newState) {
  SoundInstance& s = Instance(instance);
  // Both counters change before the state is recomputed. If a lone voice went from 1 to 2 with an
  // update in between, all counters would read 0 and the instance would wrongly turn stopped.
  AddTo(CounterOf(s, oldState, true), -1);
  AddTo(CounterOf(s, newState, false), 1);
  UpdateInstanceState(instance);
}

void UpdateInstanceState(uint32_t instance) {
  SoundInstance& s = Instance(instance);
  // Checked by priority: one faulty voice outweighs any number of starting ones, and one starting
  // voice outweighs sounding ones.
  if (s.countFault > 0) {
    s.state = kInstanceSummaryFault;
  } else if (s.countStarting > 0) {
    s.state = kInstanceSummaryStarting;
  } else if (s.countSounding > 0) {
    s.state = kInstanceSummaryPlaying;
  } else if (s.countDelayed > 0) {
    // A delayed voice has yet to sound, so the instance keeps its present state instead of ending.
    return;
  } else if (s.state >= kInstanceSummaryStarting && s.state <= kInstanceSummaryStopped) {
    if (s.stopRequested == 1u) {
      // The request is used up here: a requested end goes straight to idle, while a natural end
      // stays stopped until StopSoundInstanceEx acknowledges it.
      s.stopRequested = 0u;
      s.state = kInstanceSummaryIdle;
    } else {
      s.state = kInstanceSummaryStopped;
    }
  }
}

std::span<const GuestFunctionDef> InstanceStateGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(StartSoundInstance),    GUEST_FUNCTION(CommitSoundInstance),
      GUEST_FUNCTION(StopSoundInstanceEx),   GUEST_FUNCTION(StopSoundInstance),
      GUEST_FUNCTION(GetSoundInstanceState), GUEST_FUNCTION(GetPlaybackStatus),
      GUEST_FUNCTION(GetLivePlaybackFloat),  GUEST_FUNCTION(GetLivePlaybackPair),
      GUEST_FUNCTION(GetPlaybackPair),       GUEST_FUNCTION(GetStartInfo),
      GUEST_FUNCTION(MoveItemBetweenStateCounts), GUEST_FUNCTION(UpdateInstanceState),
  };
  return functions;
}

}  // namespace korvend::soundengine
