#pragma once
// What game code outside the scene layer reads and steers of it. The
// task-based accessors find task 39 through the scene layer task global and
// answer 0 (or the no-layer time) without it; the record-based ones take the
// work record and answer 0 for a null one. With them the stock handlers and
// the model update parameters' initialiser.

#include "game/scene/model_update_params.h"
#include "game/stage/scene_layer/scene_layer_work.h"

#include <cstdint>

namespace korvend::stage {

// The bit of a figure's word that HideSceneFigureElement clears.
inline constexpr uint32_t kSceneFigureShown = 0x02000000;

// Task-based.
int32_t GetSceneLayerMode();
uint32_t IsSceneLayerFlagSet();
float GetSceneLayerTime();
float GetSceneLayerEndTime();
uint32_t GetSceneLayerWord();
uint8_t GetSceneLayerCueByte();
uint32_t SetSceneLayerOptionFlag(uint32_t on);
// A null matrix copies the matrix-stack top.
uint32_t SetSceneLayerBaseMatrix(uint32_t matrix);
void RequestSceneLayerStop();

// Record-based.
uint32_t GetSceneLayerBuffer(LayerWorkPtr work);
// A new zeroed block of `size` bytes in the buffer word; the block an earlier
// mode left there is freed first. Size 0 leaves the word alone.
uint32_t AttachSceneLayerBuffer(LayerWorkPtr work, uint32_t size);
uint32_t GetSceneLayerEntryWord(LayerWorkPtr work, int32_t i);
void SetSceneElementObjectFlag(LayerWorkPtr work, int32_t i, uint8_t on, uint32_t value);
uint32_t SetSceneElementDisabled(LayerWorkPtr work, int32_t i, uint8_t disable);
void HideSceneFigureElement(LayerWorkPtr work, int32_t i);

void EmptySceneHandler(LayerWorkPtr work);

void InitModelUpdateParams(GuestPtr<scene::ModelUpdateParams> params);

}  // namespace korvend::stage
