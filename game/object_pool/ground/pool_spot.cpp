/*
 * Turns a position, taken from the current parameter set or from the light entry, into a flare
 * source and installs it in one fixed slot. The early exits leave that slot untouched. Past them,
 * the source is built in guest stack memory, because the flare calls take guest addresses.
 */
#include "game/object_pool/ground/pool_spot.h"

#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flares.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_records.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

constexpr int32_t kSpotSlot = 0;

struct SpotScratch {
  be_f32 position[3];
  camera::FlareSource source;
};

}  // namespace

void UpdatePoolSpot() {
  const GuestPtr<ParamSetBody> body = GetCurrentParamSet(GuestPtr<be_u32>());
  const GuestPtr<flow::LtetLightBlock> light = flow::GetLtetEntryPayload(0, GuestPtr<flow::LtetLightBlock>());
  if (!body || body->shade_enabled.get() == 0) return;
  // Mode 0 takes the set's own vector and any other mode the light's position, so a missing light
  // matters only in the second case.
  const bool from_light = body->shade_mode.get() != 0;
  if (from_light && !light) return;
  const be_f32* from = from_light ? light->position : body->shade_vector;
  const float p[3] = {from[0].get(), from[1].get(), from[2].get()};
  const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  // The negated comparison also catches a length that is not a number, which a test for length <=
  // 0 would let through to the division.
  if (!(length > 0.0f)) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("object_pool", spdlog::level::info, "spot position ({}, {}, {}) has no direction; the spot stays",
               p[0], p[1], p[2]);
    }
    return;
  }
  const SpotConstants& k = *kSpotConstants;
  const float inverse = math::kOne->get() / length;
  GuestStackScratch scratch(sizeof(SpotScratch));
  SpotScratch& s = *scratch.as<SpotScratch>();
  // The offset is added to the unit direction before the scaling, so the distance multiplies it
  // too. For p = (0, 3, 4) the length is 5 and the direction (0, 0.6, 0.8); the second component
  // becomes (0.6 + offset[1]) x distance.
  for (int32_t i = 0; i < 3; ++i) s.position[i] = (p[i] * inverse + k.offset[i].get()) * k.distance.get();
  const uint32_t source = GuestPtrTo(&s.source).address();
  camera::InitFlareSource(source);
  // The two levels go in swapped: entry 1 first, then entry 0.
  camera::SetFlareSourcePlacement(source, GuestPtrTo(s.position).address(), 0, 0.0f, 0.0f,
                                  body->shade_levels[1].get(), body->shade_levels[0].get());
  camera::SetFlareSource(kSpotSlot, source);
}

}  // namespace korvend::object_pool
