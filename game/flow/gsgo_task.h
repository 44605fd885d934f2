#pragma once
// Task 'GSGO', the end-of-game display: it starts a music stream and a cue,
// plays one display object and, once the object's animation has ended,
// reports step 11 as done in every update until the step handler kills it.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kGsgoTag = 0x4F475347;  // 'GSGO', first character in the low byte
inline constexpr int32_t kGsgoGroup = 6;
inline constexpr int32_t kGsgoReportedStep = 11;

enum GsgoState : uint32_t { kGsgoStart = 0, kGsgoPlaying = 1, kGsgoDone = 2 };

// The two presentations, chosen by game flag 30.
struct GsgoShow {
  int32_t stream;
  uint32_t cue;
  uint32_t model;
};
inline constexpr GsgoShow kGsgoShow{13, 0x100B6, 0x2000D};
inline constexpr GsgoShow kGsgoFlag30Show{14, 0x1010F, 0x2000B};

struct GsgoWork {
  be_u32 state;  // GsgoState
  scene::SceneObjectHandle object;
  be_i32 frame_count;
};
KORVEND_RECORD_SIZE(GsgoWork, 12);
KORVEND_FIELD_AT(GsgoWork, state, 0);
KORVEND_FIELD_AT(GsgoWork, object, 4);
KORVEND_FIELD_AT(GsgoWork, frame_count, 8);

using GsgoWorkPtr = GuestPtr<GsgoWork>;

uint32_t CreateGsgoTask();
void KillGsgoTask();

void GsgoTaskInit(GsgoWorkPtr work);
void GsgoTaskUpdate(GsgoWorkPtr work);
void GsgoTaskExit(GsgoWorkPtr work);
void GsgoTaskDraw(GsgoWorkPtr work);

}  // namespace korvend::flow
