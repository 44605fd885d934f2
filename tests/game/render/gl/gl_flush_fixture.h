#pragma once
// A device on the recorder with a program table as the built-in set leaves
// it: ten records with shaders (built-in vertex programs 0, 2, ..., 8, fragment
// programs 1, 3, ..., 9) and two game programs, 10 (vertex) and 11 (fragment).
// Every record has its own shader object, all made from one small compiled
// text per kind. The set-up ends with one flush, so each test starts with
// nothing pending and the pair for no texture unit bound.

#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_state.h"
#include "gl_device_fixture.h"
#include "platform/d3d/backend.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvend::render::test {

inline constexpr uint32_t kGameVertexProgram = 10;
inline constexpr uint32_t kGameFragmentProgram = 11;

// Floats in guest memory for the calls that take a pointer; they live on the
// guest stack until the end of the full expression that made them.
class GuestFloats {
 public:
  GuestFloats(std::initializer_list<float> values) : scratch_(static_cast<uint32_t>(values.size() * 4)) {
    be_f32* out = scratch_.as<be_f32>();
    for (float v : values) *out++ = v;
  }
  GuestPtr<const be_f32> ptr() const { return GuestPtr<const be_f32>(scratch_.address()); }

 private:
  GuestStackScratch scratch_;
};

class GlFlushFixture : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    MakePrograms();
    FlushPendingGpuState();
    Flush();
  }

  // Runs the flush and returns what reached the backend. The device sends a
  // constant block at its next call, which the draw after a flush would be;
  // here an empty call stands in for it.
  std::vector<std::string> Flush() {
    FlushPendingGpuState();
    d3d::DeviceBackend(device());
    return TakeTexts();
  }

  static GlProgramObject& Program(uint32_t id) { return ProgramState().program_table.get()[id]; }

 private:
  void MakePrograms() {
    GlProgramState& state = ProgramState();
    GuestStackScratch ids(12 * 4);
    GenProgramsCore(state, 12, GuestPtr<be_u32>(ids.address()));
    for (uint32_t k = 0; k < kBuiltinProgramPairs; ++k) {
      state.builtin_vertex_programs[k] = 2 * k;
      state.builtin_fragment_programs[k] = 2 * k + 1;
    }
    Compile(kGlVertexProgramArb, 0,
            "float4 main(float3 position : POSITION0) : SV_Position { return float4(position, 1.0); }");
    Compile(kGlFragmentProgramArb, 1, "float4 color : register(c0);\nfloat4 main() : SV_Target { return color; }");
    for (uint32_t id = 2; id < 12; ++id) {
      uint32_t target = id % 2 == 0 ? kGlVertexProgramArb : kGlFragmentProgramArb;
      GlProgramObject& model = Program(id % 2);
      BindProgramCore(state, target, id);
      CreateProgramShader(state, target, model.code_size.get(), model.code.address());
      ASSERT_NE(Program(id).shader.get(), 0u) << "program " << id;
    }
    state.bound_vertex_program = kGameVertexProgram;
    state.bound_fragment_program = kGameFragmentProgram;
    state.applied_vertex_program = kNoProgram;
    state.applied_fragment_program = kNoProgram;
  }

  void Compile(uint32_t target, uint32_t id, const char* text) {
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    GuestStackScratch guest_text(length + 1);
    std::memcpy(guest_text.as<char>(), text, length + 1);
    BindProgramCore(ProgramState(), target, id);
    CompileProgramString(ProgramState(), target, length, guest_text.address());
    ASSERT_NE(Program(id).shader.get(), 0u) << "program " << id;
  }
};

}  // namespace korvend::render::test
