#pragma once
// What the sprite drawing tests share: a device on the recorder, the queue
// built and reset, records prepared in place and linked into primary lists,
// and a guest function that the records call (as hooks or as a kind-5
// callback) to note the render state they are drawn with.

#include <cstring>
#include <vector>

#include "tests/support/test_slot_bank.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/screen_effects/render_targets.h"
#include "game/render/shader_options.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/game/sprites/sprite_queue_fixture.h"

namespace korvend::sprites::test {

// The first point light's fall-off parameter, cleared by every light set
// whose point lights are not lit.
constexpr uint32_t kPointFalloffParameter = 8;
constexpr float kNotApplied = -1.0f;

// The state a record saw when it was drawn.
struct DrawnWith {
  uint32_t tag = 0;
  bool blend = false;
  bool depth_test = false;
  bool depth_write = false;
  uint32_t colour_mask = 0;  // R 0x1, G 0x2, B 0x4, A 0x8
  float threshold = 0;       // fragment parameter 3
  float alpha_written = 0;
  uint32_t pushed_target = 0;
  float translation_x = 0;  // of the model-view
  float point_falloff = 0;  // vertex parameter 8's x: 0 right after a light set is applied
  int32_t attrib_depth = 0;  // the attribute stack's depth
};
inline std::vector<DrawnWith> g_drawn;

inline void NoteDraw(uint32_t tag) {
  const render::GlTrackedRenderState& state = render::RenderState().tracked;
  const be_f32* threshold = render::ProgramState().fragment_env_params[3];
  GuestStackScratch modelview(16 * sizeof(be_f32));
  render::glGetFloatv(render::kGlModelviewMatrix, GuestPtr<be_f32>(modelview.address()));
  g_drawn.push_back({tag, state.blend_enabled != 0, state.depth_test_enabled != 0, state.depth_write_enabled != 0,
                     state.color_write_mask.get(), threshold[0].get(), threshold[1].get(),
                     screen_effects::gPushedTarget->get(), modelview.as<be_f32>()[12].get(),
                     render::ProgramState().vertex_env_params[kPointFalloffParameter][0].get(),
                     render::RenderState().attrib_stack_depth.get()});
  // Applying a light set without lit point lights clears it again, so the
  // next draw shows whether its light set was applied.
  render::ProgramState().vertex_env_params[kPointFalloffParameter][0] = kNotApplied;
}

inline const GuestFunctionDef kDrawTestFunctions[] = {GUEST_FUNCTION(NoteDraw)};

// An element without parts: drawing it only counts its five materials.
struct EmptyElement {
  GuestStackScratch memory{sizeof(SpriteElement)};
  EmptyElement() {
    std::memset(memory.as<uint8_t>(), 0, sizeof(SpriteElement));
    memory.as<SpriteElement>()->material_count = 5;
  }
  uint32_t address() const { return memory.address(); }
};

inline void FillVector(be_f32 (&vector)[4], float value) {
  for (be_f32& component : vector) component = value;
}

inline std::vector<uint32_t> DrawnTags() {
  std::vector<uint32_t> tags;
  for (const DrawnWith& drawn : g_drawn) tags.push_back(drawn.tag);
  return tags;
}

inline std::vector<float> PointFalloffs() {
  std::vector<float> falloffs;
  for (const DrawnWith& drawn : g_drawn) falloffs.push_back(drawn.point_falloff);
  return falloffs;
}

class SpriteDrawFixture : public render::test::GlDeviceFixture {
 protected:
  static void SetUpTestSuite() {
    GlDeviceFixture::SetUpTestSuite();
    static const GuestFunctionTable table = TitleFunctionsWith(kDrawTestFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    GlDeviceFixture::SetUp();
    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    SpriteResetQueue();
    g_drawn.clear();
    effects::gSpriteBatchStatics->live_record = 0u;
    render::ClearShaderOptionCalls();
    *screen_effects::gPushedTarget = 0;
    *screen_effects::gBaseTarget = 0;
  }
  void TearDown() override {
    SpriteResetDrawParams();
    GlDeviceFixture::TearDown();
  }

  static GuestPtr<SpriteList> List(int32_t k) {
    return GuestPtr<SpriteList>(GuestPtrTo(&gSpriteQueueState->primary_lists[k]).address());
  }
  static SpriteRecord& Record(int32_t i) { return gSpriteQueueState->records[i]; }

  // Record i cleared to one sprite of `kind` with an identity matrix.
  static SpriteRecord& Prepare(int32_t i, int32_t kind, uint32_t draw_bits, float depth = 0.0f) {
    SpriteRecord& record = Record(i);
    std::memset(static_cast<void*>(&record), 0, sizeof(SpriteRecord));
    record.kind = kind;
    record.draw_bits = draw_bits;
    record.depth = depth;
    record.instance_count = 1;
    record.instance_word = 1;
    for (int32_t k = 0; k < 4; ++k) record.matrices[0][5 * k] = 1.0f;
    return record;
  }
  // A kind-5 record that notes its draw under tag i.
  static SpriteRecord& PrepareNoting(int32_t i, uint32_t draw_bits, float depth = 0.0f) {
    SpriteRecord& record = Prepare(i, kSpriteKindCallback, draw_bits, depth);
    record.payload.callback.function = GuestAddressOf<&NoteDraw>();
    record.payload.callback.argument = static_cast<uint32_t>(i);
    return record;
  }
  static void Link(int32_t list, const std::vector<int32_t>& records) {
    for (int32_t i : records) ASSERT_TRUE(SpriteListPushBack(List(list), RecordAddress(i)));
  }
  static std::vector<int32_t> Order(int32_t list) {
    std::vector<int32_t> order;
    for (uint32_t record : ListRecords(*List(list))) {
      order.push_back(static_cast<int32_t>((record - RecordAddress(0)) / sizeof(SpriteRecord)));
    }
    return order;
  }
};

}  // namespace korvend::sprites::test
