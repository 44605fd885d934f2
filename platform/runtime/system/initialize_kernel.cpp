#include "platform/runtime/system/initialize_kernel.h"

#include "platform/kernel/cache_device.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/virtual_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/system/guest_file.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/system/runtime.h"
#include "platform/runtime/logging.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/virtual_memory.h"

namespace vela::kernel {
namespace {

constexpr uint32_t kMaxCrtHeapSizeMb = 512;

uint32_t g_crt_heap_base = 0;

}  // namespace

void InitializeKernel(Runtime* runtime, system::KernelState* kernel_state) {
  // The title image supplies the title id when it loads.
  kernel_state->set_title_id(0);
  // The game's file layer reads its data files from the runtime's game data folder.
  if (runtime) {
    korvend::kernel::SetGameFileResolver([root = runtime->game_data_root()](std::string_view guest_path, korvend::kernel::GamePathTarget target) {
          return korvend::kernel::ResolveGamePath(root, guest_path, target);
        });
    // The one writable device, "cache:\", is the title's folder of the cache root.
    if (!runtime->cache_root().empty()) korvend::kernel::SetCacheDeviceFolder(runtime->cache_root() / "title");
    // Saved content lives with the user's data, never with the game's.
    if (!runtime->user_data_root().empty()) {
      korvend::xam::SetUserContentFolder(runtime->user_data_root() / "content");
      // The profile's earned achievements, so that one earned before is not announced again.
      kernel_state->KeepAchievementsIn(runtime->user_data_root() / "achievements.txt");
    }
  }
  // The frame pacing and the renderer wait on vertical blanks, window or not.
  korvend::kernel::SystemVblankSource().Start();
}

namespace crt {

bool InitHeap(uint32_t size_mb, uint8_t* guest_memory) {
  if (size_mb == 0 || size_mb > kMaxCrtHeapSizeMb) {
    VELA_LOG("core", spdlog::level::err, "velacrt heap size {} MiB is outside 1..{} MiB", size_mb, kMaxCrtHeapSizeMb);
    return false;
  }
  if (!guest_memory || guest_memory != GuestMemory::Base()) {
    VELA_LOG("core", spdlog::level::err, "velacrt heap needs the reserved guest memory");
    return false;
  }
  // From the virtual allocator, so the heap never overlaps the title's own allocations.
  namespace memory = korvend::kernel;
  uint32_t base =
      korvend::xapi::VirtualAlloc(0, size_mb << 20, memory::kMemReserve | memory::kMemCommit, memory::kPageReadWrite);
  if (base == 0) {
    VELA_LOG("core", spdlog::level::err, "velacrt heap of {} MiB: no guest memory left", size_mb);
    return false;
  }
  g_crt_heap_base = base;
  return true;
}

uint32_t HeapBase() { return g_crt_heap_base; }

}  // namespace crt
}  // namespace vela::kernel
