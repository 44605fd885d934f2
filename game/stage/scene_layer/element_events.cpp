// The element timeline and its event types.

#include "game/stage/scene_layer/element_events.h"

#include "game/audio/sound_banks.h"
#include "game/audio/sound_calls.h"
#include "game/core/float_truncation.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/draw/draw_screen.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/math/image_constants_math.h"
#include "game/scene/layer_skip_keys.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_effect_spawn.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr int32_t kElementNoEndEvent = 8;
constexpr int32_t kElementNoTimeline = 9;
// The header is 4 words, the same 16 bytes that EventView skips, so an event of just this length
// has no parameters.
constexpr int32_t kShortestEvent = 4;  // words, the header
constexpr uint32_t kLayerBlocksSound = kLayerFinishedAtEnd | kLayerClockLeftAlone | kLayerSkipToEnd;
// Lacks kLayerFinishedAtEnd, so a layer with only that flag still spawns scene effects while its
// sounds and overlays are held back.
constexpr uint32_t kLayerBlocksEffects = kLayerClockLeftAlone | kLayerSkipToEnd;
constexpr uint32_t kFileSoundEnabled = kLayerFileNamedType24;
constexpr int32_t kTimedRecordPoints = 1;
constexpr int32_t kTimedRecordPairA = 5;
constexpr int32_t kTimedRecordPairB = 6;
// Four header words, then the form word and the two values.
constexpr int32_t kTimedRecordPairLength = 7;

// An event's parameters as the timeline reads them, +16 on.
struct EventView {
  const ElementEvent* header;
  const uint8_t* params;
  int32_t Param(int k) const { return *reinterpret_cast<const be_i32*>(params + 4 * k); }
  float ParamFloat(int k) const { return *reinterpret_cast<const be_f32*>(params + 4 * k); }
  // Counts in 2-byte steps over the same bytes as Param, which are big-endian: a Param(0) of
  // 0x00050002 reads as Half(0) = 5 and Half(1) = 2.
  int16_t Half(int k) const { return *reinterpret_cast<const be_i16*>(params + 2 * k); }
};

// A 1-based frame number less one.
int32_t FrameIndex(int32_t frame) { return static_cast<int32_t>(static_cast<uint32_t>(frame) - 1u); }

// Without a data file all flags read as clear, so motions are taken as plain numbers and sounds
// and overlays stay off.
uint32_t FileFlags(LayerWorkPtr work) {
  return work->data_file != 0u ? uint32_t{*GuestRecord<be_u32>(work->data_file)} : 0u;
}

void StartFigureMotion(LayerWorkPtr work, const SceneElement& element, const EventView& e) {
  if (element.kind != kElementFigure || element.object == 0u) return;
  FigureElementObject* object = GuestRecord<FigureElementObject>(element.object);
  int32_t motion = e.Param(0);
  // With this flag the parameter is a key to look up, without it the animation number itself. The
  // object and the rig both get the result.
  if ((FileFlags(work) & kLayerFileNamedType1) != 0u) motion = figures::LookupRigAnimation(static_cast<uint32_t>(motion));
  // The parameter stretches the motion: 2.0 gives a play speed of 0.5.
  const float rate = *math::kOne / e.ParamFloat(4);
  object->motion[0] = motion;
  object->motion[1] = core::TruncateSaturating<int32_t>(e.ParamFloat(3));
  // The motion fields are integers, so the rate is kept as its bit pattern and must be read back
  // the same way.
  object->motion[2] = std::bit_cast<int32_t>(rate);
  const uint32_t figure = object->figure;
  figures::SetSpriteRigAnimation(figure, motion);
  // Whole frames as the 32-bit differences they are (wrapping, never
  // overflowing), each then made a float.
  const auto late = static_cast<int32_t>(static_cast<uint32_t>(int32_t{work->frame_counter}) -
                                         static_cast<uint32_t>(int32_t{e.header->trigger}));
  // An event that fires late starts further into the motion. With trigger 100, frame counter 103
  // and first frame 11 the start is 3 + 10 = 13.
  figures::SetSpriteRigAnimStart(figure, static_cast<float>(late) + static_cast<float>(FrameIndex(e.Param(1))));
  figures::SetSpriteRigAnimEnd(figure, static_cast<float>(FrameIndex(e.Param(2))));
  figures::SetSpriteRigPlaySpeed(figure, rate);
  figures::SetSpriteRigRootMotion(figure, 0);
}

bool SoundAndOverlayAllowed(LayerWorkPtr work) {
  // Both are needed: none of the blocking layer flags, and a data file that enables sound.
  return (work->flags & kLayerBlocksSound) == 0u && (FileFlags(work) & kFileSoundEnabled) != 0u;
}

void StartOverlay(LayerWorkPtr work, const EventView& e) {
  camera::StartOverlayEffect(audio::ParseMusicCode(static_cast<uint32_t>(e.Param(0))));
  const float top = *kOverlayTopOffset + draw::LinearMapFloat();
  // The range runs from zero to the mapped height plus 8 less 1.
  camera::SetOverlayEffectFloats(*math::kZero, top - *math::kOne);
  camera::SetOverlayShowModel(0);
  camera::SetOverlaySound(0);
  // The hold is only ever raised, so a short overlay cannot cut a longer hold: 30 stays 30 against
  // a value of 20 and becomes 45 against 45.
  if (e.header->value > work->hold_countdown) work->hold_countdown = e.header->value;
}

void SetFigureSelector(const SceneElement& element, const EventView& e) {
  if (element.kind != kElementFigure || element.object == 0u) return;
  const int16_t h = e.Half(1);
  const int16_t a = e.Half(0);
  // Keeps the index inside the three-entry table: -3 gives 0, 1 gives 1 and 9 gives 2.
  const int32_t i = h < 0 ? 0 : (h < 2 ? h : 2);
  const auto selector = static_cast<int8_t>(uint32_t{kSelectorTable->at(static_cast<size_t>(i))} & 0xFFu);
  const auto value = static_cast<int8_t>(scene::LookupLayerEventCode(a) & 0xFFu);
  figures::SetSpriteRigVariant(GuestRecord<FigureElementObject>(element.object)->figure, selector, value);
}

void EndOtherElement(LayerWorkPtr work, int32_t n) {
  // A negative number names no element and is passed over without a warning, unlike a number that
  // SceneElementAt does not find.
  if (n < 0) return;
  SceneElement* other = SceneElementAt(work, n);
  if (other == nullptr) {
    VELA_LOG("stage", spdlog::level::warn, "scene timeline: element {} to end is not one of the scene's {}", n,
             int32_t{work->element_count});
    return;
  }
  // Only the enabled bit goes; the element's object and event cursor stay as they are.
  other->flags = other->flags & ~kElementEnabled;
}

void SwitchObjectFlags(const SceneElement& element, uint32_t code) {
  if (element.kind != kElementModel || element.object == 0u) return;
  be_u32& flags = GuestRecord<ModelElementObject>(element.object)->flags;
  // Objects without this flag ignore every code.
  if ((flags & kModelThroughInstance) == 0u) return;
  // The codes hold their letters lowest byte first: 'A' 0x41, 'C' 0x43, 'O' 0x4F and 'N' 0x4E make
  // 0x4E4F4341. They come in pairs, one setting a flag and the other clearing it, so repeating a
  // code changes nothing.
  switch (code) {
    case 0x4E4F4341u: flags = flags | kModelNoPartList; break;    // 'ACON'
    case 0x464F4341u: flags = flags & ~kModelNoPartList; break;   // 'ACOF'
    case 0x44564341u: flags = flags | kModelKeepsFlag8; break;    // 'ACVD'
    case 0x45564341u: flags = flags & ~kModelKeepsFlag8; break;   // 'ACVE'
    case 0x4D4F4341u: flags = flags | kModelRenderMode1; break;   // 'ACOM'
    case 0x4C4F4341u: flags = flags & ~kModelRenderMode1; break;  // 'ACOL'
    default: break;
  }
}

void StoreTimedRecord(LayerWorkPtr work, const EventView& e) {
  // The form is the upper half of the first parameter word; the values start at the word after it.
  const uint16_t form = static_cast<uint16_t>(e.Half(0));
  const int32_t length = e.header->length;
  // AddTimedSceneRecord takes a guest address, so the record is built in guest stack memory. It
  // copies the record, which lets the scratch go when this function returns.
  GuestStackScratch scratch(sizeof(TimedSceneRecord));
  TimedSceneRecord& record = *scratch.as<TimedSceneRecord>();
  // Each form fills only some of the fields; the others reach the table as zero.
  std::memset(static_cast<void*>(&record), 0, sizeof(record));
  // The extra frame is added by AddTimedSceneRecord and must not be added here too: a value of 30
  // ends up as 31.
  record.duration = static_cast<float>(e.header->value);
  if (form == kTimedRecordPoints) {
    record.kind = 0;
    for (int k = 0; k < 6; ++k) record.words[k] = e.Param(k + 1);
  } else if ((form == kTimedRecordPairA || form == kTimedRecordPairB) && length == kTimedRecordPairLength) {
    record.kind = form == kTimedRecordPairA ? 1 : 2;
    record.value_a = e.Param(1);
    record.value_b = e.Param(2);
  } else {
    return;
  }
  AddTimedSceneRecord(work, GuestPtr<const TimedSceneRecord>(scratch.address()));
}

// Takes the lowest free slot. When all are in use the fade is dropped without a report.
void StartScreenFade(LayerWorkPtr work, const EventView& e) {
  for (int32_t i = 0; i < kScreenFadeSlots; ++i) {
    ScreenFadeSlot* slot = FadeSlotAt(work, i);
    if (slot->in_use != 0) continue;
    slot->in_use = 1;
    slot->mode = e.Param(0);
    slot->progress = *math::kZero;
    slot->duration = static_cast<float>(e.header->value) + *math::kOne;
    return;
  }
}

void StartMarkerCountdown(const SceneElement& element, const EventView& e) {
  if (element.kind != kElementMarker || element.object == 0u) return;
  MarkerElementObject* marker = GuestRecord<MarkerElementObject>(element.object);
  // Only leaves a request and a lifetime in the object. The marker routine runs right after the
  // element's events, so it can see them in the same frame.
  marker->flags = marker->flags | kMarkerStartRequested;
  marker->lifetime = static_cast<float>(e.header->value);
}

// Runs one event's action. Handlers that need a certain element kind or an object check for it
// themselves, so an event on the wrong element does nothing, and an unknown type is passed over.
void FireEvent(LayerWorkPtr work, GuestPtr<SceneElement> element, uint32_t address) {
  const EventView e{GuestRecord<ElementEvent>(address), GuestRecord<uint8_t>(address + sizeof(ElementEvent))};
  SceneElement& el = *element;
  switch (e.header->type) {
    case kEventFigureMotion: StartFigureMotion(work, el, e); break;
    case kEventSound:
      if (SoundAndOverlayAllowed(work)) {
        audio::PlaySoundFixedLevels(audio::FindSoundDataCue(static_cast<uint32_t>(e.Param(0))));
      }
      break;
    case kEventOverlay:
      if (SoundAndOverlayAllowed(work)) StartOverlay(work, e);
      break;
    case kEventFigureSelector: SetFigureSelector(el, e); break;
    case kEventSceneEffect:
      if ((work->flags & kLayerBlocksEffects) == 0u) SpawnSceneEffect(work, element.address(), address);
      break;
    case kEventEndElement:
      // Does not stop the timeline walk: events that are due after this one in the list still fire
      // in the same frame.
      if (el.kind != kElementNoEndEvent) el.flags = el.flags & ~kElementEnabled;
      break;
    case kEventEndOtherElement: EndOtherElement(work, e.Param(0)); break;
    case kEventOverlayWithParam: camera::StartOverlayEffectDirect(e.Param(0), e.Param(1)); break;
    case kEventFollowUpMode: work->next_mode = e.Param(0); break;
    case kEventObjectSwitch: SwitchObjectFlags(el, static_cast<uint32_t>(e.Param(0))); break;
    case kEventTimedRecord: StoreTimedRecord(work, e); break;
    case kEventScreenFade: StartScreenFade(work, e); break;
    case kEventMarkerCountdown: StartMarkerCountdown(el, e); break;
    default: break;  // no action
  }
}

}  // namespace

void RunElementEvents(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  // A cursor of zero marks a timeline that has none or was cut short.
  if (element->kind == kElementNoTimeline || element->events == 0u || element->event_cursor == 0u) return;
  uint32_t cursor = element->event_cursor;
  for (;;) {
    const ElementEvent* e = GuestRecord<ElementEvent>(cursor);
    // The walk stops at the first event not yet due, so the list must be sorted by trigger. With
    // triggers 10, 20, 15 at frame 16 the last one waits until frame 20. The end mark is compared
    // as unsigned and tested first, so it is never taken for a frame number.
    if (static_cast<uint32_t>(e->trigger) == kListEnd || e->trigger > work->frame_counter) break;
    if (e->length < kShortestEvent) {
      // Only image data can hold one (a file is refused): it would never
      // move the cursor, so the timeline ends here.
      VELA_LOG("stage", spdlog::level::err, "scene timeline: event at 0x{:X} is {} words long; the timeline ends",
               cursor, int32_t{e->length});
      // Makes the check at the top return from now on, so the error is logged once and not every
      // frame.
      element->event_cursor = 0;
      return;
    }
    FireEvent(work, element, cursor);
    if (work->event_hook != 0u) CallGuest<void>(work->event_hook, work.address(), element.address(), cursor);
    // The length counts words, header included: an event of 7 words moves the cursor 28 bytes.
    cursor += 4u * static_cast<uint32_t>(e->length);
  }
  // Stored once after the walk, so a cursor written by an event or the hook during it is
  // overwritten. At the end of the list it rests on the end mark, and later frames stop there at
  // once.
  element->event_cursor = cursor;
}

void AddTimedSceneRecord(LayerWorkPtr work, GuestPtr<const TimedSceneRecord> record) {
  for (int32_t i = 0; i < kTimedSceneRecords; ++i) {
    TimedSceneRecord* entry = TimedRecordAt(work, i);
    if (entry->in_use != 0u) continue;
    std::memcpy(static_cast<void*>(entry), record.get(), sizeof(TimedSceneRecord));
    // Must follow the copy, which overwrites the whole entry; a record from StoreTimedRecord
    // carries zero here and would leave the entry free.
    entry->in_use = 1;
    entry->progress = *math::kZero;
    entry->duration = float{entry->duration} + *math::kOne;
    return;
  }
}

}  // namespace korvend::stage
