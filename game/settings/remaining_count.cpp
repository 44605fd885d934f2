/*
 * Takes from and reports a shared count of uses whose starting value comes from option byte 0. The
 * query functions walk through the same cases as ConsumeRemainingCount without touching the count,
 * so a change to the rules of one has to be made in the other too.
 */
#include "game/settings/remaining_count.h"

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/settings/settings_records.h"
#include "game/ui/option_counters.h"

namespace korvend::settings {
namespace {

constexpr int32_t kPlayMode = 7;
constexpr int32_t kPlayStep = 10;
constexpr uint32_t kQueryYes = 2;

}  // namespace

uint32_t ConsumeRemainingCount(uint32_t, uint32_t operation) {
  if (ui::OptionByteZeroEqualsFour()) return 1;
  // The stored count starts one below the configured number: a setting of 3 stores 2, so two uses
  // succeed and the next returns 0.
  if (operation == kRemainingReset) {
    *gRemainingCount = ui::GetOptionByteZeroCount() - 1;
    return 1;
  }
  if (operation != kRemainingUse || gRemainingCount->get() <= 0) return 0;
  *gRemainingCount = gRemainingCount->get() - 1;
  return 1;
}

uint32_t QueryRemainingCount(uint32_t, uint32_t operation) {
  if (ui::OptionByteZeroEqualsFour() || operation == kRemainingReset) return kQueryYes;
  return operation == kRemainingUse && gRemainingCount->get() > 0 ? kQueryYes : 0u;
}

uint32_t IsQueryResultTwo(uint32_t unused, uint32_t operation) {
  return QueryRemainingCount(unused, operation) == kQueryYes ? 1u : 0u;
}

uint32_t TestOptionByteZeroIsFour() { return ui::OptionByteZeroEqualsFour(); }

int32_t GetRemainingCount() {
  if (app_modes::GetAppMode() == kPlayMode && flow::GetGameStep() == kPlayStep) return gRemainingCount->get();
  return ui::GetOptionByteZeroCount();
}

}  // namespace korvend::settings
