// The GL layer drawing on the GL backend: the device set-up, a clear, an
// immediate-mode triangle through the built-in programs and the swap, read
// back from what reaches the present sink.

#include "game/draw/draw_item.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/score/view_settings.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_viewport_state.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

#include <thread>

namespace korvend::d3d::opengl::test {
namespace {

TEST_F(GlLayerOnBackendTest, ImmediateTriangleReachesThePresentedFrame) {
  IdentityFullFrameView();
  render::glClearColor(0, 0, 1, 1);
  render::glClear(render::kGlColorBufferBit);
  render::glBegin(render::kGlTriangles);
  render::glColor4f(1, 0, 0, 1);
  render::glVertex3f(-0.5f, -0.5f, 0);
  render::glVertex3f(0.5f, -0.5f, 0);
  render::glVertex3f(0, 0.5f, 0);
  render::glEnd();
  render::SwapBuffersCore();
  kernel::SystemVblankSource().StepVblank();  // presents the queued swap

  ASSERT_FALSE(sink_.frames.empty());
  const GlImage& frame = sink_.frames.back();
  ASSERT_EQ(frame.width, 1280u);
  ASSERT_EQ(frame.height, 720u);
  EXPECT_EQ(frame.At(640, 400), 0xFF0000FFu) << "inside the triangle";
  EXPECT_EQ(frame.At(10, 10), 0x0000FFFFu) << "the clear colour";
  EXPECT_EQ(frame.At(640, 150), 0x0000FFFFu) << "above the apex: y is up in clip space";
}

// Locked mode as the loading code uses it: the game thread gives the device
// up, and a GL call on another thread owns it (and the context) for the
// call's length.
TEST_F(GlLayerOnBackendTest, InLockedModeADrawFromAnotherThreadAppears) {
  IdentityFullFrameView();
  render::glClearColor(0, 0, 1, 1);
  render::glClear(render::kGlColorBufferBit);
  auto triangle = [](float x) {
    render::glBegin(render::kGlTriangles);
    render::glColor4f(1, 0, 0, 1);
    render::glVertex3f(x - 0.2f, -0.2f, 0);
    render::glVertex3f(x + 0.2f, -0.2f, 0);
    render::glVertex3f(x, 0.3f, 0);
    render::glEnd();
  };
  // The game thread's draw leaves no state for the other thread's flush,
  // which runs before its GL call takes the device.
  triangle(-0.6f);

  render::EnableGpuLocking();
  std::thread([&] {
    GuestThreadContext thread;
    triangle(0);
  }).join();
  render::DisableGpuLocking();

  GlImage image = backend_->ReadBackSurface(render::DeviceState().render_target.get());
  EXPECT_EQ(image.At(256, 360), 0xFF0000FFu) << "the game thread's triangle";
  EXPECT_EQ(image.At(640, 360), 0xFF0000FFu) << "the other thread's triangle";
  EXPECT_EQ(image.At(640, 100), 0x0000FFFFu) << "the clear colour";
}

// The composer's layer passes lay items out in pixels of the view with y
// growing downwards, whatever projection the caller left: a bar queued at
// pixel (100, 300) is there in the frame.
TEST_F(GlLayerOnBackendTest, ComposerLayerPassDrawsItemsAtTheirViewPixels) {
  IdentityFullFrameView();
  score::SetViewSize(1280.0f, 720.0f);
  for (int n = 0; n < draw::kDrawLayerCount; ++n) draw::ConstructDrawLayer(draw::DrawLayerAt(n));
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  GuestPtr<draw::DrawLayerRecord> record{xapi::XPhysicalAlloc(sizeof(draw::DrawLayerRecord), 0, 0, 0x20000404)};
  draw::InitDrawItem(GuestPtrTo(&record->item));
  record->kind = draw::kEntryBar;
  record->item.colour = 0xFFFF0000u;
  record->item.position[0] = 100.0f;
  record->item.position[1] = 300.0f;
  record->item.scale[0] = 200.0f;  // length
  record->item.scale[1] = 40.0f;   // thickness, centred on the position
  ASSERT_TRUE(draw::QueueDrawItemOnLayer(0, record));

  render::glClearColor(0, 0, 1, 1);
  render::glClear(render::kGlColorBufferBit);
  figures::SetBrmvFlagByte(8, 1);
  figures::RunComposerStep(8);
  render::SwapBuffersCore();
  kernel::SystemVblankSource().StepVblank();

  ASSERT_FALSE(sink_.frames.empty());
  const GlImage& frame = sink_.frames.back();
  EXPECT_EQ(frame.At(200, 300), 0xFF0000FFu) << "inside the bar";
  EXPECT_EQ(frame.At(200, 330), 0x0000FFFFu) << "below it";
  EXPECT_EQ(frame.At(50, 300), 0x0000FFFFu) << "left of it";
  EXPECT_EQ(frame.At(200, 420), 0x0000FFFFu) << "where y up would have put it";
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
