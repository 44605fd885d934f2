/*
 * Keeps one set of answers in memory and serves it through plain getters and setters. A getter
 * returns whatever was last set, or the default from StageEventAnswers, and nothing here derives
 * one answer from another. The state is a single unguarded global shared by all callers.
 */
#include "game/stage_events/stage_event_stand_ins.h"

namespace korvend::stage_events {
namespace {

// The initialisers are also the reset state, since ResetStageEventStandIns assigns a fresh object.
struct StageEventAnswers {
  uint32_t sequence_finished = 0;
  uint32_t transition_word = 0;
  uint32_t event_active = 0;
  uint32_t flag_a = 0;
  float blend = 0.0f;
  // The one answer that starts at 1, so the player has control by default.
  uint32_t mode_bit = 1;
  uint32_t intro_mode = 0;
  uint32_t clock_running = 0;
  uint32_t event_count = 0;
};
StageEventAnswers gAnswers;

// Folds any nonzero word to 1, so setting 0x20 reads back as 1.
uint32_t Bit(uint32_t on) { return on != 0 ? 1u : 0u; }

}  // namespace

uint32_t IsStageEventSequenceFinished() { return gAnswers.sequence_finished; }
uint32_t IsStageEventTransitionRunning() { return gAnswers.transition_word; }
uint32_t IsStageEventActive() { return gAnswers.event_active; }
uint32_t IsStageEventFlagA() { return gAnswers.flag_a; }
float GetStageEventFloat() { return gAnswers.blend; }
uint32_t IsStageEventModeBit() { return gAnswers.mode_bit; }
uint32_t IsStageEventIntroMode() { return gAnswers.intro_mode; }
uint32_t IsStageEventClockRunning() { return gAnswers.clock_running; }
uint32_t GetStageEventCount() { return gAnswers.event_count; }

void SetStageEventSequenceFinished(uint32_t on) { gAnswers.sequence_finished = Bit(on); }
// Kept as the full word, unlike the on/off answers: setting 4 reads back as 4.
void SetStageEventTransitionRunning(uint32_t word) { gAnswers.transition_word = word; }
void SetStageEventActive(uint32_t on) { gAnswers.event_active = Bit(on); }
void SetStageEventFlagA(uint32_t on) { gAnswers.flag_a = Bit(on); }
void SetStageEventFloat(float value) { gAnswers.blend = value; }
void SetStageEventModeBit(uint32_t on) { gAnswers.mode_bit = Bit(on); }
void SetStageEventIntroMode(uint32_t on) { gAnswers.intro_mode = Bit(on); }
void SetStageEventClockRunning(uint32_t on) { gAnswers.clock_running = Bit(on); }
void SetStageEventCount(uint32_t count) { gAnswers.event_count = count; }
void ResetStageEventStandIns() { gAnswers = StageEventAnswers{}; }

}  // namespace korvend::stage_events
