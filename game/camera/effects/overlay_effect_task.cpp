/*
 * Shows one timed message at a time by stepping a phase number kept in the task's work area. A
 * start request bit sends the update to phase 10; from there it runs through 11, 20, 30 and 31
 * back to 0, or through 40 to 0 for an effect with music. The update makes the phase changes and
 * plays the sounds, while the draw reads the result and puts text on screen in phase 20 alone. The
 * scene object behind the work's handle is made at init, destroyed before each new one and
 * destroyed at exit.
 */
#include "game/camera/effects/overlay_effect_task.h"

#include "game/audio/sound_calls.h"
#include "game/camera/effects/image_constants_overlay.h"
#include "game/flow/game_state.h"
#include "game/flow/key_table.h"
#include "game/math/image_constants_math.h"
#include "game/render/frame_record_access.h"
#include "game/scene/scene_object.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <set>

namespace korvend::camera {
namespace {

constexpr int32_t kOverlayGroup = 6;
constexpr uint32_t kOverlayModelKey = 0x20004;
constexpr uint32_t kOpenSound = 65663;
constexpr uint32_t kCloseSound = 65664;
constexpr uint32_t kShownSound = 65665;
constexpr uint32_t kMusicMask = 2;
constexpr uint32_t kDrawBlockedMask = 3;
constexpr int32_t kTextFont = 2;
constexpr uint32_t kTextMode = 1;
constexpr int32_t kMaxLineBreaks = 2;

OverlayEffectWork& Work(uint32_t work) { return *GuestRecord<OverlayEffectWork>(work); }

scene::SceneHandlePtr Handle(OverlayEffectWork& w) { return GuestPtrTo(&w.object); }

bool Has(const OverlayEffectWork& w, uint32_t bit) { return (w.flags & bit) != 0; }

// The scan stops at the size of one table entry, so a text without a terminator does not run into
// the next entry. Four line feeds give 2, and address 0 gives 0.
int32_t CountLineBreaks(uint32_t text) {
  if (text == 0) return 0;
  const char* s = GuestRecord<const char>(text);
  int32_t breaks = 0;
  for (size_t i = 0; i < sizeof(OverlayText) && s[i] != '\0'; ++i) breaks += s[i] == '\n' ? 1 : 0;
  return breaks < kMaxLineBreaks ? breaks : kMaxLineBreaks;
}

// The countdown is taken whether or not the mask lets the music play, so a silent message is timed
// too. A stream value below 1 is replaced by a scaled default, because ShowingEnds takes a
// countdown of 0 as already over.
void StartOverlayMusic(OverlayEffectWork& w) {
  if (flow::TestGameMaskWord(kMusicMask) != 0) audio::PlayMusic(w.effect_id);
  w.countdown = audio::QueryStreamPosition(w.effect_id);
  if (w.countdown < 1) w.countdown = tasks::ScaleByFrameFactorToInt(*math::kOne);
}

void MakePresentation(OverlayEffectWork& w, uint32_t node, uint32_t anim_a, uint32_t anim_b, uint32_t sound) {
  const scene::SceneHandlePtr handle = Handle(w);
  scene::CreateSceneObjectFromData(handle, flow::LookupKeyTable(kOverlayModelKey), w.scale);
  scene::SelectSceneObjectNode(handle, node);
  scene::SetSceneObjectAnimation(handle, anim_a, anim_b);
  audio::PlaySound(sound);
}

// A normal start ends by the countdown, a direct one by phase_timer, which also counts the updates
// spent opening. With a duration of 60 the test first passes when the timer reads 61.
bool ShowingEnds(const OverlayEffectWork& w) {
  if (Has(w, kOverlayNormalStart)) return w.countdown <= 0;
  return w.duration > 0 && w.phase_timer > w.duration;
}

void RunPhaseStart(OverlayEffectWork& w) {
  scene::DestroySceneObject(Handle(w));
  w.line_breaks = CountLineBreaks(OverlayEffectText(w));
  if (Has(w, kOverlayHasMusic)) {
    // A direct start plays nothing here and leaves the countdown alone, since its end comes from
    // the duration.
    if (Has(w, kOverlayNormalStart)) StartOverlayMusic(w);
    w.phase = kOverlayMusicOnly;
    return;
  }
  if (Has(w, kOverlayShowModel)) {
    const uint32_t node = w.line_breaks == 0 ? OverlayNodeSingle.address() : OverlayNodeMulti.address();
    MakePresentation(w, node, OverlayOpenAnimA.address(), OverlayOpenAnimB.address(), kOpenSound);
  }
  w.phase = kOverlayOpening;
}

// A normal start gets its countdown only once the opening animation is done, so the opening takes
// no time from the showing. The phase change at the end makes this happen once per start.
void RunPhaseOpening(OverlayEffectWork& w) {
  if (scene::IsSceneObjectAnimationDone(Handle(w)) == 0) return;
  if (Has(w, kOverlayNormalStart)) {
    StartOverlayMusic(w);
    w.countdown = w.countdown + tasks::ScaleByFrameFactorToInt(*math::kCentringFactor);
  }
  if (Has(w, kOverlayPlaySound)) audio::PlaySound(kShownSound);
  w.phase = kOverlayShowing;
}

void RunPhaseClose(OverlayEffectWork& w) {
  scene::DestroySceneObject(Handle(w));
  if (Has(w, kOverlayShowModel)) {
    // The closing model uses the single-line node whatever line_breaks says.
    MakePresentation(w, OverlayNodeSingle.address(), OverlayCloseAnimA.address(), OverlayCloseAnimB.address(),
                     kCloseSound);
  }
  w.phase = kOverlayClosing;
}

// Pen from the model's two text parts, or the fixed pen moved by the floats.
void PlaceText(OverlayEffectWork& w) {
  const scene::SceneHandlePtr handle = Handle(w);
  const uint32_t a = Has(w, kOverlayShowModel) ? scene::FindSceneObjectPart(handle, OverlayTextPartA.address()) : 0;
  const uint32_t b = Has(w, kOverlayShowModel) ? scene::FindSceneObjectPart(handle, OverlayTextPartB.address()) : 0;
  const float centre = *math::kCentringFactor;
  if (a != 0 && b != 0) {
    const be_f32* pa = GuestRecord<be_f32>(a);
    const be_f32* pb = GuestRecord<be_f32>(b);
    const float x = centre * (pa[0] + pb[0]);
    const float m = centre * (pa[1] + pb[1]);
    const float h = text::DrawGetCellHeight();
    // One line is shifted by a fraction of the cell height, several lines by all of it: with m at
    // 100 and h at 20, a text with line breaks gets 80.
    text::DrawSetPenAligned(x, w.line_breaks == 0 ? m - h * centre : m - h);
    text::DrawSetSpacing(*math::kZero, *OverlayTextOffsetY);
    return;
  }
  text::DrawSetPenAligned(*OverlayPenX, *OverlayPenY);
  text::DrawSetSpacing(*math::kZero, *OverlayTextOffsetY);
  if (Has(w, kOverlayFloatsSet)) {
    text::DrawMovePen(w.param_a, w.param_b);
  } else {
    text::DrawMovePen(w.text_move_x, w.text_move_y);
  }
}

}  // namespace

uint32_t CreateOverlayEffectTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kOverlayEffectTaskId, sizeof(OverlayEffectWork), kOverlayGroup);
  if (!task) {
    VELA_LOG("camera", spdlog::level::err, "CreateOverlayEffectTask: no task record for {}", kOverlayEffectTaskId);
    return 0;
  }
  std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(task)), 0, sizeof(OverlayEffectWork));
  tasks::SetTaskHandlers(task, GuestAddressOf<&OverlayEffectInit>(), GuestAddressOf<&OverlayEffectUpdate>(),
                         GuestAddressOf<&OverlayEffectExit>(), GuestAddressOf<&OverlayEffectDraw>());
  if (options != 0) tasks::SetTaskOptions(task, options);
  return 1;
}

void OverlayEffectInit(uint32_t work) {
  OverlayEffectWork& w = Work(work);
  // This clears the record a second time after creation, so a request written to the work before
  // init runs is lost. The clear has to come before the defaults and the object's handle are set.
  std::memset(static_cast<void*>(&w), 0, sizeof(w));
  w.text_variant = render::GetFrameRecordWord() != 0 ? 1u : 0u;
  w.text_move_x = *math::kZero;
  w.text_move_y = *OverlayTextMoveY;
  w.scale = *OverlayModelScale;
  scene::CreateSceneObject(Handle(w));
}

void OverlayEffectUpdate(uint32_t work) {
  OverlayEffectWork& w = Work(work);
  w.text_variant = render::GetFrameRecordWord() != 0 ? 1u : 0u;
  if (w.phase != 0) w.phase_timer = w.phase_timer + 1;
  // The countdown drops before the phase is looked at, so a value set in one update is first
  // reduced in the next: 3 reads 2, 1, then 0, and the showing ends on the third update after it
  // was set.
  if (w.countdown > 0) w.countdown = w.countdown - 1;
  // A request restarts from whatever phase is running; RunPhaseStart then removes the model of the
  // interrupted message.
  if (Has(w, kOverlayStartRequested)) {
    w.flags = w.flags & ~kOverlayStartRequested;
    w.phase = kOverlayStart;
  }
  switch (w.phase) {
    case kOverlayStart:
      RunPhaseStart(w);
      if (w.phase == kOverlayOpening) RunPhaseOpening(w);
      break;
    case kOverlayOpening: RunPhaseOpening(w); break;
    case kOverlayShowing:
      if (ShowingEnds(w)) w.phase = kOverlayClose;
      break;
    case kOverlayClose:
      RunPhaseClose(w);
      if (scene::IsSceneObjectAnimationDone(Handle(w)) != 0) w.phase = kOverlayIdle;
      break;
    case kOverlayClosing:
      if (scene::IsSceneObjectAnimationDone(Handle(w)) != 0) w.phase = kOverlayIdle;
      break;
    case kOverlayMusicOnly:
      if (ShowingEnds(w)) w.phase = kOverlayIdle;
      break;
    default: break;
  }
  scene::AdvanceSceneObjectAnimation(Handle(w));
}

void OverlayEffectDraw(uint32_t work) {
  OverlayEffectWork& w = Work(work);
  if (Has(w, kOverlayShowModel) && settings::OptionByteTenIsFour() != 0) return;
  if (flow::TestGameMaskWord(kDrawBlockedMask) != 0) return;
  // The plate stands only for a running presentation with a text: a
  // cancelled one leaves its model where it stopped, and an unlisted effect
  // has nothing to put on it.
  const uint32_t text = OverlayEffectText(w);
  if (Has(w, kOverlayShowModel) && w.phase != kOverlayIdle && text != 0) scene::DrawSceneObject(Handle(w));
  if (w.phase != kOverlayShowing || text == 0) return;
  text::DrawSelectFont(kTextFont);
  PlaceText(w);
  text::DrawSetMode(kTextMode);
  text::DrawSetLayerOnce(w.scale);
  // The text goes in as an argument and not as the format, so a percent sign in it is not read as
  // a conversion.
  text::DrawTextFormat(OverlayTextFormat.address(), crt::FormatArg::String(text));
  text::DrawSetSpacing(*math::kZero, *OverlayTextOffsetY);
}

void OverlayEffectExit(uint32_t work) { scene::DestroySceneObject(Handle(Work(work))); }

OverlayEffectWork* FindOverlayEffectWork() {
  const uint32_t work = tasks::FindTaskWorkArea(kOverlayEffectTaskId);
  return work != 0 ? GuestRecord<OverlayEffectWork>(work) : nullptr;
}

// The end mark is tested before the comparison, so asking for -1 gives -1 and not the mark's
// position.
int32_t FindOverlayEffectIndex(int32_t id) {
  const auto& ids = *OverlayEffectIds;
  for (size_t i = 0; i < ids.size() && ids[i] != -1; ++i) {
    if (ids[i] == id) return static_cast<int32_t>(i);
  }
  return -1;
}

uint32_t OverlayEffectText(const OverlayEffectWork& w) {
  const int32_t index = w.effect_index;
  if (index < 0 || static_cast<size_t>(index) >= kOverlayEffectCount) {
    // The draw can ask for the text every frame, so this set keeps an unlisted effect from filling
    // the log. It lasts as long as the program, not the task.
    static std::set<int32_t> logged;
    if (logged.insert(w.effect_id).second) {
      VELA_LOG("camera", spdlog::level::warn, "overlay effect 0x{:08X} is not listed: no text",
               static_cast<uint32_t>(int32_t{w.effect_id}));
    }
    return 0;
  }
  const auto& table = w.text_variant != 0 ? OverlayTextsB : OverlayTextsA;
  return table.address() + static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(OverlayText));
}

}  // namespace korvend::camera
