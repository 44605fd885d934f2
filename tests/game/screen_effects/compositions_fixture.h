#pragma once
// The compositions on the recorder with task 26 running: render targets of
// distinct sizes, so that each draw's quad names the entry it went into,
// and the draws read back as passes with the texture of every unit.

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/draw/texture_table.h"
#include "game/render/graphics_device.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"

namespace korvend::screen_effects::test {

// One draw: the far corner of its quad, the device texture on units 0..7
// and the coordinates of each unit's four corners.
struct RecordedPass {
  float width = 0, height = 0;
  uint32_t textures[8] = {};
  std::vector<float> coords[8];
};

class CompositionsFixture : public ScreenEffectTaskFixture {
 protected:
  // Entries of the compositions: the scene at the view's 64 x 32, the
  // others each of a size of its own.
  struct Size {
    uint32_t index;
    int32_t width, height;
  };
  static constexpr Size kSizes[] = {{0, 64, 32}, {3, 30, 14}, {4, 28, 12}, {5, 26, 10}, {6, 24, 8},
                                    {7, 20, 9},  {8, 18, 7},  {9, 16, 5},  {10, 14, 3}, {12, 62, 30},
                                    {13, 60, 28}, {17, 22, 6}, {18, 256, 1}, {19, 255, 1}};

  void SetUp() override {
    ScreenEffectTaskFixture::SetUp();
    // Program ids count from 0, which also means none: the built-in
    // programs take the first ids, as at the device's start, and the task's
    // init compiles the kinds' programs after them.
    render::BuildBuiltinPrograms();
    InitScreenEffectTask(WorkAddress());
    MakeTargets();
    Work().source_target = Entry(kSceneTarget);
    render::glNormal3f(0.0f, 0.0f, 1.0f);
    render::glVertexAttrib1sARB(6, 0);
    TakeTexts();
  }

  using Pass = RecordedPass;

  // The entries above; task 26's exit releases them.
  static void MakeTargets() {
    for (const Size& size : kSizes) MakeTarget(size.index, size.width, size.height, size.index == 0 ? 24 : 0);
    RenderTargetEntry& depth = EntryRecord(kSceneDepthTarget);
    depth = EntryRecord(kSceneTarget);
    depth.texture_name = Object(kSceneTarget).depth_texture;
  }
  std::vector<Pass> Passes() {
    const std::vector<d3d::RecordedCall> calls = recorder_.Calls();
    std::vector<Pass> passes;
    uint32_t units[8] = {};
    size_t next_call = 0;
    for (const d3d::RecordedDraw& draw : recorder_.Draws()) {
      for (; next_call < draw.call_index && next_call < calls.size(); ++next_call) {
        const std::string& text = calls[next_call].text;
        unsigned unit = 0, texture = 0;
        if (std::sscanf(text.c_str(), "SetTexture(unit=%u, texture=0x%x)", &unit, &texture) == 2 && unit < 8) {
          units[unit] = texture;
        }
      }
      Pass pass;
      std::copy(std::begin(units), std::end(units), std::begin(pass.textures));
      for (const auto& attribute : draw.vertices.attributes) {
        if (attribute.element.usage == 0) {
          for (size_t i = 0; i + 2 < attribute.values.size(); i += 3) {
            pass.width = std::max(pass.width, attribute.values[i]);
            pass.height = std::max(pass.height, attribute.values[i + 1]);
          }
        } else if (attribute.element.usage == 5 && attribute.element.usage_index < 8) {
          pass.coords[attribute.element.usage_index] = attribute.values;
        }
      }
      passes.push_back(pass);
    }
    return passes;
  }

  // The device texture of an entry, as SetTexture names it.
  static uint32_t TextureOf(uint32_t index) {
    const uint32_t name = EntryRecord(index).texture_name;
    return name == 0 ? 0u : uint32_t{render::TextureState().records[name - 1].texture};
  }
  // The entry a pass drew into, by its quad; -1 for none.
  static int32_t TargetOf(const Pass& pass) {
    for (const Size& size : kSizes) {
      if (pass.width == static_cast<float>(size.width) && pass.height == static_cast<float>(size.height)) {
        return static_cast<int32_t>(size.index);
      }
    }
    return -1;
  }
  static std::vector<int32_t> Targets(const std::vector<Pass>& passes) {
    std::vector<int32_t> targets;
    for (const Pass& pass : passes) targets.push_back(TargetOf(pass));
    return targets;
  }

  // An entry of `kind` with its defaults and the running task's programs;
  // `edit` changes the request first.
  template <typename Edit>
  uint32_t MakeEntry(int32_t kind, Edit edit) {
    GuestStackScratch request(sizeof(ScreenEffectRequest));
    std::memset(request.as<uint8_t>(), 0, sizeof(ScreenEffectRequest));
    InitScreenEffectRequest(kind, request.address());
    edit(*request.as<ScreenEffectRequest>());
    StoreScreenEffectEntry(entry_.address(), request.address(), GuestPtrTo(&Work().kind_state[kind]).address());
    return entry_.address();
  }
  uint32_t MakeEntry(int32_t kind) {
    return MakeEntry(kind, [](ScreenEffectRequest&) {});
  }
  static void SetFloat(ScreenEffectRequest& r, int word, float value) { r.params[word] = std::bit_cast<uint32_t>(value); }
  static bool Presented() { return (Work().flags & kPresentedFlag) != 0; }

  GuestStackScratch entry_{sizeof(ScreenEffectEntry)};
};

}  // namespace korvend::screen_effects::test
