#pragma once
// What the group drawer tests share: the device on the recorder, the model
// draw state as the queue's start-up leaves it, and groups, parts,
// materials and descriptors made field by field in guest memory.

#include "game/render/gl/gl_vertex_array_state.h"
#include "game/render/shader_options.h"
#include "game/sprites/sprite_mesh_draw.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_vertex_format.h"
#include "tests/game/sprites/sprite_model_fixture.h"

#include <vector>

namespace korvend::sprites::test {

class SpriteMeshFixture : public SpriteModelFixture {
 protected:
  void SetUp() override {
    SpriteModelFixture::SetUp();
    InitSpriteDrawState();
    render::ResetShaderOptions();
    render::ClearShaderOptionCalls();
  }

  uint32_t Zeroed(uint32_t size) { return Guest(std::vector<uint8_t>(size, 0)); }

  // No stage has a texture until a test gives it one.
  uint32_t NewMaterial(uint32_t flags = 0) {
    uint32_t address = Zeroed(sizeof(SpriteMaterial));
    for (SpriteTextureStage& stage : Material(address).stages) stage.texture_index = -1;
    Material(address).flags = flags;
    return address;
  }
  // Every stage without a coordinate set.
  uint32_t NewGroup(uint32_t primitive_kind = 0, uint32_t index_type = kSpriteIndex16, uint32_t index_count = 6) {
    uint32_t address = Zeroed(sizeof(SpriteGroup));
    SpriteGroup& group = Group(address);
    for (uint8_t& set : group.stage_sets) set = 255;
    group.primitive_kind = primitive_kind;
    group.index_type = index_type;
    group.index_count = index_count;
    return address;
  }
  uint32_t NewPart(uint32_t format = 0x3) {
    uint32_t address = Zeroed(sizeof(SpritePart));
    Part(address).vertex_format = format;
    Part(address).vertex_size = GetVertexFormatSize(format);
    return address;
  }
  uint32_t NewDraw(uint32_t group, uint32_t part, uint32_t material, uint32_t instances = 1) {
    uint32_t address = Zeroed(sizeof(SpriteGroupDraw));
    SpriteGroupDraw& draw = Draw(address);
    draw.group = group;
    draw.part = part;
    draw.material = material;
    draw.texture_base = -1;
    draw.instance_count = instances;
    return address;
  }
  // The stage with a texture and its kind; its coordinate set in the group.
  static void UseStage(uint32_t material, uint32_t group, uint32_t j, uint32_t kind, uint8_t set,
                       int32_t texture = 0) {
    Material(material).stages[j].texture_index = texture;
    Material(material).stages[j].kind = kind;
    Group(group).stage_sets[j] = set;
  }

  static SpriteMaterial& Material(uint32_t address) { return *GuestRecord<SpriteMaterial>(address); }
  static SpriteGroupDraw& Draw(uint32_t address) { return *GuestRecord<SpriteGroupDraw>(address); }
  static render::GlArraySlot& ArraySlot(uint32_t slot) { return render::VertexArrayState().slots[slot]; }
  static uint32_t Counter(uint32_t k) { return gSpritePackageHeader->model_draw_counters[k]; }

  static std::vector<render::ShaderOptionCall> CallsOf(render::ShaderOptionCallKind kind) {
    std::vector<render::ShaderOptionCall> calls;
    for (const render::ShaderOptionCall& call : render::GetShaderOptionCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }
};

}  // namespace korvend::sprites::test
