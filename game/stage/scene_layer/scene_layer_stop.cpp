// The stop of a scene and the releases it makes, the layer's reset and the
// pose hand-over of its models.

#include "game/audio/sound_calls.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "game/effects/linked_objects.h"
#include "game/score/slot_bank_operations.h"
#include "game/score/slot_bank_operations.h"
#include "game/roster/roster.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_package_load.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_node_lookups.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/ui/game_memory.h"
#include "game/views/view_table.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr uint32_t kSlotBankStopValues = 0x200;
constexpr uint32_t kNodeIdMask = 0xFFFF;
constexpr int32_t kNoView = 255;

uint32_t FieldAddress(LayerWorkPtr work, size_t offset) { return work.address() + static_cast<uint32_t>(offset); }

// Plays a scene that is stopped early to its final frame: time jumps to the end and the elements
// are dispatched once more, so they take their end state. A scene already at its end is not
// dispatched again.
void FinishElementsAtEnd(LayerWorkPtr work) {
  if (!(work->time < work->end_frame)) return;
  const float end = work->end_frame;
  work->time = end;
  work->flags = work->flags | kLayerFinishedAtEnd;
  work->channel_time = end * float{*kLayerTimeScale};
  work->frame_counter = scene::TruncateToInt32(end);
  DispatchSceneElements(work);
}

void ReleaseEffectRecords(LayerWorkPtr work) {
  for (SceneEffectRecord& record : work->effects) {
    if (record.in_use == 0u) continue;
    if (record.kind == 32 || record.kind == 33) {
      if (record.handles[1] != 0u) effects::MarkInstanceUsed(record.handles[1], 0);
      // In these two kinds the second handle is an instance, not a linked object. Zeroing it here
      // keeps the loop below from detaching it.
      record.handles[1] = 0;
    }
    for (be_u32& handle : record.handles) {
      if (handle == 0u) continue;
      // The detach call receives the address of the handle word, not the handle's value.
      effects::DetachLinkedObject(GuestPtrTo(&handle).address());
      handle = 0;
    }
  }
}

// Passes the final poses of the scene's models to the model entries outside the layer. The list
// holds 8-byte pairs of tag and element index and ends at tag 0; a tag without a model entry is
// skipped.
void HandOverModelPoses(LayerWorkPtr work) {
  if (work->model_tag_list == 0u) return;
  for (uint32_t pair = work->model_tag_list;; pair += 8u) {
    const uint32_t tag = *GuestRecord<be_u32>(pair);
    if (tag == 0u) break;
    const uint32_t key = models::GetModelEntryKeyByTag(tag);
    if (key == 0u) continue;
    models::SetModelPartVisible(key, 0, 1);
    const int32_t index = *GuestRecord<be_i32>(pair + 4u);
    const SceneElement* element = SceneElementAt(work, index);
    if (element == nullptr || element->kind != kElementModel || element->object == 0u) continue;
    const ModelElementObject* object = GuestRecord<ModelElementObject>(element->object);
    // The counter lives in guest memory because the recursive capture takes a guest pointer to it.
    // It starts at 0 for each model, which marks the root node.
    GuestStackScratch pose_index(4);
    *pose_index.as<be_i32>() = 0;
    CaptureSceneModelPose(work, GuestPtr<ModelTreeNode>(object->root), key, GuestPtr<be_i32>(pose_index.address()));
  }
}

void ReleaseFigurePackages(LayerWorkPtr work) {
  for (int32_t i = 0; i < work->element_count; ++i) {
    const SceneElement* element = SceneElementAt(work, i);
    if (element->kind != kElementFigure || (element->flags & kElementPackageRequested) == 0u) continue;
    if (element->object == 0u) continue;
    const FigureElementObject* object = GuestRecord<FigureElementObject>(element->object);
    sprites::ReleaseSpritePackage(figures::GetSpriteRigKindWord(object->rig_index));
  }
}

// The flag decides only whether the sprite packages are released; the table itself is freed either
// way. A sprite_id of -1 marks a record without a package.
void ReleaseSpriteTable(LayerWorkPtr work) {
  if ((work->flags & kLayerHasSpriteTable) != 0u && work->sprite_table != 0u) {
    for (int32_t i = 0; i < work->sprite_count; ++i) {
      const SceneSpriteRecord* record =
          GuestRecord<SceneSpriteRecord>(work->sprite_table + sizeof(SceneSpriteRecord) * static_cast<uint32_t>(i));
      if (record->sprite_id != -1) {
        sprites::ReleaseSpritePackage(static_cast<int32_t>(sprites::GetSpriteIdSlot(record->sprite_id)));
      }
    }
  }
  if (work->sprite_table != 0u) ui::FreeGameMemory(work->sprite_table);
  work->sprite_table = 0;
  work->sprite_count = 0;
}

}  // namespace

// The shared bounds check: with 3 elements, indexes 0 to 2 give a pointer and anything else null,
// as does a record without elements.
SceneElement* SceneElementAt(LayerWorkPtr work, int32_t i) {
  if (!work || i < 0 || i >= work->element_count || work->elements == 0u) return nullptr;
  return GuestRecord<SceneElement>(work->elements + sizeof(SceneElement) * static_cast<uint32_t>(i));
}

// Ends the scene in a fixed order: elements reach their final frame, the end handler runs while
// the buffer and elements still exist, and only then is memory released. A second call returns at
// once because kLayerActive is gone by then.
void StopSceneLayer(LayerWorkPtr work) {
  if (!work || (work->flags & kLayerActive) == 0u || work->mode_entry == 0u) return;
  FinishElementsAtEnd(work);
  if (work->end_handler != 0u && (work->flags & kLayerEndHandlerCalled) == 0u) {
    CallGuest<void>(work->end_handler, work.address());
    // Set so that the end handler runs at most once per stop, even if the flags already carry the
    // mark.
    work->flags = work->flags | kLayerEndHandlerCalled;
  }
  if (work->buffer != 0u) ui::FreeGameMemory(work->buffer);
  work->buffer = 0;
  flow::SetSceneLayerFloat(*math::kZero);
  camera::CancelOverlayEffect();
  ReleaseEffectRecords(work);
  // Poses and figure packages are read from the element objects, so both steps must come before
  // FreeSceneLayerElements.
  HandOverModelPoses(work);
  ReleaseFigurePackages(work);
  FreeSceneLayerElements(work);
  ReleaseSpriteTable(work);
  tasks::SetGameClockRate(*math::kOne);
  if (tasks::ScaleByFrameFactorToInt(*math::kOne) <= work->hold_countdown) audio::QueryStreamsState();
  const SceneModeEntry* entry = GuestRecord<SceneModeEntry>(work->mode_entry);
  if (entry->kind == kModeKindFile) {
    // Only file modes have a load request to cancel. For the others data_file is left as
    // ResolveModeEntry set it.
    data::CancelLoadRequest(FieldAddress(work, offsetof(SceneLayerWork, load_request)), 1);
    work->data_file = 0;
  }
  // Clears kLayerActive and kLayerFadeUp with the rest. Keeping kLayerLevelFade lets
  // StepLetterboxLevel lower the level gradually after the stop.
  work->flags = work->flags & kLayerLevelFade;
  work->start_handler = 0;
  work->frame_handler = 0;
  work->end_handler = 0;
  work->last_mode = work->mode_id;
  work->draw_hook = 0;
  work->event_hook = 0;
  work->companion_byte = 0;
  scene::DestroySceneObject(scene::SceneHandlePtr(FieldAddress(work, offsetof(SceneLayerWork, layer_object))));
  score::SelectSlotBankSlot(0);
  score::SetSlotBankEnabled(0);
  score::SetSlotBankSlotValues(kSlotBankStopValues);
  roster::RosterSetExtraFlags(0);
}

// Puts the record into its starting state. The buffer word is cleared without freeing, so an
// earlier block must already have been released, as StopSceneLayer does.
void ResetSceneLayerState(LayerWorkPtr work) {
  if (!work) return;
  work->flags = work->flags | kLayerChainAtEnd;
  work->frame_counter = 0;
  work->duration = *math::kZero;
  work->channel_time = *math::kZero;
  work->time = *math::kZero;
  work->speed_element = 0;
  work->buffer = 0;
  work->speed_a = *math::kOne;
  work->speed_b = *math::kOne;
  work->speed_c = *math::kOne;
  uint8_t* host = reinterpret_cast<uint8_t*>(work.get());
  // Clears the run of fields from camera_flags up to, but not including, preferred_camera. A field
  // moved into or out of that span changes what is reset.
  std::memset(host + offsetof(SceneLayerWork, camera_flags), 0,
              offsetof(SceneLayerWork, preferred_camera) - offsetof(SceneLayerWork, camera_flags));
  std::memset(static_cast<void*>(work->fade_slots), 0, sizeof(work->fade_slots));
  std::memset(static_cast<void*>(work->timed_records), 0, sizeof(work->timed_records));
  work->use_clamped_pair = 0;
  work->secondary_request = -1;
  math::MatrixCopy(math::MatrixPtr(FieldAddress(work, offsetof(SceneLayerWork, base_matrix))),
                   math::MatrixPtr(math::IdentityMatrix.address()));
}

// Releases what each element owns according to its kind, then the element array itself. The array
// must go last, since the loop reads kind and object from it.
void FreeSceneLayerElements(LayerWorkPtr work) {
  if (work->node_matrices != 0u) ui::FreeGameMemory(work->node_matrices);
  work->node_matrices = 0;
  work->node_matrix_count = 0;
  for (int32_t i = 0; i < work->element_count; ++i) {
    SceneElement* element = SceneElementAt(work, i);
    const uint32_t object = element->object;
    switch (element->kind) {
      case kElementCamera:
        work->camera_count = 0;
        // A view_id of 255 means the scene has no view to disable.
        if (work->view_id != kNoView) views::DisableView(work->view_id);
        break;
      case kElementModel:
        if (object == 0u) break;
        {
          ModelElementObject* model = GuestRecord<ModelElementObject>(object);
          if (model->instance != 0u) scene::DestroyModelInstance(GuestPtr<scene::ModelInstance>(model->instance));
          // The node matrices are reached through the root, so they are freed before it.
          FreeModelNodeBuffers(work, GuestPtr<ModelTreeNode>(model->root));
          if (model->root != 0u) ui::FreeGameMemory(model->root);
          // Drops the lookups tied to this object before its memory is returned, so none of them
          // can outlive it.
          ForgetModelNodeLookups(object);
          ui::FreeGameMemory(object);
        }
        break;
      case kElementFigure:
        if (object == 0u) break;
        {
          const FigureElementObject* figure = GuestRecord<FigureElementObject>(object);
          if (figure->figure != 0u) figures::ReleaseSpriteRig(figure->figure);
          ui::FreeGameMemory(object);
        }
        break;
      case kElementMarker:
        element->object = 0;
        if (object == 0u) break;
        scene::DestroySceneObject(scene::SceneHandlePtr(object + offsetof(MarkerElementObject, handle)));
        ui::FreeGameMemory(object);
        break;
      default:
        break;
    }
  }
  if (work->elements != 0u) ui::FreeGameMemory(work->elements);
  work->elements = 0;
  work->element_count = 0;
}

// Frees the matrices of a node and its descendants, but not the nodes. Clearing the pointer after
// the free makes a repeated call harmless for that node.
void FreeModelNodeBuffers(LayerWorkPtr work, GuestPtr<ModelTreeNode> node) {
  if (!node) return;
  if (node->matrix != 0u) {
    ui::FreeGameMemory(node->matrix);
    node->matrix = 0;
  }
  for (int32_t i = 0; i < node->child_count && node->children != 0u; ++i) {
    FreeModelNodeBuffers(work,
                         GuestPtr<ModelTreeNode>(node->children + sizeof(ModelTreeNode) * static_cast<uint32_t>(i)));
  }
}

namespace {

// Part `part`'s translation and rotation, no scale.
void SetPartPose(uint32_t key, int32_t part, uint32_t translation, uint32_t rotation) {
  models::SetModelNodeTransform(key, static_cast<uint32_t>(part), GuestPtr<be_f32>(translation),
                                GuestPtr<be_f32>(rotation), GuestPtr<be_f32>());
}

// Places the whole root transform in part 0 and sets part 1 to zero, so the root's pose is not
// applied twice.
void HandOverRootPose(LayerWorkPtr work, GuestPtr<ModelTreeNode> node, uint32_t key) {
  GuestStackScratch zero(12);
  for (int k = 0; k < 3; ++k) zero.as<be_f32>()[k] = *math::kZero;
  SetPartPose(key, 1, zero.address(), zero.address());
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  GuestStackScratch matrix(64);
  math::MatrixPush();
  // With the base matrix on top of the stack, the search result includes the scene's placement.
  // The push and pop around it leave the caller's matrix untouched.
  math::MatrixLoad(math::MatrixPtr(FieldAddress(work, offsetof(SceneLayerWork, base_matrix))));
  const uint32_t found = FindModelNodeTransform(node, record->node_id, GuestPtr<be_f32>(matrix.address()));
  math::MatrixPop();
  if (found == 0u) {
    // A node id above 16 bits finds no node: the composed matrix was never
    // written, so part 0 keeps its pose.
    VELA_LOG("stage", spdlog::level::warn, "scene model pose: root node id 0x{:X} does not fit 16 bits",
             uint32_t{record->node_id});
    return;
  }
  const be_f32* m = matrix.as<be_f32>();
  GuestStackScratch pose(24);  // translation, then the Euler angles
  be_f32* translation = pose.as<be_f32>();
  // Elements 3, 7 and 11 are the last column of the first three rows, which holds the translation.
  translation[0] = m[3];
  translation[1] = m[7];
  translation[2] = m[11];
  math::MatrixGetEulerAngles(math::MatrixPtr(matrix.address()), math::Vec3Ptr(pose.address() + 12));
  SetPartPose(key, 0, pose.address(), pose.address() + 12);
}

}  // namespace

// Walks the tree parent first and numbers the nodes through the shared counter. The root fills
// parts 0 and 1, and a node numbered k fills part k + 1. For a root with children A and C, where A
// has a child B, A goes to part 2, B to 3 and C to 4.
void CaptureSceneModelPose(LayerWorkPtr work, GuestPtr<ModelTreeNode> node, uint32_t key, GuestPtr<be_i32> pose_index) {
  if (!node) return;
  const int32_t k = *pose_index;
  if (k == 0) {
    HandOverRootPose(work, node, key);
  } else {
    const uint32_t record = node->record;
    SetPartPose(key, k + 1, record + offsetof(ModelNodeRecord, translation),
                record + offsetof(ModelNodeRecord, rotation));
  }
  *pose_index = k + 1;
  for (int32_t i = 0; i < node->child_count && node->children != 0u; ++i) {
    CaptureSceneModelPose(work,
                          GuestPtr<ModelTreeNode>(node->children + sizeof(ModelTreeNode) * static_cast<uint32_t>(i)),
                          key, pose_index);
  }
}

// Searches depth first, composing each node's transform on the matrix stack, and writes the matrix
// of the first match to out. Returns that node's address, or 0 with out left unwritten.
uint32_t FindModelNodeTransform(GuestPtr<ModelTreeNode> node, uint32_t id, GuestPtr<be_f32> out) {
  if (!node) return 0;
  const ModelNodeRecord* record = GuestRecord<ModelNodeRecord>(node->record);
  const uint32_t record_address = node->record;
  math::MatrixPush();
  math::MatrixTranslateVec(math::Vec3Ptr(record_address + offsetof(ModelNodeRecord, translation)));
  math::MatrixRotateZYXVec(math::Vec3Ptr(record_address + offsetof(ModelNodeRecord, rotation)));
  math::MatrixScaleVec(math::Vec3Ptr(record_address + offsetof(ModelNodeRecord, scale)));
  // A node with its own matrix replaces everything composed so far, its parents' transforms
  // included, and its children build on that matrix.
  if (node->matrix != 0u) math::MatrixLoad(math::MatrixPtr(node->matrix));
  uint32_t found = 0;
  // Only the searched id is cut to 16 bits: a search for 0x10005 looks for 5.
  if (record->node_id == (id & kNodeIdMask)) {
    math::MatrixStore(out);
    found = node.address();
  }
  for (int32_t i = 0; found == 0u && i < node->child_count && node->children != 0u; ++i) {
    found = FindModelNodeTransform(
        GuestPtr<ModelTreeNode>(node->children + sizeof(ModelTreeNode) * static_cast<uint32_t>(i)), id, out);
  }
  // Reached whether or not a match was found, so each level of the recursion undoes its own push.
  math::MatrixPop();
  return found;
}

}  // namespace korvend::stage
