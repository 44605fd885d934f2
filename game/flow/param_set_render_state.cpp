/*
 * Sends the current parameter set to the renderer as fog state and as environment parameters of
 * the vertex and fragment programs. ApplyParamSetRenderState drives the other functions in turn:
 * luminance, fog, scattering, one colour vector and a vertex block. Environment parameters are
 * shared by all programs of a target and keep their value until rewritten, so every index used
 * here is a contract with the programs that read it. Nothing is cached, so each call sends the
 * values again. The scattering part also reads light entry 0, whose direction must be up to date
 * by then.
 */
#include "game/flow/param_set_render_state.h"

#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_pool.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <set>

namespace korvend::flow {
namespace {

using render::glProgramEnvParameter4fARB;
using render::glProgramEnvParameter4fvARB;
using render::kGlFragmentProgramArb;
using render::kGlVertexProgramArb;

constexpr uint32_t kFogColourParameter = 9;
constexpr uint32_t kColour7Parameter = 7;
constexpr uint32_t kFirstBlockParameter = 48;
constexpr uint32_t kFirstLuminanceParameter = 4;
constexpr uint32_t kTransmittanceVertexParameter = 17;
constexpr uint32_t kTransmittanceFragmentParameter = 10;

GuestPtr<const be_f32> Floats(uint32_t address) { return GuestPtr<const be_f32>(address); }
GuestPtr<const be_f32> Floats(const be_f32* first) { return Floats(GuestPtrTo(first).address()); }

// A scattering-table entry by its image address, the way the coefficients are named.
float Scattering(uint32_t address) { return kScatteringTable->at((address - 0x8201E8C0) / 4).get(); }

void SendVertex(uint32_t index, float x, float y, float z, float w) {
  glProgramEnvParameter4fARB(kGlVertexProgramArb, index, x, y, z, w);
}

// Keeps a vanishing coefficient from becoming an infinite parameter. The test is on the absolute
// value, so negative input is inverted as well: -4 gives -0.25, and 0 gives 0.
float ReciprocalOrZero(float a) {
  if (std::fabs(a) < math::kEpsilon->get()) return math::kZero->get();
  return math::kOne->get() / a;
}

void ApplyFog(const object_pool::ParamSetBody& set) {
  const float one = math::kOne->get();
  if (set.fog_enabled.get() == 0) {
    // The colour is written with fog off too; otherwise the fragment programs would go on reading
    // the fog colour of the last set that had fog.
    glProgramEnvParameter4fARB(kGlFragmentProgramArb, kFogColourParameter, one, one, one, math::kZero->get());
    render::glDisable(render::kGlFog);
    return;
  }
  glProgramEnvParameter4fvARB(kGlFragmentProgramArb, kFogColourParameter, Floats(set.fog_color));
  render::glFogf(render::kGlFogStart, set.fog_start);
  render::glFogf(render::kGlFogEnd, set.fog_end);
  render::glFogf(render::kGlFogDensity, set.fog_density);
  render::glFogi(render::kGlFogMode, set.fog_mode);
  render::glEnable(render::kGlFog);
}

// Other subsystems write the index; one outside the table would read past it.
uint32_t CheckedBlockIndex(int32_t index) {
  if (index >= 0 && static_cast<uint32_t>(index) < kVertexParamBlockCount) return static_cast<uint32_t>(index);
  static std::set<int32_t> warned;
  // insert reports true only for a value not seen before, so a bad index that returns every frame
  // does not flood the log.
  if (warned.insert(index).second) {
    VELA_LOG("flow", spdlog::level::warn, "ApplyParamSetRenderState: vertex block index {} is outside 0..{}; block 0 used",
             index, kVertexParamBlockCount - 1);
  }
  return 0;
}

void ApplyVertexBlock(int32_t index) {
  const VertexParamBlock& block = gVertexParamBlocks->at(CheckedBlockIndex(index));
  // The loop starts at 1: the block's vector 0 is not sent, parameter 48 keeps its value, and
  // vector 1 goes to parameter 49.
  for (uint32_t k = 1; k < kVertexParamBlockVectors; ++k) {
    glProgramEnvParameter4fvARB(kGlVertexProgramArb, kFirstBlockParameter + k, Floats(block[k].data()));
  }
}

// The zenith angle of light entry 0: the angle base less its elevation.
float MainLightZenithAngle(GuestPtr<be_f32> angles) {
  GuestPtr<LtetLightBlock> light = GetLtetEntryPayload(0, GuestPtr<LtetLightBlock>());
  // The buffer is the caller's working space. Only its element 0 is used after the conversion, and
  // ComputeLightTransmittance may overwrite it afterwards.
  angles.get()[0] = 0.0f;
  angles.get()[1] = 0.0f;
  math::VectorToAngles(GuestPtrTo(light.get()->direction), angles);
  return static_cast<float>(kZenithAngle->get() - static_cast<double>(angles.get()[0].get()));
}

// exp(m x lambda^exponent x depth), the product in single precision.
float Attenuation(float m, float lambda, double exponent, float depth) {
  // The power is rounded to single precision before the product; keeping it in double could change
  // the last bits of the result. No minus sign is applied here, so the result drops below 1 only
  // when m x depth is negative.
  const float power = static_cast<float>(crt::pow(lambda, exponent));
  const float optical_depth = m * power * depth;
  return static_cast<float>(crt::exp(optical_depth));
}

}  // namespace

void ApplyParamSetRenderState() {
  GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  // Without a set, the renderer keeps the state of the last call.
  if (!set) return;
  object_pool::ParamSetBody& body = *set.get();
  ApplyLuminanceParams(GuestPtrTo(&body.luminance));
  ApplyFog(body);
  ApplyScatteringParams(GuestPtrTo(&body.scattering));
  const float one = math::kOne->get();
  // The second component is sent inverted: a colour7_b of 0.25 arrives as 0.75.
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, kColour7Parameter, body.colour7_a, one - body.colour7_b.get(),
                             body.colour7_c, one);
  ApplyVertexBlock(body.vertex_block_index);
}

void ApplyLuminanceParams(GuestPtr<object_pool::LuminanceBlock> block) {
  glProgramEnvParameter4fvARB(kGlFragmentProgramArb, 0, Floats(gFragmentParamVector.address()));
  const FrameVector& colour = *gFragmentParamVector;
  const double x = colour[0].get(), y = colour[1].get(), z = colour[2].get();
  // The sum is built green, blue, red with fused steps in double; another order may round
  // differently.
  const double green_part = y * kLuminanceWeightG->get();
  const double blue_part = std::fma(z, kLuminanceWeightB->get(), green_part);
  const double luminance = std::fma(x, kLuminanceWeightR->get(), blue_part);

  const object_pool::LuminanceBlock& l = *block.get();
  const double product = luminance * static_cast<double>(l.luminance_scale.get());
  // k is the scaled luminance held to 0..1: luminance 0.5 with scale 3 gives 1.5 and is cut to 1,
  // and a negative product gives 0.
  float k = product < 0.0 ? math::kZero->get() : static_cast<float>(product);
  if (k > math::kOne->get()) k = math::kOne->get();

  const float level0 = l.levels[0], level1 = l.levels[1], level2 = l.levels[2], level3 = l.levels[3],
              level4 = l.levels[4];
  const uint32_t p = kFirstLuminanceParameter;
  // Each level is sent as its distance from k, with k itself in w so that a program can restore
  // the level. Note the order: level 2 goes in y and level 1 in z. With k 0.25 and first levels
  // 0.5, 1.0 and 0.75, this vector is (0.25, 0.5, 0.75, 0.25).
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, p, level0 - k, level2 - k, level1 - k, k);
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, p + 1, level3 - k, level2 - k, math::kZero->get(), k);
  glProgramEnvParameter4fARB(kGlFragmentProgramArb, p + 2, level4 - k, level2 - k, level1 - k, k);
}

void ApplyScatteringParams(GuestPtr<object_pool::ScatteringBlock> block) {
  const object_pool::ScatteringBlock& s = *block.get();
  const float first = s.first_amount, second = s.second_amount, phase = s.phase;
  const float zero = math::kZero->get(), one = math::kOne->get();
  const double log_base = crt::log(kScatteringLogBase->get());

  // Each sum mixes one coefficient of the second amount with one of the first. Parameter 19
  // carries the sums and 22 their reciprocals, so both must come from the same three values.
  const float a0 = Scattering(0x8201E8F8) * second + Scattering(0x8201E8F4) * first;
  const float a1 = Scattering(0x8201E8E0) * second + Scattering(0x8201E8D4) * first;
  const float a2 = Scattering(0x8201E8DC) * second + Scattering(0x8201E8D0) * first;
  const float m2 = second * kScatteringPhaseScale->get();
  const float m1 = kScatteringPhaseScale->get() * first;

  // The second component is 1 / ln(base), the factor that turns a natural logarithm into one of
  // that base.
  SendVertex(18, one, static_cast<float>(kOneDouble->get() / log_base), math::kCentringFactor->get(), zero);
  SendVertex(19, a0, a1, a2, zero);
  SendVertex(20, Scattering(0x8201E8EC) * m2, Scattering(0x8201E8F0) * m2, Scattering(0x8201E8E8) * m2, zero);
  SendVertex(21, Scattering(0x8201E8E4) * m1, Scattering(0x8201E8D8) * m1, Scattering(0x8201E8CC) * m1, zero);
  SendVertex(22, ReciprocalOrZero(a0), ReciprocalOrZero(a1), ReciprocalOrZero(a2), zero);
  SendVertex(14, one - phase * phase, one + phase, phase * sprites::kSpriteGridTwo->get(), zero);
  SendVertex(15, Scattering(0x8201E8C8), Scattering(0x8201E8C4), Scattering(0x8201E8C0), zero);
  SendVertex(16, kSunIntensity->get(), s.scale.get() * static_cast<float>(s.scale_count.get()), zero, zero);

  // Four guest floats serve twice: first as room for the light's angles, then as the transmittance
  // vector. That works because the angle has already been copied into a float when the vector is
  // written. Both uploads must happen before the scratch goes out of scope.
  GuestStackScratch scratch(4 * sizeof(be_f32));
  GuestPtr<be_f32> local(scratch.address());
  const float angle = MainLightZenithAngle(local);
  GuestPtr<be_f32> t = ComputeLightTransmittance(local, angle);
  glProgramEnvParameter4fvARB(kGlVertexProgramArb, kTransmittanceVertexParameter, Floats(t.address()));
  glProgramEnvParameter4fvARB(kGlFragmentProgramArb, kTransmittanceFragmentParameter, Floats(t.address()));
}

GuestPtr<be_f32> ComputeLightTransmittance(GuestPtr<be_f32> out, float angle) {
  const float c = static_cast<float>(crt::cos(angle));
  // The angle is converted to degrees and taken from the offset, so the base shrinks as the light
  // sinks. It has to stay positive wherever the exponent is not a whole number, since such a power
  // of a negative base is not a number.
  const float base = -std::fma(angle, kRadiansToDegrees->get(), -kAirMassOffset->get());
  const double power = crt::pow(base, kAirMassExponent->get());
  const float q = static_cast<float>(std::fma(power, static_cast<double>(kAirMassScale->get()), c));
  // m is the reciprocal of the cosine plus a correction term. The correction keeps the divisor
  // from reaching zero just because the cosine does, as it would with the light at the horizon.
  const float m = static_cast<float>(kOneDouble->get() / q);

  const float wavelengths[3] = {kWavelengthRed->get(), kWavelengthGreen->get(), kWavelengthBlue->get()};
  be_f32* lanes = out.get();
  for (int i = 0; i < 3; ++i) {
    const float e1 = Attenuation(m, wavelengths[i], kMolecularExponent->get(), kMolecularDepth->get());
    const float e2 = Attenuation(m, wavelengths[i], kAerosolExponent->get(), kAerosolDepth->get());
    // The two attenuations act one after the other, so they multiply: 0.9 and 0.8 leave 0.72 of
    // the channel.
    lanes[i] = e1 * e2;
  }
  lanes[3] = math::kOne->get();
  return out;
}

}  // namespace korvend::flow
