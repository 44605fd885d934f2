#pragma once
// The scene's reference points: fixed or animated places of the loaded
// scene, given in the space of the matrix-stack top.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

// Point `index` at the layer's channel time into `position`, and for an
// animated point of six channels its angles into `angles` (when not null).
// 1 when the position was written; 0 for an index outside the table, a null
// position or a kind other than 0 and 1.
uint32_t GetSceneReferencePoint(LayerWorkPtr work, int32_t index, GuestPtr<be_f32> position, GuestPtr<be_f32> angles);

}  // namespace korvend::stage
