// The platform layer's per-frame work with nothing to do: the notification
// poll with no message waiting, and the idle tests of the platform services
// that the game's frame asks (message box, platform screen, profile check,
// system interface, award flush); and the save checksum over a settings
// block beside zlib's.

#include "game/core/service_manager.h"
#include "game/services/award_publisher.h"
#include "game/services/platform_requests.h"
#include "game/services/platform_services.h"
#include "game/services/profile_service.h"
#include "game/services/save_crc.h"
#include "game/services/system_ui_requests.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>

namespace korvend::services {
namespace {

constexpr uint32_t kSettingsBlockBytes = 16868;

struct PlatformBench {
  GuestThreadContext* thread;
  PlatformBench() {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    thread = new GuestThreadContext();
    core::AcquireServiceManager(0);
    StartPlatformServices();
  }
};

void Setup() { static PlatformBench bench; }

void BM_PollSystemNotificationsNoMessage(benchmark::State& state) {
  Setup();
  for (auto _ : state) PollSystemNotifications();
}
BENCHMARK(BM_PollSystemNotificationsNoMessage);

void BM_PlatformServicesIdleFrame(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsSystemUiServiceIdle());
    benchmark::DoNotOptimize(IsPlatformRequestIdle());
    benchmark::DoNotOptimize(IsProfileServiceIdle());
    benchmark::DoNotOptimize(IsSystemUiBusy());
    PollSystemUiRequest();
  }
}
BENCHMARK(BM_PlatformServicesIdleFrame);

void BM_ComputeSaveCrc32SettingsBlock(benchmark::State& state) {
  Setup();
  GuestStackScratch block(kSettingsBlockBytes);
  for (uint32_t i = 0; i < kSettingsBlockBytes; ++i) block.as<uint8_t>()[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeSaveCrc32(block.address(), kSettingsBlockBytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSettingsBlockBytes);
}
BENCHMARK(BM_ComputeSaveCrc32SettingsBlock);

void BM_ZlibCrc32SettingsBlock(benchmark::State& state) {
  static uint8_t bytes[kSettingsBlockBytes];
  for (uint32_t i = 0; i < kSettingsBlockBytes; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, bytes, kSettingsBlockBytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSettingsBlockBytes);
}
BENCHMARK(BM_ZlibCrc32SettingsBlock);

}  // namespace
}  // namespace korvend::services
