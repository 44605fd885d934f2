/*
 * Draws a model part's node as one sprite or as a sequence of named sprites. Each routine first
 * settles whether it needs a shader-parameter record and fills it, then SubmitForDraw sets the
 * sprite byte and submits the top matrix, and the sprite call comes last. The part's matrix must
 * therefore already be on top of the matrix stack. A routine that needs a record and gets none
 * returns before submitting anything.
 */
#include "game/models/model_node_draw.h"

#include "game/data/string_utilities.h"
#include "game/data/text_format.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/model_records.h"
#include "game/models/model_registry.h"
#include "game/models/shader_param_records.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_lookup.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::models {
namespace {

const ModelPart& PartAt(uint32_t part) { return *GuestRecord<ModelPart>(part); }
const ModelSourceNode& NodeOf(const ModelPart& part) { return *GuestRecord<ModelSourceNode>(part.node); }

void SubmitForDraw() {
  sprites::SpriteSetParamByteB(*gModelSpecialDrawByte);
  math::MatrixSubmitTop();
}

// The eight parameters in the order the record takes them.
void InterleavedParameters(const ModelPart& part, float* out) {
  // Step k writes a pair from the two halves of the array: k = 1 puts parameter 1 into slot 2 and
  // parameter 5 into slot 3.
  for (uint32_t k = 0; k < kShaderParamVertexCount / 2; ++k) {
    out[2 * k] = part.shader_parameters[k];
    out[2 * k + 1] = part.shader_parameters[k + 4];
  }
}

// The flag is shared by all parts, so only the first oversized list is reported and a per-frame
// draw does not flood the log.
void LogLongList(uint32_t part, int32_t count) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  VELA_LOG("models", spdlog::level::warn, "part 0x{:08X}: a sprite list of {} names (at most {}) is not drawn", part,
           count, kSpriteListCapacity);
}

// The ids of the node's "<name>NN" sprites into `ids`; false when the list
// is not drawn (no count, a child, no name, too many names, a name that is
// not found). A negative count looks nothing up.
bool LookUpSpriteList(uint32_t part, be_u32* ids_out) {
  const ModelSourceNode& node = NodeOf(PartAt(part));
  const int32_t count = node.frame_count;
  if (count == 0 || node.child != 0u || node.name == 0u) return false;
  // Tested before any lookup because the caller's id buffer holds exactly this many words.
  if (count > kSpriteListCapacity) {
    LogLongList(part, count);
    return false;
  }
  const auto length = static_cast<uint32_t>(std::strlen(GuestRecord<char>(node.name)));
  // The 16 extra bytes leave room for the terminator and for the number the format adds to the
  // name.
  const uint32_t size = length + 16;
  const uint32_t frame_name = core::OperatorNew(size);
  const uint32_t lower = core::OperatorNew(size);
  data::CopyStringLower(node.name, lower);
  bool found = true;
  // Stops at the first missing sprite but leaves through the end of the function, so both buffers
  // are released either way.
  for (int32_t i = 0; i < count && found; ++i) {
    data::FormatToBuffer(frame_name, size, kModelFrameNameFormat.address(), data::FormatArg::String(lower), i);
    const int32_t id = sprites::LookupSpriteByName(frame_name);
    ids_out[i] = static_cast<uint32_t>(id);
    found = id != -1;
  }
  core::OperatorDelete(frame_name);
  core::OperatorDelete(lower);
  return found;
}

// A record of 0 means drawing without parameters, and v is then ignored. The names are resolved
// first, so a list that cannot be drawn submits no matrix and leaves the record unfilled.
void DrawSpriteList(uint32_t part, uint32_t record, float v) {
  GuestStackScratch ids(kSpriteListCapacity * sizeof(be_u32));
  if (!LookUpSpriteList(part, ids.as<be_u32>())) return;
  const ModelPart& p = PartAt(part);
  if (record != 0) {
    float params[kShaderParamVertexCount];
    InterleavedParameters(p, params);
    FillShaderParamRecord(record, params, v);
  }
  SubmitForDraw();
  sprites::DrawSpriteSequence(ids.address(), NodeOf(p).frame_count, p.frame_phase);
}

}  // namespace

void DrawModelNodeSprite(uint32_t part, float v) {
  const ModelPart& p = PartAt(part);
  uint32_t record = 0;
  // A faded part takes a record whatever its value, even if the product comes out neutral. A value
  // of 0.5 with a draw factor of 0.5 is drawn at 0.25.
  if ((p.flags & kPartFaded) != 0) {
    record = TakeShaderParamRecord();
    if (record == 0) return;
    v = v * p.draw_factor.get();
  } else if (!(std::fabs(v - kModelNeutralDrawValue->get()) < kModelDrawValueTolerance->get())) {
    // The negated comparison also brings a NaN value here, since every comparison with NaN is
    // false.
    record = TakeShaderParamRecord();
    if (record == 0) return;
  }
  // For an unfaded part with a neutral value the record is still 0 at this point.
  PrepareShaderParamRecord(record, 0, v);
  SubmitForDraw();
  sprites::DrawSpriteById(NodeOf(p).sprite_id);
}

void DrawModelNodeSpriteFrame(uint32_t part, float v) { DrawModelNodeSprite(part, v); }

void DrawModelNodeSpriteParams(uint32_t part, float v) {
  const uint32_t record = TakeShaderParamRecord();
  if (record == 0) return;
  float params[kShaderParamVertexCount];
  InterleavedParameters(PartAt(part), params);
  FillShaderParamRecord(record, params, v);
  SubmitForDraw();
  sprites::DrawSpriteById(NodeOf(PartAt(part)).sprite_id);
}

void DrawModelNodeSpriteList(uint32_t part, float v) { DrawSpriteList(part, 0, v); }

// The record is taken before the list is looked up, so without a free record no names are resolved
// at all.
void DrawModelNodeSpriteRandom(uint32_t part, float v) {
  const uint32_t record = TakeShaderParamRecord();
  if (record == 0) return;
  DrawSpriteList(part, record, v);
}

// Ignores the draw value but keeps the parameter, so it has the same signature as the other draw
// routines.
void DrawPartSprite(uint32_t part, float) {
  SubmitForDraw();
  sprites::DrawSpriteByIdVariant(NodeOf(PartAt(part)).sprite_id);
}

}  // namespace korvend::models
