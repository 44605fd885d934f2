/*
 * Draws one sprite list by following its links from the sentinel and back to it, sending each
 * selected record to the drawer of its kind. Light set and bank mode are remembered in a state
 * local to the call, so nothing carries over from one list to the next. The group counters are
 * reset before the walk and added to the frame's afterwards, which keeps the sum to this list
 * alone.
 */
#include "game/sprites/sprite_list_draw.h"

#include <algorithm>

#include "game/flow/light_application.h"
#include "game/math/image_constants_math.h"
#include "game/score/shadow_receivers.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/sprites/sprite_display_list_draw.h"
#include "game/sprites/sprite_element_draw.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_model_draw_state.h"
#include "game/sprites/sprite_shapes.h"
#include "game/sprites/sprite_vertex_batch_draw.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

namespace korvend::sprites {
namespace {

// Vertex-program parameters: three rows per instance from 24, then the
// weights of a two-element blend.
constexpr uint32_t kInstanceRowsParameter = 24;
// First parameter after the instance rows: 24 + 3 * 8 = 48. Raising the number of matrices would
// overwrite it.
constexpr uint32_t kBlendWeightParameter = 48;
constexpr uint32_t kNoBankMode = 0xFF;

GuestPtr<const be_f32> FloatsAt(const be_f32& first) { return GuestPtr<const be_f32>(GuestPtrTo(&first).address()); }

SpriteListNode& NodeAt(uint32_t node) { return *GuestRecord<SpriteListNode>(node); }
SpriteRecord& RecordOf(uint32_t node) { return *GuestRecord<SpriteRecord>(NodeAt(node).value); }

// What a list keeps between records, so runs of equal values apply once.
struct ListDrawState {
  // Kept apart from context because 0 is also its starting value; without the flag, a first record
  // with context 0 would never have its light set applied.
  bool context_applied = false;
  uint32_t context = 0;
  uint32_t bank_mode = kNoBankMode;
};

void ApplyRecordState(SpriteRecord& record, ListDrawState& state) {
  if (!state.context_applied || record.context != state.context) {
    flow::ApplyLightSet(record.context);
    state.context = record.context;
    state.context_applied = true;
  }
  if (record.bank_mode != state.bank_mode) {
    score::ApplySlotBankMode(record.bank_mode);
    state.bank_mode = record.bank_mode;
  }
  // The record holds eight matrices, as many as parameters 24..47 take.
  const int32_t instances = std::min<int32_t>(record.instance_count, kSpriteRecordMatrixCount);
  for (int32_t i = 0; i < instances; ++i) {
    for (uint32_t row = 0; row < 3; ++row) {
      // Row 1 of instance 2 goes to parameter 24 + 6 + 1 = 31 and starts at float 4 of its matrix.
      // The fourth row is not sent.
      render::glProgramEnvParameter4fvARB(render::kGlVertexProgramArb, kInstanceRowsParameter + 3 * i + row,
                                          FloatsAt(record.matrices[i][4 * row]));
    }
  }
  render::glMatrixMode(render::kGlModelview);
  // The matrices are stored by rows, hence the transposing call. Matrix 0 is applied whatever the
  // instance count, even 0.
  render::glMultTransposeMatrixf(FloatsAt(record.matrices[0][0]));
}

void DrawElementKind(SpriteRecord& record, uint32_t mask) {
  SpriteElementInstance& instance = record.payload.instance;
  if (instance.blend_vertex_buffers != 0u) {
    const float w = record.blend_weight;
    // A weight of 0.25 is sent as 0.75 and 0.25. Without second vertex buffers the parameter keeps
    // its earlier value.
    render::glProgramEnvParameter4fARB(render::kGlVertexProgramArb, kBlendWeightParameter, math::kOne->get() - w, w,
                                       math::kZero->get(), math::kZero->get());
  }
  DrawElementGroups(kElementGroupsDraw, mask, GuestPtrTo(&instance).address(),
                    static_cast<uint32_t>(record.instance_word.get()));
}

void DrawRecord(SpriteRecord& record, uint32_t node, uint32_t sentinel, uint32_t pass, uint32_t mask) {
  switch (record.kind) {
    case kSpriteKindDisplayLists:
      DrawDisplayListKind(record, pass, mask);
      break;
    case kSpriteKindElement:
      DrawElementKind(record, mask);
      break;
    case kSpriteKindGroup:
      DrawSpriteMesh(GuestPtrTo(&record.payload).address());
      break;
    case kSpriteKindFixedFunction:
      DrawSpriteShape(GuestPtrTo(&record.payload).address());
      break;
    case kSpriteKindVertexBatch:
      DrawVertexBatchKind(record, node, sentinel);
      break;
    case kSpriteKindCallback:
      if (record.payload.callback.function != 0u) {
        CallGuest<void>(record.payload.callback.function.get(), record.payload.callback.argument.get());
      }
      break;
    // An unknown kind draws nothing, yet its hooks have run or will run as for any selected
    // record.
    default:
      break;
  }
}

}  // namespace

void DrawSpriteList(GuestPtr<SpriteList> list, uint32_t pass, uint32_t mask) {
  ResetModelDrawCounters();
  ListDrawState state;
  const uint32_t sentinel = GuestPtrTo(&list->sentinel).address();
  // The next link is read only after the record's draw and hooks, so none of them may free or
  // unlink the current node. An empty list's sentinel points to itself and ends the loop at once.
  for (uint32_t node = list->sentinel.next; node != sentinel; node = NodeAt(node).next) {
    SpriteRecord& record = RecordOf(node);
    // Drawers receive the shared bits, not the whole mask: draw bits 6 under mask 3 give 2. A
    // record with no shared bit runs no hook and leaves the remembered state as it was.
    const uint32_t m = record.draw_bits & mask;
    if (m == 0u) continue;
    if (record.pre_draw_hook != 0u) CallGuest<void>(record.pre_draw_hook.get(), record.pre_draw_arg.get());
    render::glPushMatrix();
    // Vertex batches bypass the remembered state, so the next record of another kind is compared
    // with the last one that went through ApplyRecordState.
    if (record.kind != kSpriteKindVertexBatch) ApplyRecordState(record, state);
    DrawRecord(record, node, sentinel, pass, m);
    render::glPopMatrix();
    if (record.post_draw_hook != 0u) CallGuest<void>(record.post_draw_hook.get(), record.post_draw_arg.get());
  }
  AddSpriteDrawCounters(GuestRecord<be_u32>(GetModelDrawCounters(0)));
}

}  // namespace korvend::sprites
