#pragma once
// The services the top menu starts whose screens come later: the game
// options composite, the results and collection screens and the game
// overlay (the options composite is options_composite.h). Each is a service of the base class over
// its pinned object: started, it ends at once, so the menu comes back.
// Also the sub-menu's test of the saved result record's new items.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

extern GuestGlobal<core::ServiceObject> gGameOptionsComposite;   // 0x825B20F8
extern GuestGlobal<core::ServiceObject> gResultsScreen;          // 0x825B5664
extern GuestGlobal<core::ServiceObject> gCollectionScreen;       // 0x825B57F4
extern GuestGlobal<core::ServiceObject> gGameOverlayService;     // 0x825B536C
void GameOptionsCompositeStart();
void GameOptionsCompositeStop();
uint32_t GameOptionsCompositeIsBusy();
// The results screen without a record, as the menu starts it.
void ResultsScreenStartFromMenu();
void ResultsScreenStop();
uint32_t ResultsScreenIsBusy();
void CollectionScreenStart();
void CollectionScreenStop();
uint32_t CollectionScreenIsBusy();
void GameOverlayStart();
void StopGameOverlay();  // 0x8214A538
uint32_t GameOverlayIsBusy();
// Asks the overlay to end: 0 when it was not running, else 1.
uint32_t GameOverlayRequestStopGlobal();

// For a record with the award mask at +300 and its seen mask at +304: item
// n's bit set and not seen (never for items 9 and 26); for n outside 0..31,
// whether the two masks differ.
uint32_t ResultRecordIsNewItem(uint32_t record, int32_t n);

}  // namespace korvend::ui
