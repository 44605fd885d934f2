/*
 * Fits one sprite package slot to the current player per call and notes what was done as a bit in
 * the game state. ApplyStagePackageRule reads the rule index from the state but does not advance
 * it. The withheld bits link it to ReturnWithheldStagePackages, which turns each set bit back into
 * a table slot.
 */
#include "game/flow/stage_package_rules.h"

#include "game/flow/image_constants_sequence.h"
#include "game/player/player_record_queries.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "platform/runtime/logging.h"

namespace korvend::flow {
namespace {

constexpr int32_t kCurrentPlayer = -1;
constexpr uint32_t kOptionWithheld = 0;
constexpr uint32_t kOptionShown = 1;

// The variant is looked at only once the type matched.
bool RuleMatchesPlayer(const StagePackageRule& rule) {
  if (rule.type >= 0 && rule.type != player::PlayerGetType(kCurrentPlayer)) return false;
  return rule.variant < 0 || rule.variant == player::PlayerGetVariant(kCurrentPlayer);
}

// A shift by 32 or more is undefined, so such an index gives no bit; the 15 rules use bits 0 to
// 14.
uint32_t RuleBit(int32_t index) { return index < 32 ? 1u << index : 0u; }

}  // namespace

uint32_t ApplyStagePackageRule(GuestPtr<GameState> gs) {
  GameState& state = *gs;
  const int32_t index = state.rule_index;
  if (index < 0 || index >= kStagePackageRuleCount) {
    VELA_LOG("flow", spdlog::level::err, "ApplyStagePackageRule: rule index {} lies outside 0..{}", index,
             kStagePackageRuleCount - 1);
    return 0;
  }
  const StagePackageRule& rule = (*StagePackageRuleTable)[static_cast<size_t>(index)];
  const bool match = RuleMatchesPlayer(rule);
  if (rule.load != 0) {
    if (!match) return 0;
    sprites::RequestSpritePackage(rule.slot);
    state.requested_package_bits = state.requested_package_bits | RuleBit(index);
    return 1;
  }
  // A withhold rule acts on a mismatch: with type 3 and variant -1, a player of type 2 loses the
  // package and one of type 3 keeps it.
  if (!match) {
    sprites::SetSpritePackageOption(rule.slot, kOptionWithheld);
    state.withheld_package_bits = state.withheld_package_bits | RuleBit(index);
  }
  return 0;
}

void ReturnWithheldStagePackages(const GameState& state) {
  for (int32_t k = 0; k < kStagePackageRuleCount; ++k) {
    if ((state.withheld_package_bits & RuleBit(k)) == 0u) continue;
    const int32_t slot = (*StagePackageRuleTable)[static_cast<size_t>(k)].slot;
    sprites::ReleaseSpritePackage(slot);
    sprites::SetSpritePackageOption(slot, kOptionShown);
  }
}

}  // namespace korvend::flow
