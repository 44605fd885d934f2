#pragma once
// The owners of a voice group and its voices: the sound context (the
// group's owner: allocator, voice context, clock) and the sound instance
// (the manager that a sound's parameter record names, with its per-state
// voice counters). Their behaviour lives with the contexts and instances;
// the group code reads and changes only the words declared here.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/curve_target.h"

#include <cstdint>

namespace korvend::soundengine {

struct SoundContext {
  be_u32 table;
  be_u32 allocator;
  be_u32 engine;
  be_u32 name;
  EngineListNode registryNode;
  be_u32 unused24;
  EngineList instances;  // SoundInstance::contextLink
  be_u32 tableCapacity;
  be_u32 tableCount;
  be_u32 tables;
  be_u32 voiceGroup;
  be_u32 defaultInstance;
  be_u32 voiceContext;  // the engine core: brackets in slots 1-4
  be_u32 clock;         // EngineClock
};
KORVEND_RECORD_SIZE(SoundContext, 68);
KORVEND_FIELD_AT(SoundContext, allocator, 4);
KORVEND_FIELD_AT(SoundContext, instances, 28);
KORVEND_FIELD_AT(SoundContext, voiceGroup, 52);
KORVEND_FIELD_AT(SoundContext, voiceContext, 60);
KORVEND_FIELD_AT(SoundContext, clock, 64);

// Summary states of SoundInstance::state.
inline constexpr uint32_t kInstanceSummaryIdle = 0;
inline constexpr uint32_t kInstanceSummaryStarting = 1;
inline constexpr uint32_t kInstanceSummaryPlaying = 2;
inline constexpr uint32_t kInstanceSummaryStopped = 3;
inline constexpr uint32_t kInstanceSummaryFault = 4;

struct SoundInstance {
  be_u32 table;
  EngineListNode contextLink;
  be_u32 unused12;
  be_u32 context;
  be_u32 definition;
  CurveTarget pending;
  CurveTarget committed;  // its manager word names this instance
  be_u32 state;           // summary state
  be_u32 voiceGroup;      // the group new voices start in
  be_u32 instanceId;      // first context id of new voices
  be_u32 bindingSerial;   // second context id
  be_u32 startSerial;     // key: the fourth id of new voices
  be_u32 curveSetTable;
  be_u32 stopRequested;
  be_u32 started;
  be_u32 startInfo[2];
  be_i32 countStarting;  // state 1
  be_i32 countSounding;  // states 2-4
  be_i32 countFault;     // state 8
  be_i32 countDelayed;   // states 6-7
  EngineList variables;
  be_u32 commitFaultReported;  // 1: a commit's fault was reported since the last bind
};
KORVEND_RECORD_SIZE(SoundInstance, 1984);
KORVEND_FIELD_AT(SoundInstance, pending, 24);
KORVEND_FIELD_AT(SoundInstance, committed, 968);
KORVEND_FIELD_AT(SoundInstance, state, 1912);
KORVEND_FIELD_AT(SoundInstance, voiceGroup, 1916);
KORVEND_FIELD_AT(SoundInstance, instanceId, 1920);
KORVEND_FIELD_AT(SoundInstance, bindingSerial, 1924);
KORVEND_FIELD_AT(SoundInstance, startSerial, 1928);
KORVEND_FIELD_AT(SoundInstance, curveSetTable, 1932);
KORVEND_FIELD_AT(SoundInstance, stopRequested, 1936);
KORVEND_FIELD_AT(SoundInstance, countStarting, 1952);
KORVEND_FIELD_AT(SoundInstance, countSounding, 1956);
KORVEND_FIELD_AT(SoundInstance, countFault, 1960);
KORVEND_FIELD_AT(SoundInstance, countDelayed, 1964);
KORVEND_FIELD_AT(SoundInstance, variables, 1968);
KORVEND_FIELD_AT(SoundInstance, commitFaultReported, 1980);

}  // namespace korvend::soundengine
