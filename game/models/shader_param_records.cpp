/*
 * Lends per-draw shader parameters to single sprite draws. A caller takes a record from the
 * registry and fills it, which also installs two sprite hooks that carry the record's address. The
 * first hook saves the fragment colour and applies the record, and the second undoes this after
 * the draw. The record must stay untouched until the second hook has run, because the saved colour
 * lives in it.
 */
#include "game/models/shader_param_records.h"

#include "game/flow/frame_draw_state.h"
#include "game/models/image_constants_models.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/sprites/sprite_draw_params.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>

namespace korvend::models {
namespace {

// The GL_VERTEX_PROGRAM_ARB target. Its environment parameters are shared by all vertex programs,
// so values left set would reach later draws.
constexpr uint32_t kGlVertexProgram = 0x8620;

ShaderParamRecord& RecordAt(uint32_t record) { return *GuestRecord<ShaderParamRecord>(record); }

}  // namespace

uint32_t TakeShaderParamRecord() {
  const uint32_t work = *gModelRegistryPointer;
  if (work == 0) return 0;
  ModelRegistry& registry = *GuestRecord<ModelRegistry>(work);
  const uint32_t used = registry.shader_records_used;
  // Records are not returned one by one; the count restarts in ModelRegistryDraw. With 3 in use,
  // the caller gets record 3 and the count becomes 4.
  if (used >= kShaderRecordCount) return 0;
  registry.shader_records_used = used + 1;
  return work + offsetof(ModelRegistry, shader_records) + used * kShaderRecordSize;
}

void PrepareShaderParamRecord(uint32_t record, uint32_t params, float v) {
  // Without a record no hook is installed, so a caller can pass on TakeShaderParamRecord's 0
  // unchecked.
  if (record == 0) return;
  float values[kShaderParamVertexCount];
  const be_f32* source = params != 0 ? GuestRecord<be_f32>(params) : nullptr;
  for (uint32_t i = 0; i < kShaderParamVertexCount; ++i) {
    values[i] = source != nullptr ? source[i].get() : kShaderParamDefault->get();
  }
  FillShaderParamRecord(record, values, v);
}

void FillShaderParamRecord(uint32_t record, const float* params, float v) {
  static const uint32_t apply = GuestAddressOf<&ApplyShaderParamRecord>();
  static const uint32_t restore = GuestAddressOf<&RestoreShaderParamRecord>();
  ShaderParamRecord& r = RecordAt(record);
  for (int i = 0; i < 3; ++i) r.colour[i] = UnitFloat->get();
  r.colour[3] = v;
  for (uint32_t i = 0; i < kShaderParamVertexCount; ++i) r.vertex[i] = params[i];
  sprites::SpriteSetBeforeDrawCallback(apply, record);
  sprites::SpriteSetAfterDrawCallback(restore, record);
}

void ApplyShaderParamRecord(uint32_t record) {
  const ShaderParamRecord& r = RecordAt(record);
  const float d = kShaderParamDefault->get();
  for (uint32_t k = 0; k < kShaderParamVertexCount / 2; ++k) {
    // For k = 2, parameter 12 gets vertex[4] and vertex[5].
    render::glProgramEnvParameter4fARB(kGlVertexProgram, kShaderParamFirstIndex + k, r.vertex[2 * k], r.vertex[2 * k + 1],
                                       d, d);
  }
  // Saving must come before scaling, or the after-draw hook would put back the scaled colour.
  flow::GetFragmentParamVector(record + offsetof(ShaderParamRecord, saved_colour));
  flow::SetFragmentParamScaled(record + offsetof(ShaderParamRecord, colour));
}

void RestoreShaderParamRecord(uint32_t record) {
  const float d = kShaderParamDefault->get();
  for (uint32_t k = 0; k < kShaderParamVertexCount / 2; ++k) {
    render::glProgramEnvParameter4fARB(kGlVertexProgram, kShaderParamFirstIndex + k, d, d, d, d);
  }
  flow::SetFragmentParamVector(record + offsetof(ShaderParamRecord, saved_colour));
}

}  // namespace korvend::models
