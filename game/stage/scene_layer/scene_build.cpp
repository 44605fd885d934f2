// The build of a scene: the layer's working state from the converted data
// file and the mode entry.

#include "game/stage/scene_layer/scene_build.h"

#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/key_table.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "game/score/slot_bank_operations.h"
#include "game/roster/roster.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/scene_layer_mode_table.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_package_load.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_camera.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "game/tasks/key_curve.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstddef>

namespace korvend::stage {
namespace {

constexpr uint32_t kSlotBankBuildValues = 0x400;
// Two bits, 0x1 and 0x4; either one is enough, since the test is for any overlap.
constexpr uint16_t kOptionAnimate = 0x5;
constexpr uint16_t kOptionFlag8 = 0x8;

template <typename T>
GuestPtr<T> FieldPtr(LayerWorkPtr work, size_t offset) {
  return GuestPtr<T>(work.address() + static_cast<uint32_t>(offset));
}

const SceneModeEntry* Entry(uint32_t address) { return address != 0u ? GuestRecord<SceneModeEntry>(address) : nullptr; }

// Starts from the flags already set and changes just the bits named here. Bits 8 to 11 of the
// options become the roster flags: options 0x0305 gives roster flags 3, and its low 0x5 turns on
// kLayerAnimateObject.
void SetBuildFlags(LayerWorkPtr work, uint16_t options) {
  uint32_t flags = (work->flags & ~kLayerAnimateObject) | kLayerFadeUp;
  if ((options & kOptionAnimate) != 0u) flags |= kLayerAnimateObject | kLayerFadeUp;
  if ((options & kOptionFlag8) != 0u) flags |= kLayerOption8;
  work->flags = flags;
  work->roster_flags = 0;
  work->companion_byte = 0;
  const uint32_t roster = (options >> 8) & 0xFu;
  if (roster != 0u) work->roster_flags = static_cast<int32_t>(roster);
}

// Looks the handlers up by mode_id, so the id must be set before the build. The start handler is
// called later in the same build, which needs this to have run.
void FillHandlers(LayerWorkPtr work) {
  const int32_t mode = work->mode_id;
  work->start_handler = scene::GetSceneLayerModeHandler(mode, scene::kModeStartSlot);
  work->frame_handler = scene::GetSceneLayerModeHandler(mode, scene::kModeUpdateSlot);
  work->end_handler = scene::GetSceneLayerModeHandler(mode, scene::kModeExitSlot);
  work->draw_hook = scene::GetSceneLayerModeHandler(mode, scene::kModeDrawSlot);
  work->event_hook = scene::GetSceneLayerModeHandler(mode, scene::kModeEventSlot);
}

// Zeroes the bytes from path_channels up to, but not including, speed_element. The range follows
// the member order of SceneLayerWork, so a field moved or added between the two is cleared as
// well.
void ClearPath(LayerWorkPtr work) {
  uint8_t* host = reinterpret_cast<uint8_t*>(work.get());
  std::memset(host + offsetof(SceneLayerWork, path_channels), 0,
              offsetof(SceneLayerWork, speed_element) - offsetof(SceneLayerWork, path_channels));
}

// Reads through data_file without a test, so callers must have found it non-zero first.
const TableBlock* Tables(LayerWorkPtr work) {
  return GuestRecord<TableBlock>(GuestRecord<LayerFileHeader>(work->data_file)->tables);
}

// Resolves each sprite name of the data file to an id once and keeps it beside the address of its
// entry. The table pointer and count are set together after the allocation succeeds, so a failure
// here does not publish a count without a table.
void BuildSpriteTable(LayerWorkPtr work) {
  const TableBlock* tables = Tables(work);
  const int32_t n = tables->sprite_count;
  if ((work->flags & kLayerHasSpriteTable) == 0u || n <= 0) return;
  const uint32_t table = ui::AllocGameMemory(static_cast<int32_t>(sizeof(SceneSpriteRecord)) * n, 0);
  if (table == 0u) return;
  work->sprite_table = table;
  work->sprite_count = n;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t entry = tables->sprites + static_cast<uint32_t>(sizeof(SpriteEntry)) * static_cast<uint32_t>(i);
    SceneSpriteRecord* record =
        GuestRecord<SceneSpriteRecord>(table + sizeof(SceneSpriteRecord) * static_cast<uint32_t>(i));
    // An id of -1 stays in the table, keeping record i matched to entry i; RequestPackages skips
    // it.
    record->sprite_id = sprites::LookupSpriteByName(GuestRecord<SpriteEntry>(entry)->name);
    record->entry = entry;
  }
}

// Needs the elements and the sprite table already built, since it takes rig indices from one and
// sprite ids from the other. Sprites that share a slot request the same package again, as nothing
// here filters repeats.
void RequestPackages(LayerWorkPtr work) {
  for (int32_t i = 0; i < work->element_count; ++i) {
    SceneElement* element = SceneElementAt(work, i);
    // A figure without data, or whose object could not be allocated, has object 0 and asks for
    // nothing. A figure that starts disabled still has its object and rig index, so its package is
    // requested too.
    if (element->kind != kElementFigure || element->object == 0u) continue;
    const FigureElementObject* object = GuestRecord<FigureElementObject>(element->object);
    sprites::LoadSpritePackage(figures::GetSpriteRigKindWord(object->rig_index));
    element->flags = element->flags | kElementPackageRequested;
  }
  if ((work->flags & kLayerHasSpriteTable) == 0u || work->sprite_count == 0) return;
  for (int32_t i = 0; i < work->sprite_count; ++i) {
    const SceneSpriteRecord* record =
        GuestRecord<SceneSpriteRecord>(work->sprite_table + sizeof(SceneSpriteRecord) * static_cast<uint32_t>(i));
    if (record->sprite_id != -1) {
      sprites::LoadSpritePackage(static_cast<int32_t>(sprites::GetSpriteIdSlot(record->sprite_id)));
    }
  }
}

void MarkTaggedModels(LayerWorkPtr work) {
  if (work->model_tag_list == 0u) return;
  // Entries are 8 bytes apart with the tag in the first word, and a zero tag ends the list. The
  // second word is not read here.
  for (uint32_t pair = work->model_tag_list;; pair += 8u) {
    const uint32_t tag = *GuestRecord<be_u32>(pair);
    if (tag == 0u) break;
    const uint32_t key = models::GetModelEntryKeyByTag(tag);
    // A tag with no model entry is passed over and the walk goes on.
    if (key != 0u) models::SetModelPartVisible(key, 0, 0);
  }
}

// Words 1 to 3 are the translation and word 4 the turn about Y; word 0 is not used here. The
// matrix is composed on a pushed identity and popped after storing, so the caller's stack top has
// no part in it and is left as it was. Without an alias record base_matrix is not written.
void ApplyAlias(LayerWorkPtr work) {
  if (work->alias_record == 0u) return;
  const be_f32* words = GuestRecord<be_f32>(work->alias_record);
  math::MatrixPushIdentity();
  math::MatrixTranslate(words[1], words[2], words[3]);
  math::MatrixRotateY(words[4]);
  math::MatrixStore(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, base_matrix)));
  math::MatrixPop();
}

void CreateLayerObject(LayerWorkPtr work) {
  // The handle is a field inside the layer work, so it shares that memory's lifetime. The node and
  // loop settings act on the created object and must follow its creation.
  const scene::SceneHandlePtr handle(work.address() + offsetof(SceneLayerWork, layer_object));
  scene::CreateSceneObjectFromData(handle, flow::LookupKeyTable(*kLayerObjectKey), *flow::kPromptItemLayer);
  scene::SelectSceneObjectNode(handle, scene::kLayerObjectNode.address());
  scene::SetSceneObjectLoop(handle, 1);
}

// The mode entry's extra entries, up to the first whose kind word is -1.
int32_t CountExtraEntries(uint32_t extra) {
  // There is no upper bound on the count, so the list must carry its end entry; a list that starts
  // with it counts as 0.
  int32_t m = 0;
  if (extra == 0u) return 0;
  while (*GuestRecord<be_u32>(extra + sizeof(ElementEntry) * static_cast<uint32_t>(m)) != kListEnd) ++m;
  return m;
}

void BuildMarkerElement(SceneElement* element) {
  const uint32_t object = ui::AllocGameMemory(static_cast<int32_t>(sizeof(MarkerElementObject)), 0);
  // The element stays in the scene with object 0, so code that uses a marker has to test for that.
  if (object == 0u) return;
  // Zeroed before any field is set, because the handle is then created in place inside this block
  // and a later clear would wipe it.
  crt::memset(object, 0, sizeof(MarkerElementObject));
  element->object = object;
  MarkerElementObject* marker = GuestRecord<MarkerElementObject>(object);
  marker->model_key = kMarkerModelKey;
  scene::CreateSceneObject(scene::SceneHandlePtr(object + offsetof(MarkerElementObject, handle)));
  marker->lifetime = *math::kZero;
}

// Sets the fields common to the kinds first, then branches on the kind. The order matters:
// BuildFigureElement reads kind_data from the element, and it may also change the flags set here.
void BuildElement(LayerWorkPtr work, int32_t i, uint32_t source) {
  SceneElement* element = SceneElementAt(work, i);
  const ElementEntry* entry = GuestRecord<ElementEntry>(source);
  element->flags = kElementEnabled;
  element->index = i;
  element->kind = static_cast<int32_t>(uint32_t{entry->kind});
  element->object = 0;
  element->source = source;
  element->kind_data = entry->data;
  element->events = entry->events;
  // The cursor starts at the first event, while events keeps the head of the list.
  element->event_cursor = entry->events;
  const GuestPtr<SceneElement> ptr = GuestPtrTo(element);
  switch (element->kind) {
    case kElementCamera:
      // Cameras past the last slot are left out of the array, though their elements still exist.
      if (work->camera_count < kLayerCameraSlots) {
        work->cameras[work->camera_count] = entry->data;
        work->camera_count = work->camera_count + 1;
      }
      break;
    case kElementModel:
      if (entry->data != 0u) BuildModelElement(work, ptr);
      break;
    case kElementFigure:
      if (entry->data != 0u) BuildFigureElement(ptr);
      // Added with an OR after the builder has run, so a figure that cleared kElementEnabled stays
      // disabled; a plain assignment would switch it back on.
      element->flags = element->flags | kElementRunsHalted;
      break;
    case kElementSpeed:
      // One address is kept, so with several such elements the last one built wins; the camera
      // switch below works the same way.
      work->speed_element = ptr.address();
      break;
    case kElementTracks:
      element->flags = kElementEnabled | kElementRunsHalted;
      break;
    case kElementCameraSwitch:
      work->camera_switch = entry->data;
      break;
    case kElementMarker:
      BuildMarkerElement(element);
      break;
    default:
      break;
  }
}

}  // namespace

// Runs in a fixed order: flags and handlers, reset of the old state, elements, sprite table and
// packages, then the mode's start handler, and last the timing, base matrix and layer object. The
// state is running from the outset and drops to stop if there is no data file.
void BuildSceneLayer(LayerWorkPtr work) {
  work->state = kLayerRunning;
  const SceneModeEntry* requested = Entry(work->requested_entry);
  SetBuildFlags(work, requested != nullptr ? uint16_t{requested->options} : uint16_t{0});
  FillHandlers(work);
  work->special_model_count = 0;
  ResetSceneLayerState(work);
  ClearPath(work);
  if (work->data_file == 0u) {
    // Nothing to build from: stop at the next update.
    VELA_LOG("stage", spdlog::level::err, "scene layer mode {}: no scene data to build", int32_t{work->mode_id});
    work->state = kLayerStop;
    return;
  }
  // Must follow ClearPath, whose range begins with this very field.
  work->path_channels = Tables(work)->path_channels;
  BuildSceneElements(work);
  BuildSpriteTable(work);
  RequestPackages(work);
  MarkTaggedModels(work);
  // Called once the elements and sprite table have been built, so the handler can work on them.
  // The next mode and timing values are written after it returns and replace whatever it stored in
  // those fields.
  if (work->start_handler != 0u) CallGuest<void>(work->start_handler, work.address());
  work->next_mode = requested != nullptr ? int32_t{requested->follow_up} : 0;
  const LayerFileHeader* header = GuestRecord<LayerFileHeader>(work->data_file);
  const float length = static_cast<float>(int32_t{header->length});
  // Length is in frames: 300 frames at a rate of 30 give a duration of 10 and an end frame of 300.
  work->duration = length / float{header->frame_rate};
  work->end_frame = length;
  work->frame_step = *math::kOne;
  work->step = *math::kOne;
  work->rate = *math::kOne;
  ApplyAlias(work);
  CreateLayerObject(work);
  score::SetSlotBankSlotValues(kSlotBankBuildValues);
  // The call with 0 is made for scenes with no roster flags as well. The field is read again here,
  // after the start handler has had its turn.
  roster::RosterSetExtraFlags(0);
  if (work->roster_flags != 0) roster::RosterSetExtraFlags(static_cast<uint32_t>(int32_t{work->roster_flags}));
}

void BuildSceneElements(LayerWorkPtr work) {
  if (work->data_file == 0u) return;
  const LayerFileHeader* header = GuestRecord<LayerFileHeader>(work->data_file);
  // A negative count in the file is treated as no elements, so it cannot eat into the extra
  // entries added below.
  const int32_t n = std::max<int32_t>(header->element_count, 0);
  // The extra elements come from mode_entry, whereas the options and follow-up mode come from
  // requested_entry.
  const SceneModeEntry* entry = Entry(work->mode_entry);
  const uint32_t extra = entry != nullptr ? uint32_t{entry->extra_elements} : 0u;
  const int32_t m = CountExtraEntries(extra);
  const int32_t total = n + m;
  // Cleared before the early returns, so an empty scene or a failed allocation leaves a count of 0
  // rather than an old one.
  work->element_count = 0;
  if (total == 0) return;
  const uint32_t elements = ui::AllocGameMemory(static_cast<int32_t>(sizeof(SceneElement)) * total, 0);
  if (elements == 0u) {
    VELA_LOG("stage", spdlog::level::err, "scene layer: no memory for {} elements; the scene has none", total);
    return;
  }
  // BuildElement fills in just part of each element; the rest relies on starting at zero.
  crt::memset(elements, 0, sizeof(SceneElement) * static_cast<uint32_t>(total));
  work->elements = elements;
  work->element_count = total;
  for (int32_t i = 0; i < total; ++i) {
    // The file's entries come first, then the extra ones: with n = 5 and m = 2, element 5 takes
    // extra entry 0 and element 6 extra entry 1.
    const uint32_t source = i < n ? header->elements + sizeof(ElementEntry) * static_cast<uint32_t>(i)
                                  : extra + sizeof(ElementEntry) * static_cast<uint32_t>(i - n);
    BuildElement(work, i, source);
  }
  // Has to wait for the loop, which gathers the cameras and the camera switch wherever they stand
  // in the list.
  SetupLayerCamera(work);
  // The count is read after the elements are built, and the block is zeroed so that slots not yet
  // stored hold zeros rather than leftover memory.
  if (work->node_matrix_count > 0) {
    const uint32_t bytes = 64u * static_cast<uint32_t>(int32_t{work->node_matrix_count});
    const uint32_t matrices = ui::AllocGameMemory(static_cast<int32_t>(bytes), 0);
    if (matrices == 0u) {
      VELA_LOG("stage", spdlog::level::err, "scene layer: no memory for {} node matrices",
               int32_t{work->node_matrix_count});
      // With a count of 0, StoreNodeMatrix turns down every slot, so animation goes on without
      // writing through a missing block.
      work->node_matrix_count = 0;
      return;
    }
    crt::memset(matrices, 0, bytes);
    work->node_matrices = matrices;
  }
}

void BuildFigureElement(GuestPtr<SceneElement> element) {
  const uint32_t object = ui::AllocGameMemory(static_cast<int32_t>(sizeof(FigureElementObject)), 0);
  if (object == 0u) return;
  crt::memset(object, 0, sizeof(FigureElementObject));
  element->object = object;
  FigureElementObject* figure = GuestRecord<FigureElementObject>(object);
  const FigureChainHeader* header = GuestRecord<FigureChainHeader>(element->kind_data);
  const int32_t rig = figures::FindSpriteRigKind(header->figure_name);
  // An unknown figure name falls back to rig 0, which keeps the index usable for the package
  // request.
  figure->rig_index = rig == -1 ? 0 : rig;
  figure->chain = element->kind_data;
  figure->motion[3] = -1;
  // Such a figure keeps its object, rig index and chain, but its flags stay 0 and no sprite rig is
  // allocated for it.
  if ((header->flags & kFigureStartsDisabled) != 0u) {
    element->flags = element->flags & ~kElementEnabled;
    return;
  }
  figure->flags = 1;
  const uint32_t handle = figures::AllocSpriteRig();
  figure->figure = handle;
  // When no rig can be had, the object remains with figure 0 and flags 1.
  if (handle == 0u) return;
  figures::SetSpriteRigKind(handle, static_cast<int8_t>(static_cast<uint8_t>(figure->rig_index)));
  figures::SetSpriteRigCulling(handle, 0);
  figures::SetSpriteRigSpriteSet(handle, 1);
  figures::SetSpriteRigRequestMode(handle, 1);
}

// Chooses the starting camera and primes the view state from view 0. It must run after the element
// loop, and does nothing for a scene without cameras.
void SetupLayerCamera(LayerWorkPtr work) {
  if (work->camera_count <= 0) return;
  if (work->camera_switch == 0u) {
    // Without a switch the choice falls through in order: the preferred id if there is one, then
    // camera id 1, then the first camera recorded.
    if (work->preferred_camera != 0) work->current_camera = FindLayerCamera(work, work->preferred_camera);
    if (work->current_camera == 0u) work->current_camera = FindLayerCamera(work, 1);
    if (work->current_camera == 0u) work->current_camera = work->cameras[0];
  } else {
    SelectCameraFromSwitch(work);
  }
  if (work->current_camera == 0u) return;
  const size_t state = offsetof(SceneLayerWork, camera_state);
  // View 0 is pushed just to read its values. Its clip range is split over the two pairs, near
  // into pair A and far into pair B; the other two distances are filled in below.
  views::PushView(0);
  views::GetViewClipRange(FieldPtr<be_f32>(work, state + offsetof(LayerCameraState, near_a)),
                          FieldPtr<be_f32>(work, state + offsetof(LayerCameraState, far_b)));
  views::GetViewClampedPair(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, clamped_pair)));
  views::PopView();
  work->secondary_camera = -1;
  work->camera_state.near_b = *kViewStartParam;
  // Nothing else sets the far distance of pair A, which the layer view takes
  // while no screen effect is requested: left at 0 it would put the far plane
  // in front of the near one and cull everything the layer's view shows, so
  // it takes view 0's far distance as pair B does.
  work->camera_state.far_a = work->camera_state.far_b;
  // Run before the copies below, so the previous eye, target and roll start equal to the current
  // ones and the first comparison shows no movement.
  UpdateLayerCamera(work);
  for (int k = 0; k < 3; ++k) {
    work->previous_eye[k] = work->camera_state.eye[k];
    work->previous_target[k] = work->camera_state.target[k];
  }
  work->previous_roll = work->camera_state.roll;
  work->camera_flags = work->camera_flags | kCameraForcedCut;
}

// Evaluates the switch curve at the layer's channel time and drops the fraction to get a camera
// id, so a value of 2.9 selects camera 2. The lookup result is stored as it comes, without the
// fallbacks SetupLayerCamera uses when there is no switch.
void SelectCameraFromSwitch(LayerWorkPtr work) {
  if (work->camera_switch == 0u) return;
  const float value = tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(work->camera_switch), work->channel_time);
  const int32_t id = scene::TruncateToInt32(value);
  work->current_camera = FindLayerCamera(work, id);
}

}  // namespace korvend::stage
