#pragma once
// Task 39, the scene layer: its creation and handlers, the mode start, the
// per-update state machine with its run step, and the stop that ends a
// scene and releases what it built.

#include "game/stage/scene_layer/scene_layer_work.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::stage {

// The scene layer task global: task 39's TaskRecord, 0 without the task.
extern GuestGlobal<be_u32> gSceneLayerTask;

// Task 39 in group 6, kept in the scene layer task global, its init run at
// once; options as SetTaskOptions takes them. 1 when made.
uint32_t CreateSceneLayerTask(uint32_t options);
// Task 39's work record, 0 without the task.
LayerWorkPtr FindSceneLayerWork();

void SceneLayerInit(LayerWorkPtr work);
void SceneLayerUpdate(LayerWorkPtr work);
void SceneLayerExit(LayerWorkPtr work);
void SceneLayerDraw(LayerWorkPtr work);

// Starts scene `mode`; mode 0 and a scene running normally are left alone.
void SetSceneLayerMode(int32_t mode);

void StepSceneLayer(LayerWorkPtr work);
// Chains and resolves the mode entry; 1 in state 1.
int32_t PrepareSceneLayerStep(LayerWorkPtr work);
void RunSceneLayer(LayerWorkPtr work);
void StopSceneLayer(LayerWorkPtr work);
void ResetSceneLayerState(LayerWorkPtr work);
void FreeSceneLayerElements(LayerWorkPtr work);
void FreeModelNodeBuffers(LayerWorkPtr work, GuestPtr<ModelTreeNode> node);
// Hands a scene model's final pose to registry model `key`: the root's world
// placement to part 0, the node of pre-order index k >= 1 to part k + 1.
void CaptureSceneModelPose(LayerWorkPtr work, GuestPtr<ModelTreeNode> node, uint32_t key, GuestPtr<be_i32> pose_index);
// The node whose record has node id `id` (low 16 bits), its transform from
// `node` stored to `out`; 0 when none.
uint32_t FindModelNodeTransform(GuestPtr<ModelTreeNode> node, uint32_t id, GuestPtr<be_f32> out);

}  // namespace korvend::stage
