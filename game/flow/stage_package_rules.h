#pragma once
// The stage package rules: before a stage loads, the resident sprite packages
// are fitted to the current player's type and variant, one rule per frame.
// A rule either requests a package for matching players or withholds a
// resident one from the others until the stage packages are in.

#include "game/flow/game_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

struct StagePackageRule {
  be_i32 slot;       // sprite package slot, 0..48
  uint8_t load;      // non-zero: request for matching players; 0: withhold from the others
  uint8_t reserved5[3];
  be_i32 type;       // player type to match; negative = any
  be_i32 variant;    // player variant to match; negative = any
};
KORVEND_RECORD_SIZE(StagePackageRule, 16);
KORVEND_FIELD_AT(StagePackageRule, slot, 0);
KORVEND_FIELD_AT(StagePackageRule, load, 4);
KORVEND_FIELD_AT(StagePackageRule, type, 8);
KORVEND_FIELD_AT(StagePackageRule, variant, 12);

inline constexpr int32_t kStagePackageRuleCount = 15;
using StagePackageRules = std::array<StagePackageRule, kStagePackageRuleCount>;

// Applies the rule at the game state's rule index, which must lie in
// 0..14. 1 when it requested a package, else 0.
uint32_t ApplyStagePackageRule(GuestPtr<GameState> gs);

// Gives the withheld packages back once the last rule has run: each is
// released and its option byte set to 1 again.
void ReturnWithheldStagePackages(const GameState& state);

}  // namespace korvend::flow
