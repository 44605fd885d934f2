#pragma once
// The game options front end: one service that owns the unlock list and
// the game options screen and shows one at a time. Choosing an item of the
// list opens the options on that item's row; leaving the list marks every
// unlocked item seen and saves when anything changed. Built once before
// main by its row.

#include "game/core/service_object.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/unlock_list_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

enum GameOptionsCompositeState : int32_t {
  kGameOptionsInList = 0,
  kGameOptionsInScreen = 1,
  kGameOptionsSave = 2,
  kGameOptionsAwaitSave = 3,
};

struct GameOptionsComposite {
  core::ServiceObject base;
  be_i32 state;
  uint8_t save_needed;
  uint8_t pad_81[3];
  UnlockListScreen list;
  GameOptionsScreen options;
};
KORVEND_RECORD_SIZE(GameOptionsComposite, 1388);
KORVEND_FIELD_AT(GameOptionsComposite, state, 76);
KORVEND_FIELD_AT(GameOptionsComposite, save_needed, 80);
KORVEND_FIELD_AT(GameOptionsComposite, list, 84);
KORVEND_FIELD_AT(GameOptionsComposite, options, 580);

using GameOptionsCompositePtr = GuestPtr<GameOptionsComposite>;

extern GuestGlobal<GameOptionsComposite> gGameOptionsComposite;  // 0x825B20F8

inline UnlockListPtr CompositeList(GameOptionsCompositePtr c) {
  return UnlockListPtr(c.address() + offsetof(GameOptionsComposite, list));
}
inline GameOptionsScreenPtr CompositeOptions(GameOptionsCompositePtr c) {
  return GameOptionsScreenPtr(c.address() + offsetof(GameOptionsComposite, options));
}

void GameOptionsCompositeConstruct(GameOptionsCompositePtr composite);
void GameOptionsCompositeDestruct(GameOptionsCompositePtr composite);
void GameOptionsCompositeDelete(GameOptionsCompositePtr composite, uint32_t flags);

// Class steps.
uint32_t GameOptionsCompositeOpen(GameOptionsCompositePtr composite);
uint32_t GameOptionsCompositeRun(GameOptionsCompositePtr composite);
uint32_t GameOptionsCompositeFinish(GameOptionsCompositePtr composite);

// The static composite as the top menu starts, polls and stops it.
void GameOptionsCompositeStart();
void GameOptionsCompositeStop();
uint32_t GameOptionsCompositeIsBusy();

// Its row of the initialiser table and the exit stub.
void ConstructGameOptionsComposite();  // 0x824F9EB0
void ExitGameOptionsComposite();       // 0x82500D48

}  // namespace korvend::ui
