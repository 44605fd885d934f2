#pragma once
// A fresh loader over the file layer for one benchmark, with its load
// requests initialised, closed and forgotten at its end.

#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/memory/heap_set.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/new_loader.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace korvend::data {

struct BenchLoader {
  GuestThreadContext thread;

  explicit BenchLoader(const std::vector<uint32_t>& requests) {
    static bool heaps = (core::InitHeapSet(), true);
    (void)heaps;
    InitFileLayer();
    test::ConstructNewLoader();
    for (uint32_t request : requests) {
      std::memset(vela::GuestMemory::HostAddress(request), 0, sizeof(LoadRequest));
      InitLoadRequest(request);
    }
  }
  ~BenchLoader() {
    ShutdownLoader();
    test::ForgetLoader();
    ShutdownFileLayer();
  }
};

}  // namespace korvend::data
