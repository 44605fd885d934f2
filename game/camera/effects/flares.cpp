/*
 * Keeps the static flare table and works out, once per update, where each source falls on the
 * screen and how strongly it shines. A caller fills a source record and hands it to a slot, which
 * raises a request bit; the update trades that bit for the active bit, so the source must be
 * handed over again before every update to stay lit. Active slots then get a screen position, a
 * step towards the centre and an intensity, which the drawing code reads from the same table.
 */
#include "game/camera/effects/flares.h"

#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/image_constants_flares.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/view_projection.h"
#include "game/score/view_settings.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::camera {
namespace {

inline constexpr int32_t kDesignatedView = 8;

template <typename T>
GuestPtr<be_f32> Floats(T& field) {
  return GuestPtr<be_f32>(GuestPtrTo(&field[0]).address());
}

// An angle that is not a number fails the comparison and comes back as the limit too.
float CappedAngle(float angle) {
  const float limit = *FlareMaxAngle;
  return angle < limit ? angle : limit;
}

// The projected point about the screen centre: the projection adds the
// view's centre pair, which the flares take away again.
void ProjectAboutCentre(FlareSlot& s) {
  GuestStackScratch pair(8);
  pair.as<be_f32>()[0] = 0.0f;
  pair.as<be_f32>()[1] = 0.0f;
  // Writes all three components; only x and y are shifted below, and the third stays the eye depth
  // that UpdateFlareSlot tests.
  math::ViewProjectPoint(Floats(s.source.position), Floats(s.screen_pos));
  views::GetViewPair(GuestPtr<be_f32>(pair.address()));
  s.screen_pos[0] = s.screen_pos[0] - pair.as<be_f32>()[0];
  s.screen_pos[1] = s.screen_pos[1] - pair.as<be_f32>()[1];
}

// Compares magnitudes because the coordinates are measured from the centre; a point exactly on the
// margin still counts as inside.
bool WithinScreen(float x, float y) {
  const float centre = *math::kCentringFactor;
  const float margin = *FlareScreenMargin;
  if (std::fabs(x) > score::GetViewWidth() * centre + margin) return false;
  return !(std::fabs(y) > score::GetViewHeight() * centre + margin);
}

}  // namespace

GuestGlobal<FlareTable> gFlareTable{"FlareTable", PinnedAt{kFlareTableAddress}};

// Leaves the enabled word, flags, intensities and tints as they were; InitFlareTable is what
// zeroes the whole table.
void ConstructFlareTable(uint32_t table) {
  FlareTable& t = *GuestRecord<FlareTable>(table);
  const float zero = *math::kZero;
  for (FlareSlot& s : t.slots) {
    for (be_f32& v : s.source.position) v = zero;
    for (be_f32& v : s.source.direction) v = zero;
    for (be_f32& v : s.screen_pos) v = zero;
    for (be_f32& v : s.line_step) v = zero;
    std::memset(static_cast<void*>(s.source.transform_a), 0, sizeof(s.source.transform_a));
    std::memset(static_cast<void*>(s.source.transform_b), 0, sizeof(s.source.transform_b));
  }
}

void ConstructFlareTableGlobal() { ConstructFlareTable(gFlareTable.address()); }

void InitFlareTable() {
  std::memset(static_cast<void*>(gFlareTable.get()), 0, sizeof(FlareTable));
  // Has to follow the memset, which would wipe it. Until this is set, SetFlareSource returns 0 and
  // updates do nothing.
  gFlareTable->enabled = 1;
}

// This zeroes the enabled word as well, so the table stays off until InitFlareTable runs again.
void ClearFlareTable() { std::memset(static_cast<void*>(gFlareTable.get()), 0, sizeof(FlareTable)); }

// Does not write size_factor; SetFlareSourcePlacement supplies it along with the final brightness.
void InitFlareSource(uint32_t source) {
  FlareSource& s = *GuestRecord<FlareSource>(source);
  const float zero = *math::kZero;
  for (be_f32& v : s.position) v = zero;
  for (be_f32& v : s.direction) v = zero;
  s.brightness = *math::kOne;
  s.query_id = -1;
  s.second_id = -1;
  std::memcpy(s.transform_a, math::IdentityMatrix->data(), sizeof(s.transform_a));
  std::memcpy(s.transform_b, math::IdentityMatrix->data(), sizeof(s.transform_b));
  s.tail_factor = *FlareSourceTailDefault;
}

void SetFlareSourcePlacement(uint32_t source, uint32_t position, uint32_t rotation, float, float, float c, float d) {
  FlareSource& s = *GuestRecord<FlareSource>(source);
  views::PushView(kDesignatedView);
  std::memcpy(s.position, GuestRecord<uint8_t>(position), sizeof(s.position));
  const float zero = *math::kZero;
  s.direction[0] = zero;
  s.direction[1] = zero;
  // With a rotation the direction starts as the unit z axis and is turned by the angles below;
  // without one it stays all zero, which stands for no direction.
  s.direction[2] = rotation != 0u ? float{*math::kOne} : zero;
  if (rotation != 0u) {
    // Starting from identity keeps whatever the caller has on the matrix stack out of the
    // rotation.
    math::MatrixPushIdentity();
    math::MatrixRotateZYXVec(math::Vec3Ptr(rotation));
    math::MatrixTransformPoint(Floats(s.direction), Floats(s.direction));
    math::MatrixPop();
  }
  s.brightness = c;
  s.size_factor = d;
  views::PopView();
}

uint32_t SetFlareSource(int32_t index, uint32_t source) {
  FlareTable& t = *gFlareTable;
  if (t.enabled == 0u || index < 0 || index >= kFlareSlotCount) return 0;
  FlareSlot& s = t.slots[index];
  s.index = static_cast<uint32_t>(index);
  s.flags = s.flags | kFlareRequested;
  // The slot holds its own copy, so the caller may reuse the record at once; a second call before
  // the update replaces the first.
  std::memcpy(&s.source, GuestRecord<uint8_t>(source), sizeof(FlareSource));
  return 1;
}

void UpdateFlares() {
  FlareTable& t = *gFlareTable;
  if (t.enabled == 0u) return;
  views::PushView(kDesignatedView);
  for (FlareSlot& s : t.slots) {
    const uint32_t flags = s.flags;
    // Both bits are dropped and the active one is set again only for a request: 0x40000000 becomes
    // 0x80000000, and without a new request the next update makes it 0. Other bits are kept.
    const uint32_t kept = flags & ~(kFlareRequested | kFlareActive);
    s.flags = (flags & kFlareRequested) != 0u ? kept | kFlareActive : kept;
    if ((s.flags & kFlareActive) != 0u) UpdateFlareSlot(GuestPtrTo(&s).address());
  }
  views::PopView();
}

void UpdateFlareSlot(uint32_t slot) {
  FlareSlot& s = *GuestRecord<FlareSlot>(slot);
  // Closes a fixed fraction of the gap to the target on each update, whatever the clock rate.
  s.visibility = s.visibility + (s.target_visibility - s.visibility) * *FlareVisibilityRate;
  if (s.source.query_id == -1) {
    s.visibility = *math::kOne;
    s.target_visibility = *math::kOne;
  }
  ProjectAboutCentre(s);
  const float x = s.screen_pos[0], y = s.screen_pos[1], z = s.screen_pos[2];
  // Zeroed before the early return below, so a source off the screen or without a negative eye
  // depth stays dark.
  s.intensity = *math::kZero;
  s.line_step[0] = -x;
  s.line_step[1] = -y;
  if (!(z < *math::kZero) || !WithinScreen(x, y)) return;

  GuestStackScratch scratch(24);
  be_f32* d = scratch.as<be_f32>();
  const GuestPtr<be_f32> axis(scratch.address() + 12);
  views::GetViewPosition(GuestPtr<be_f32>(scratch.address()));
  // The scratch holds the eye position until this loop overwrites it, component by component, with
  // the vector from the eye to the source.
  for (int a = 0; a < 3; ++a) d[a] = s.source.position[a] - d[a];
  views::GetViewAxis(axis);
  const float one = *math::kOne;
  const float falloff = *FlareAngleFalloff;
  float fade = one - CappedAngle(math::AngleBetweenVectors(axis, GuestPtr<be_f32>(scratch.address()))) * falloff;
  const be_f32* dir = s.source.direction;
  const float length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  if (!(length > *math::kEpsilon)) {
    for (int a = 0; a < 3; ++a) d[a] = d[a] * *ReverseUnit;
    const float b = CappedAngle(math::AngleBetweenVectors(Floats(s.source.direction), GuestPtr<be_f32>(scratch.address())));
    fade = (fade + one - b * falloff) * *math::kCentringFactor;
  }
  s.intensity = s.visibility * (fade * s.source.brightness);
}

}  // namespace korvend::camera
