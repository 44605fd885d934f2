// Device ownership on the GL backend: the context follows the thread that
// owns the device, and a thread that may not draw makes no GL call.

#include "tests/platform/d3d/opengl/gl_backend_fixture.h"

#include "platform/d3d/thread_ownership.h"
#include "tests/support/log_recorder.h"

#include <thread>

namespace korvend::d3d::opengl::test {
namespace {

constexpr uint32_t kBlackArgb = 0xFF000000;
constexpr uint32_t kBlackRgba = 0x000000FF;
constexpr D3DVertexElement kPosition{0, 0, kElementFloat3, 0, kUsagePosition, 0};
constexpr D3DVertexElement kColor{0, 12, kElementUbyte4N, 0, kUsageColor, 0};

class GlOwnershipTest : public GlBackendTest {
 protected:
  // Everything a quad over the whole target needs, bound on the device.
  void PrepareQuad(uint8_t r, uint8_t g, uint8_t b) {
    UseBuiltinPair(0);
    UseDeclaration({kPosition, kColor});
    VertexBytes quad;
    for (auto [x, y] : {std::pair{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
      quad.F(x).F(y).F(0.5f).B(r, g, b, 255);
    }
    D3DSetStreamSource(device_, 0, CreateVertexBuffer(quad.bytes), 0, 16, 1);
  }
  void DrawQuad() { D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4); }

  // Locked mode, the device owned by nobody: the test thread gave it up.
  void EnterLockedMode() {
    D3DSetThreadOwnershipMode(device_, 0);
    D3DReleaseThreadOwnership(device_);
  }
};

TEST_F(GlOwnershipTest, InLockedModeADrawFromTheOwningThreadAppears) {
  PrepareQuad(0, 255, 0);
  ClearTarget(kBlackArgb);
  EnterLockedMode();

  std::thread([&] {
    D3DAcquireThreadOwnership(device_);
    DrawQuad();
    D3DReleaseThreadOwnership(device_);
  }).join();
  D3DAcquireThreadOwnership(device_);

  EXPECT_EQ(ReadTarget().At(kTargetWidth / 2, kTargetHeight / 2), 0x00FF00FFu);
}

// The other thread's draw and clear make no GL call; each thread is logged
// once however often it calls.
TEST_F(GlOwnershipTest, ACallFromAThreadThatMayNotDrawIsRefusedAndLoggedOnce) {
  struct Case {
    const char* what;
    bool locked;
    const char* reason;
  } cases[] = {
      {"locked mode, the test thread owns the device", true, "in locked mode the device is owned by thread"},
      {"normal mode, the context is current on the test thread", false, "the GL context is current on another thread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareQuad(0, 255, 0);
    ClearTarget(kBlackArgb);
    D3DSetThreadOwnershipMode(device_, c.locked ? 0 : 1);
    D3DAcquireThreadOwnership(device_);
    korvend::test::LogRecorder log;

    std::thread([&] {
      DrawQuad();
      D3DClear(device_, 0, 0, kClearColorTargets, 0xFFFFFFFF, 1, 0);
    }).join();

    EXPECT_EQ(ReadTarget().At(kTargetWidth / 2, kTargetHeight / 2), kBlackRgba);
    std::vector<std::string> warnings = log.Texts("d3d", spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with(fmt::format("GL backend: DrawVertices for device 0x{:08X} refused", device_)))
        << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    D3DReleaseThreadOwnership(device_);
    D3DSetThreadOwnershipMode(device_, 1);
  }
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
