#include "soundengine/core/sound_engine_ops.h"

#include "soundengine/core/engine_core.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/graph/reverb_node.h"
#include "soundengine/mix/fold_stage.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/objects/insert_connection.h"

namespace korvend::soundengine {
namespace {

SoundEngine& Engine(uint32_t engine) { return *GuestRecord<SoundEngine>(engine); }
EngineCore& Core(uint32_t engine) { return *GuestRecord<EngineCore>(Engine(engine).core); }
EffectGraph& Graph(uint32_t engine) { return *GuestRecord<EffectGraph>(Core(engine).effectGraph); }
ReverbNode& Reverb(uint32_t engine) { return *GuestRecord<ReverbNode>(Graph(engine).reverb); }
DelayNode& Delay(uint32_t engine) { return *GuestRecord<DelayNode>(Graph(engine).delay); }

// Clears the result word and runs the action under the core's first lock.
template <typename Action>
auto Locked(uint32_t engine, uint32_t resultOut, Action action) {
  SetEngineResult(resultOut, 0);
  const uint32_t core = Engine(engine).core;
  CallVirtual<void>(core, kEngineCoreSlotEnterFirst);
  if constexpr (std::is_void_v<decltype(action())>) {
    action();
    CallVirtual<void>(core, kEngineCoreSlotLeaveFirst);
  } else {
    const auto result = action();
    CallVirtual<void>(core, kEngineCoreSlotLeaveFirst);
    return result;
  }
}

}  // namespace

void SetSoundEngineRenderHook(uint32_t engine, uint32_t hook) {
  Locked(engine, 0u, [&] { Engine(engine).renderHook = hook; });
}

void RestoreReverbDefaults(uint32_t engine, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { LoadReverbDefaults(Reverb(engine)); });
}

void SetReverbPreDelay(uint32_t engine, float value, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { Reverb(engine).preDelayTime = value; });
}

void UpdateReverb(uint32_t engine, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { UpdateReverbGains(Graph(engine).reverb); });
}

void SetReverbCombTimes(uint32_t engine, float scale, float spread, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { ComputeCombTimes(Reverb(engine), scale, spread); });
}

void SetReverbCombBands(uint32_t engine, float scaleA, float scaleB, float spreadA, float spreadB,
                        uint32_t resultOut) {
  Locked(engine, resultOut, [&] { ComputeCombBands(Reverb(engine), scaleA, scaleB, spreadA, spreadB); });
}

void SetReverbDecayTime(uint32_t engine, float value, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { Reverb(engine).decayTime = value; });
}

void SetDelayTime(uint32_t engine, float value, uint32_t resultOut) {
  Locked(engine, resultOut, [&] {
    Delay(engine).delayTime = value;
    ResizeDelayNode(Graph(engine).delay);
  });
}

void SetDelayParameter(uint32_t engine, float value, uint32_t resultOut) {
  Locked(engine, resultOut, [&] {
    Delay(engine).pendingParameter = value;
    ResizeDelayNode(Graph(engine).delay);
  });
}

void SetMixerOption(uint32_t engine, uint32_t value, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { SetOutputMixerSendEnabled(Core(engine).mixer, value); });
}

uint32_t GetMixerOption(uint32_t engine, uint32_t resultOut) {
  return Locked(engine, resultOut, [&] { return GetOutputMixerSendEnabled(Core(engine).mixer); });
}

void SetOutputChannels(uint32_t engine, uint32_t count, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { SetFoldLayoutMode(Engine(engine).postStage, count); });
}

uint32_t GetOutputChannels(uint32_t engine, uint32_t resultOut) {
  return Locked(engine, resultOut, [&] { return GetFoldLayoutMode(Engine(engine).postStage); });
}

uint32_t AttachOutputInsert(uint32_t engine, uint32_t insert, uint32_t resultOut) {
  return Locked(engine, resultOut, [&] { return AttachInsert(Engine(engine).outputStage, insert); });
}

void DetachOutputInsert(uint32_t engine, uint32_t insert, uint32_t resultOut) {
  Locked(engine, resultOut, [&] { DetachInsert(Engine(engine).outputStage, insert); });
}

}  // namespace korvend::soundengine
