#pragma once
// Task 'GSWT', the presentation of the stage loading screen: fourteen scene
// objects, the player's figure travelling in and swaying, a two-way choice,
// an aura while button 5 is held, and the intro and second music tracks.
// The stage start-up ends it with FinishGswtTask and waits on
// IsGswtTaskAlive.

#include "game/flow/gswt_work.h"

#include <cstdint>

namespace korvend::flow {

// Resources the init requests and the set-up waits on.
inline constexpr uint32_t kGswtAssetSlot = 6;
inline constexpr int32_t kGswtSceneBankSlot = 5;
inline constexpr int32_t kGswtSpritePackages[] = {3, 20, 22, 21};

uint32_t CreateGswtTask();
void GswtInit(GswtWorkPtr work);
// 1 while the loads are pending; in the frame it sets the task up, and
// afterwards, 0.
uint32_t GswtSetup(GswtWorkPtr work);
void GswtTaskUpdate(GswtWorkPtr work);
void GswtExit(GswtWorkPtr work);
void GswtDraw(GswtWorkPtr work);
// Arms the end countdown of the 'GSWT' task, if there is one.
void FinishGswtTask();
uint32_t IsGswtTaskAlive();

// One figure's frame: creation, destruction or animation (figure 0 also
// reads the hold input).
void UpdateGswtFigure(GswtWork& work, int32_t index);

}  // namespace korvend::flow
