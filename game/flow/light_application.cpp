/*
 * Turns a light-set word into renderer state by unpacking its three entry indices, reading each
 * entry's current block from the light pool and writing GL lights and program parameters. The main
 * light goes first and borrows guest stack space for the vectors it computes; the two point lights
 * follow, each with its own slot n. Both point slots are written on every call, even for lights
 * that are off, so that no point light of the previous set stays lit.
 */
#include "game/flow/light_application.h"

#include "game/flow/image_constants_game_state.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_program_parameters.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cmath>

namespace korvend::flow {
namespace {

using render::glLightfv;
using render::glProgramEnvParameter4fARB;
using render::glProgramEnvParameter4fvARB;
using render::kGlFragmentProgramArb;
using render::kGlVertexProgramArb;

constexpr uint32_t kMainDirectionVertexParameter = 1;
constexpr uint32_t kMainDirectionFragmentParameter = 2;
constexpr uint32_t kHemisphereParameter = 4;
constexpr uint32_t kAmbientParameter = 5;
constexpr uint32_t kPointPositionParameter = 6;
constexpr uint32_t kPointFalloffParameter = 8;
constexpr uint32_t kGlLight1 = render::kGlLight0 + 1;

// The setters take guest addresses, so the floats must lie in guest memory, such as a pool block
// or the guest stack scratch, and not in a host local.
GuestPtr<const be_f32> Floats(const be_f32* first) { return GuestPtr<const be_f32>(GuestPtrTo(first).address()); }

// Four floats in guest memory, for the setters that read a vector.
struct GuestVector {
  be_f32 lanes[4];
};

void ApplyMainLight(const LtetLightBlock& block, GuestVector* scratch) {
  const float k0 = math::kZero->get();
  const float x = block.direction[0], y = block.direction[1], z = block.direction[2];
  // The direction must have a nonzero length, as it is divided by it. The offset is added after
  // normalising, so the result is in general no longer a unit vector.
  const float inverse_length = 1.0f / std::sqrt(x * x + y * y + z * z);
  const std::array<be_f32, 4>& offset = *kPointOffset;
  const float vx = x * inverse_length + offset[0];
  const float vy = y * inverse_length + offset[1];
  const float vz = z * inverse_length + offset[2];
  glProgramEnvParameter4fARB(kGlVertexProgramArb, kMainDirectionVertexParameter, vx, vy, vz, k0);
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, kMainDirectionFragmentParameter, vx, vy, vz, k0);

  GuestVector& position = scratch[0];
  // With a w of zero GL treats light 0 as directional, so xyz is a direction and not a place.
  position = {{vx, vy, vz, k0}};
  glLightfv(render::kGlLight0, render::kGlPosition, Floats(position.lanes));
  glLightfv(render::kGlLight0, render::kGlDiffuse, Floats(block.diffuse));
  glLightfv(render::kGlLight0, render::kGlSpecular, Floats(block.specular));
  glLightfv(render::kGlLight0, render::kGlAmbient, Floats(block.ambient));

  const float half = math::kCentringFactor->get();
  GuestVector& hemisphere = scratch[1];
  GuestVector& ambient = scratch[2];
  for (int i = 0; i < 3; ++i) {
    // With a factor of 0.5, a hemisphere of 0.8 and an ambient of 0.2 give d = 0.3 and an ambient
    // parameter of 0.5, so 0.5 + d and 0.5 - d give back the two colours.
    const float d = (block.hemisphere[i] - block.ambient[i]) * half;
    hemisphere.lanes[i] = d;
    ambient.lanes[i] = block.ambient[i] + d;
  }
  hemisphere.lanes[3] = k0;
  ambient.lanes[3] = k0;
  glProgramEnvParameter4fvARB(kGlVertexProgramArb, kHemisphereParameter, Floats(hemisphere.lanes));
  glProgramEnvParameter4fvARB(kGlVertexProgramArb, kAmbientParameter, Floats(ambient.lanes));
}

void ApplyPointLight(const LtetEntry& entry, uint32_t n) {
  const float k0 = math::kZero->get();
  const LtetLightBlock& block = entry.current;
  if (block.type != kLtetPointLight || entry.value == 0) {
    // Position and colours keep their old values here; the cleared fall-off alone turns the light
    // off.
    glProgramEnvParameter4fARB(kGlVertexProgramArb, kPointFalloffParameter + n, k0, k0, k0, k0);
    return;
  }
  glProgramEnvParameter4fARB(kGlVertexProgramArb, kPointPositionParameter + n, block.position[0], block.position[1],
                             block.position[2], k0);
  glLightfv(kGlLight1 + n, render::kGlDiffuse, Floats(block.diffuse));
  glLightfv(kGlLight1 + n, render::kGlSpecular, Floats(block.specular));
  const float far_distance = block.far_distance;
  // Near and far must differ, since the span divides both terms. Near 10 and far 30 give a span of
  // 20, so the third component is 1.5 and the second is the scale over 20.
  const float span = far_distance - block.near_distance;
  const float falloff = static_cast<float>(kLightFalloffScale->get() / span);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, kPointFalloffParameter + n, math::kOne->get(), falloff,
                             far_distance / span, k0);
}

}  // namespace

void ApplyLightSet(uint32_t light_set) {
  const LtetLightBlock& main = LtetEntryForRead(LightSetMain(light_set)).current;
  // The type alone is tested, so a directional main entry is loaded even when its value is 0,
  // unlike a point light.
  if (main.type == kLtetDirectionalLight) {
    GuestStackScratch scratch(3 * sizeof(GuestVector));
    ApplyMainLight(main, scratch.as<GuestVector>());
  }
  // An absent point light is index 255, whose entry the pool reset leaves off, so it takes the
  // clearing branch.
  for (uint32_t n = 0; n < 2; ++n) ApplyPointLight(LtetEntryForRead(LightSetPoint(light_set, n)), n);
}

}  // namespace korvend::flow
