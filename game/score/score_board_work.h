#pragma once
// Task 42, the score board: its work area, one entry per player that links
// to the player's score record, the floating score markers and the partner
// import's words. The records outlive the task (they sit in the player
// records); the entries hold only what the stage's displays need.

#include "game/player/player_records.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

using ScoreRecord = player::PlayerScoreBlock;

inline constexpr uint32_t kScoreBoardTaskId = 42;
inline constexpr int32_t kScoreBoardTaskGroup = 6;
inline constexpr int32_t kCurrentPlayer = -1;
inline constexpr int kScoreBoardPlayers = 2;

// The chain display's objects, in the order the entry keeps them.
enum ChainObject : int { kChainPlate = 0, kChainFlash, kChainResult, kChainHundreds, kChainTens, kChainOnes, kChainObjectCount };
inline constexpr int kLevelLampCount = 6;

struct LevelLamp {
  scene::SceneObjectHandle object;
  be_i32 state;      // LampState
  be_i32 retrigger;  // 1: flash again with the lit lamps
};
KORVEND_RECORD_SIZE(LevelLamp, 12);

// Level request selectors.
enum LevelRequest : int32_t { kLevelRequestNone = 0, kLevelRaise = 1, kLevelLower = 2, kLevelReset = 3 };

struct ScoreBoardEntry {
  be_i32 player_number;
  GuestPtr<ScoreRecord> record;  // the player's score block
  scene::SceneObjectHandle chain_objects[kChainObjectCount];
  be_i32 chain_state;        // ChainDisplayState
  be_u32 shown_chain_count;  // 0 while the display is idle
  LevelLamp lamps[kLevelLampCount];
  be_i32 level_shown;           // game level - 1
  be_i32 previous_level_shown;  // the field above one frame earlier
  be_i32 lamp_lit;              // a lamp finished lighting
  be_i32 request_selector;      // LevelRequest
  be_i32 request_amount;
  uint8_t pad_132[288];
};
KORVEND_RECORD_SIZE(ScoreBoardEntry, 420);
KORVEND_FIELD_AT(ScoreBoardEntry, record, 4);
KORVEND_FIELD_AT(ScoreBoardEntry, chain_objects, 8);
KORVEND_FIELD_AT(ScoreBoardEntry, chain_state, 32);
KORVEND_FIELD_AT(ScoreBoardEntry, shown_chain_count, 36);
KORVEND_FIELD_AT(ScoreBoardEntry, lamps, 40);
KORVEND_FIELD_AT(ScoreBoardEntry, level_shown, 112);
KORVEND_FIELD_AT(ScoreBoardEntry, request_selector, 124);
KORVEND_FIELD_AT(ScoreBoardEntry, request_amount, 128);

struct ScoreMarker {
  scene::SceneObjectHandle object;  // made by the first update
  be_i32 in_use;
  be_f32 position[3];
  uint8_t style;  // non-zero: the marker drifts with the style's point
  uint8_t pad_21[3];
  be_i32 player;  // 0 or 1
};
KORVEND_RECORD_SIZE(ScoreMarker, 28);

inline constexpr int kScoreMarkerCount = 40;
inline constexpr int kPartnerImportWords = 6;

struct ScoreBoardWork {
  ScoreBoardEntry entries[kScoreBoardPlayers];
  GuestPtr<ScoreBoardEntry> current;  // the entry of the player current at the start
  ScoreMarker markers[kScoreMarkerCount];
  be_u32 partner_import[kPartnerImportWords];
};
KORVEND_RECORD_SIZE(ScoreBoardWork, 1988);
KORVEND_FIELD_AT(ScoreBoardWork, current, 840);
KORVEND_FIELD_AT(ScoreBoardWork, markers, 844);
KORVEND_FIELD_AT(ScoreBoardWork, partner_import, 1964);

using ScoreBoardWorkPtr = GuestPtr<ScoreBoardWork>;
using ScoreBoardEntryPtr = GuestPtr<ScoreBoardEntry>;

}  // namespace korvend::score
