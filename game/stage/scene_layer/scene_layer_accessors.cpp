/*
 * Lets other game code read and steer the scene layer without holding its work record. The
 * task-based functions look the record up again on each call and fall back to 0 or
 * *scene::kMirrorFactor when there is nothing to read. The others are handed the record, and those
 * that take an element index rely on SceneElementAt for the range check. A stop request or the
 * fade option is just a flag in the record, which StepSceneLayer acts on when it next runs.
 */
#include "game/stage/scene_layer/scene_layer_accessors.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "platform/crt/memory_functions.h"

#include <algorithm>
#include <cstddef>

namespace korvend::stage {
namespace {

bool Active(LayerWorkPtr work) { return work && (work->flags & kLayerActive) != 0u; }

// The object of element i, null without one.
uint8_t* ObjectAt(LayerWorkPtr work, int32_t i) {
  const SceneElement* element = SceneElementAt(work, i);
  if (element == nullptr || element->object == 0u) return nullptr;
  return vela::GuestMemory::HostAddress(element->object);
}

// Gives a reference into guest memory, so an assignment through it writes the big-endian word in
// place; the offset is in bytes.
be_u32& ObjectWord(uint8_t* object, size_t offset) { return *reinterpret_cast<be_u32*>(object + offset); }

}  // namespace

// Answers 0 as soon as a stop is pending, while IsSceneLayerFlagSet keeps answering 1 until
// StopSceneLayer clears kLayerActive.
int32_t GetSceneLayerMode() {
  const LayerWorkPtr work = FindSceneLayerWork();
  if (!Active(work) || work->state == kLayerStop || (work->flags & kLayerStopRequest) != 0u) return 0;
  return work->mode_id;
}

uint32_t IsSceneLayerFlagSet() {
  const LayerWorkPtr work = FindSceneLayerWork();
  return Active(work) && work->mode_id != 0 ? 1u : 0u;
}

float GetSceneLayerTime() {
  const LayerWorkPtr work = FindSceneLayerWork();
  return Active(work) ? float{work->time} : float{*scene::kMirrorFactor};
}

float GetSceneLayerEndTime() {
  const LayerWorkPtr work = FindSceneLayerWork();
  return Active(work) ? float{work->end_frame} : float{*scene::kMirrorFactor};
}

// Needs only the record, not an active layer, so the word can still be read after a stop.
uint32_t GetSceneLayerWord() {
  const LayerWorkPtr work = FindSceneLayerWork();
  return work ? static_cast<uint32_t>(int32_t{work->view_id}) : 0u;
}

uint8_t GetSceneLayerCueByte() {
  const LayerWorkPtr work = FindSceneLayerWork();
  return work ? work->request_byte : uint8_t{0};
}

// Without this flag StepLetterboxLevel drops the level to its base at once instead of fading it.
// It is also the one flag StopSceneLayer keeps. The result is 0 in both cases.
uint32_t SetSceneLayerOptionFlag(uint32_t on) {
  const LayerWorkPtr work = FindSceneLayerWork();
  if (!work) return 0;
  work->flags = on != 0u ? work->flags | kLayerLevelFade : work->flags & ~kLayerLevelFade;
  return 0;
}

uint32_t SetSceneLayerBaseMatrix(uint32_t matrix) {
  const LayerWorkPtr work = FindSceneLayerWork();
  if (!work) return 0;
  const math::MatrixPtr base(work.address() + offsetof(SceneLayerWork, base_matrix));
  if (matrix != 0u) {
    math::MatrixCopy(base, math::MatrixPtr(matrix));
  } else {
    math::MatrixStore(base);
  }
  return 1;
}

// Accepted only while the scene runs or holds; a request made during loading is dropped, not
// queued. The stop itself happens in the next StepSceneLayer.
void RequestSceneLayerStop() {
  const LayerWorkPtr work = FindSceneLayerWork();
  if (!Active(work) || (work->state != kLayerRunning && work->state != kLayerHolding)) return;
  work->flags = work->flags | kLayerStopRequest;
}

uint32_t GetSceneLayerBuffer(LayerWorkPtr work) { return work ? uint32_t{work->buffer} : 0u; }

uint32_t AttachSceneLayerBuffer(LayerWorkPtr work, uint32_t size) {
  if (!work) return 0;
  if (size == 0u) return work->buffer;
  if (work->buffer != 0u) core::FreeToHeap(core::kGameHeapSlot, work->buffer);
  const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
  // If the allocation gives 0, nothing is cleared and the buffer word becomes 0, so it never keeps
  // the address of the block freed above.
  if (block != 0u) crt::memset(block, 0, size);
  work->buffer = block;
  return block;
}

uint32_t GetSceneLayerEntryWord(LayerWorkPtr work, int32_t i) {
  uint8_t* object = ObjectAt(work, i);
  return object != nullptr ? uint32_t{ObjectWord(object, 12)} : 0u;
}

// Hiding clears only the shown bit and ignores value, so the word at byte 16 keeps what the last
// showing call wrote.
void SetSceneElementObjectFlag(LayerWorkPtr work, int32_t i, uint8_t on, uint32_t value) {
  uint8_t* object = ObjectAt(work, i);
  if (object == nullptr) return;
  be_u32& flags = ObjectWord(object, 0);
  if (on != 0u) {
    flags = flags | kObjectShown;
    ObjectWord(object, 16) = value;
  } else {
    flags = flags & ~kObjectShown;
  }
}

// Returns the element's guest address, or the record's own address when the index is out of range.
uint32_t SetSceneElementDisabled(LayerWorkPtr work, int32_t i, uint8_t disable) {
  SceneElement* element = SceneElementAt(work, i);
  if (element == nullptr) return work.address();
  element->flags = disable != 0u ? element->flags & ~kElementEnabled : element->flags | kElementEnabled;
  return GuestPtrTo(element).address();
}

// Leaves disabled elements and other kinds alone, and checks both links, element to object and
// object to figure, before touching the figure's first word.
void HideSceneFigureElement(LayerWorkPtr work, int32_t i) {
  const SceneElement* element = SceneElementAt(work, i);
  if (element == nullptr || (element->flags & kElementEnabled) == 0u || element->kind != kElementFigure) return;
  if (element->object == 0u) return;
  const FigureElementObject* object = GuestRecord<FigureElementObject>(element->object);
  if (object->figure == 0u) return;
  be_u32& figure = *GuestRecord<be_u32>(object->figure);
  figure = figure & ~kSceneFigureShown;
}

void EmptySceneHandler(LayerWorkPtr) {}

void InitModelUpdateParams(GuestPtr<scene::ModelUpdateParams> params) {
  if (!params) return;
  be_u32* words = reinterpret_cast<be_u32*>(params.get());
  const be_f32 base{*math::kZero};
  // Both views count in 4-byte steps, so an index means the same place in either. The end of each
  // range is exclusive: words 9 to 24 are the 16 matrix words. Words 0 to 8, 37 to 40 and 44 to 48
  // are not written and keep the caller's values.
  be_f32* floats = reinterpret_cast<be_f32*>(words);
  std::fill(words + 9, words + 25, be_u32{0});   // field 10, the matrix
  std::fill(floats + 25, floats + 37, base);     // fields 11 to 13
  std::fill(floats + 41, floats + 44, base);     // field 17, words 2 to 4
  std::fill(floats + 49, floats + 52, base);     // field 19, words 5 to 7
  std::fill(words + 52, words + 68, be_u32{0});  // field 19, words 8 to 23
  std::fill(floats + 68, floats + 71, base);     // field 19, words 24 to 26
}

}  // namespace korvend::stage
