/*
 * Chooses an ordered list of glTexEnvf calls for one texture unit from constant tables, then
 * issues it. A table row pairs a GL parameter name with a position in kEnvValue, or with a marker
 * meaning the unit's own texture enum. StageEnvironmentCalls only chooses and touches no GL state;
 * ApplyStageEnvironment resolves the values and makes the calls on whichever unit is active, so
 * the caller must activate the stage's unit first.
 */
#include "game/screen_effects/texture_stage_env.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/screen_effects/image_constants_render_targets.h"

namespace korvend::screen_effects {
namespace {

constexpr uint32_t kMode = 0x2200;  // GL_TEXTURE_ENV_MODE
constexpr uint32_t kCombineRgb = 0x8571;
constexpr uint32_t kCombineAlpha = 0x8572;
constexpr uint32_t kSource0Rgb = 0x8580;
constexpr uint32_t kSource1Rgb = 0x8581;
constexpr uint32_t kSource0Alpha = 0x8588;
constexpr uint32_t kSource1Alpha = 0x8589;
constexpr uint32_t kOperand0Rgb = 0x8590;
constexpr uint32_t kOperand1Rgb = 0x8591;
constexpr uint32_t kOperand0Alpha = 0x8598;
constexpr uint32_t kOperand1Alpha = 0x8599;
// Negative, so it can't be mistaken for a position in kEnvValue.
constexpr int kUnit = kEnvUnitValue;

// The numbers in these rows are positions in kEnvValue, not GL enums: {kCombineRgb, 9} sends
// whatever value entry 9 holds.
constexpr EnvCall kMode0First[] = {{kMode, 0},       {kCombineRgb, 9},   {kSource0Rgb, 1},
                                   {kSource1Rgb, 2}, {kCombineAlpha, 3}, {kSource0Alpha, 1}};
constexpr EnvCall kMode0Later[] = {{kMode, 0},         {kCombineRgb, 4},   {kSource0Rgb, 1},  {kSource1Rgb, 2},
                                   {kCombineAlpha, 4}, {kSource0Alpha, 1}, {kSource1Alpha, 2}};
constexpr EnvCall kMode1First[] = {{kMode, 0}, {kCombineRgb, 9},   {kSource0Rgb, 1},   {kSource1Rgb, 2},
                                   {kMode, 0}, {kCombineAlpha, 9}, {kSource0Alpha, 1}, {kSource1Alpha, 2}};
constexpr EnvCall kMode1Later[] = {{kMode, 0},         {kCombineRgb, 5},    {kSource0Rgb, kUnit},
                                   {kSource1Rgb, 2},   {kOperand0Rgb, 6},   {kOperand1Rgb, 7},
                                   {kMode, 0},         {kCombineAlpha, 5},  {kSource0Alpha, kUnit},
                                   {kSource1Alpha, 2}, {kOperand0Alpha, 6}, {kOperand1Alpha, 7}};
constexpr EnvCall kMode2First[] = {{kMode, 3}, {kSource0Rgb, 8}, {kSource0Alpha, 2}};
// The mode is set twice, and the later setting is the one in force when the unit draws, so the
// rows must keep their order.
constexpr EnvCall kMode3[] = {{kMode, 0},       {kCombineRgb, 4}, {kSource0Rgb, 8},
                              {kSource1Rgb, 2}, {kMode, 3},       {kSource0Alpha, 2}};

}  // namespace

std::span<const EnvCall> StageEnvironmentCalls(int32_t env_mode, int stage) {
  const bool first = stage == 0;
  switch (env_mode) {
    case 0:
      return first ? std::span<const EnvCall>(kMode0First) : std::span<const EnvCall>(kMode0Later);
    case 1:
      return first ? std::span<const EnvCall>(kMode1First) : std::span<const EnvCall>(kMode1Later);
    case 2:
      // Later stages of mode 2 share mode 3's calls, so the two modes differ only at stage 0.
      return first ? std::span<const EnvCall>(kMode2First) : std::span<const EnvCall>(kMode3);
    case 3:
      return kMode3;
    default:
      // An empty span makes ApplyStageEnvironment's loop do nothing, and the unit keeps the
      // environment it had.
      return {};
  }
}

void ApplyStageEnvironment(int32_t env_mode, int stage) {
  // glTexEnvf takes enums as floats; stage 2 gives 0x84C0 + 2 = 33986, which a float holds
  // exactly.
  const float unit = static_cast<float>(render::kGlTexture0 + static_cast<uint32_t>(stage));
  for (const EnvCall& call : StageEnvironmentCalls(env_mode, stage)) {
    // The marker is tested before indexing, because -1 cast to size_t would be a huge index.
    const float value = call.value == kUnit ? unit : (*kEnvValue)[static_cast<size_t>(call.value)].get();
    render::glTexEnvf(render::kGlTextureEnv, call.name, value);
  }
}

}  // namespace korvend::screen_effects
