/*
 * Brings the platform layer up and down by handing two constant step tables to RunAppSteps, and
 * supplies the framework's bodies for the application's virtual slots. Construction and
 * destruction work on the object itself, while the other operations ignore it and act on shared
 * layers such as rendering and services. InitAppFramework has to run before the frame operations,
 * which clear and present through the graphics device it starts. ShutdownAppFramework runs last,
 * as it ends in the launch of another image.
 */
#include "game/core/app_framework.h"

#include "game/audio/audio_front_end.h"
#include "game/core/image_constants_app.h"
#include "game/memory/memory_api.h"
#include "game/memory/small_block_pool.h"
#include "game/core/system_state.h"
#include "game/data/file_layer.h"
#include "game/camera/state/startup_flag.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/graphics_device.h"
#include "game/services/platform_services.h"
#include "platform/xam/network_cleanup.h"
#include "platform/xam/title_launch.h"

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/heap_set_guard.h"
#include "game/memory/small_block_pool_guard.h"
#endif

namespace korvend::core {
namespace {

constexpr uint32_t kClearColourAndDepth = render::kGlColorBufferBit | render::kGlDepthBufferBit;
constexpr uint32_t kClearAll = kClearColourAndDepth | render::kGlStencilBufferBit;

void PresentStartupFrame() {
  float shade = *kStartupClearShade;
  render::glClearColor(shade, shade, shade, *kStartupClearAlpha);
  render::glClear(kClearColourAndDepth);
  render::SwapBuffers();
}

// Sets no colour of its own, so the clear uses whichever clear colour was set last.
void PresentEmptyFrame() {
  render::glClear(kClearAll);
  render::SwapBuffers();
}

// The framework goes on whatever the file cache's start answers.
void StartFileLayer() { data::InitFileLayer(); }

void MarkStartupFlag() { camera::GetStartupFlagByte(); }

void ShutdownNetwork() {
  xam::WSACleanup();
  xam::XNetCleanup();
  xam::XOnlineCleanup();
}

// The pool the game runs on. A build with the guest-heap check starts the
// whole check of the game's run here, its first step: the pool's, and the
// heaps' quarantines.
void BuildSmallBlockPool() {
  SmallBlockPool();
#ifdef KORVEND_GUEST_HEAP_CHECK
  CheckSmallBlockPool();
  QuarantineHeapSet();
#endif
}

// Order matters: the graphics device precedes the start-up frame, which clears and presents, and
// the system state is marked last, once the other steps have returned.
constexpr AppStep kStartupSteps[] = {
    {"small-block pool", BuildSmallBlockPool},
    {"platform services", services::StartPlatformServices},
    {"file layer", StartFileLayer},
    {"audio front end", audio::AudioFrontEndInit},
    {"effect module", MarkStartupFlag},
    {"graphics device", render::StartGraphicsDevice},
    {"built-in programs", render::BuildBuiltinPrograms},
    {"start-up frame", PresentStartupFrame},
    {"system state", MarkSystemStateReady},
};

// Audio goes down before the file layer, the reverse of start-up, where the file layer came first.
constexpr AppStep kShutdownSteps[] = {
    {"last frame", PresentEmptyFrame},
    {"audio front end", audio::AudioFrontEndShutdown},
    {"file layer", data::ShutdownFileLayer},
    {"network", ShutdownNetwork},
};

}  // namespace

std::span<const AppStep> FrameworkStartupSteps() { return kStartupSteps; }

void ConstructAppFramework(GuestPtr<AppFramework> app) {
  app->class_table = kAppFrameworkClass.address();
  app->word1 = kAppWord1;
  app->word2 = 0u;
}

void DestructAppFramework(GuestPtr<AppFramework> app) { app->class_table = kAppFrameworkClass.address(); }

// DestroyGameApp passes its flags through, so on that path the object is freed here: flags 1 or 3
// free it, 0 or 2 only reinstall the table.
void DestroyAppFramework(GuestPtr<AppFramework> app, uint32_t flags) {
  DestructAppFramework(app);
  if (flags & 1) OperatorDelete(app.address());
}

bool InitAppFramework(GuestPtr<AppFramework> /*app*/) {
  RunAppSteps(kStartupSteps, "Start-up");
  return true;
}

bool IsAppReady(GuestPtr<AppFramework> /*app*/) { return true; }

bool PumpAppFramework(GuestPtr<AppFramework> /*app*/) {
  services::PollSystemNotifications();
  return true;
}

void BeginAppFrame(GuestPtr<AppFramework> /*app*/) { render::glClear(kClearAll); }

void EndAppFrame(GuestPtr<AppFramework> /*app*/) { render::SwapBuffers(); }

void ShutdownAppFramework(GuestPtr<AppFramework> /*app*/) {
  // The steps come first because the launch does not return.
  RunAppSteps(kShutdownSteps, "Shutdown");
  xam::XLaunchNewImage(kLaunchImagePath.address(), 0);
}

}  // namespace korvend::core
