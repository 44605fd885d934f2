#pragma once
// The handlers of the game-sequence steps other than the stage load and the
// stage start: each is called once per frame with the game-state record
// while its step is current, keeps its progress in the phase word and
// usually waits for the done count that a task it created raises.

#include "game/flow/game_sequence_task.h"

#include <cstdint>

namespace korvend::flow {

// Phases the handlers use besides enter and leave.
inline constexpr uint32_t kStepPhaseWait = 1;
inline constexpr uint32_t kStepPhaseSettle = 2;
inline constexpr uint32_t kStepPhaseRun = 0x40;
inline constexpr uint32_t kStepPhaseFinish = 0x41;
inline constexpr uint32_t kStepPhaseEndShow = 0x43;

// The steps of the game flow, by what they serve.
enum GameStep : int32_t {
  kStepPlayerSetup = 0,
  kStepRestart = 2,
  kStepRosterSetup = 3,
  kStepSelection = 5,
  kStepStageLoad = 6,
  kStepStageStart = 7,
  kStepPlay = 8,
  kStepObjectiveGate = 9,
  kStepDecision = 10,
  kStepEndShow = 11,
  kStepSceneLayerWait = 13,
  kStepNameEntry = 14,
  kStepVariantDisplay = 15,
  kStepSpwd = 16,
  kStepEndSequence = 17,
};

// A step handler's request: made only when the step differs from the current one.
inline void RequestStepFrom(GameState& gs, int32_t step) {
  if (gs.step != step) gs.requested_step = step;
}

void MselStepHandler(GameStatePtr gs);
void PlayerSetupStepHandler(GameStatePtr gs);
void ObjectiveGateStepHandler(GameStatePtr gs);
void ClearChildrenStepHandler(GameStatePtr gs);
void SceneLayerWaitStepHandler(GameStatePtr gs);
void VariantDisplayStepHandler(GameStatePtr gs);
void SpwdStepHandler(GameStatePtr gs);
void Task49StepHandler(GameStatePtr gs);
void PlayStepHandler(GameStatePtr gs);
void GsctStepHandler(GameStatePtr gs);
void GsgoStepHandler(GameStatePtr gs);
void RestartStepHandler(GameStatePtr gs);
void EndSequenceStepHandler(GameStatePtr gs);

}  // namespace korvend::flow
