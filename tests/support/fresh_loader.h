#pragma once
// A resource loader constructed afresh over a started file layer for one
// test, drained and closed at its end, and the pumping that a frame loop
// would do. Needs the title image and a guest context on the thread.

#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/support/new_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace korvend::test {

class FreshLoader {
 public:
  FreshLoader() {
    data::InitFileLayer();
    ConstructNewLoader();
    data::ResetLoaderActivity();
  }
  ~FreshLoader() {
    xapi::HoldFileReads(false);
    // Tests halt the loader by its byte alone; the drain needs it running.
    data::gResourceLoaderStorage->halted = 0;
    data::ShutdownLoader();
    data::ShutdownFileLayer();
  }
  FreshLoader(const FreshLoader&) = delete;
  FreshLoader& operator=(const FreshLoader&) = delete;

  // Runs passes until the request is no longer busy. While its read is in
  // flight a pass has nothing to do, so it waits a moment for the I/O thread.
  static void PumpUntilIdle(uint32_t request) {
    for (int i = 0; i < 10'000 && data::IsLoadRequestBusy(request); ++i) {
      data::PumpLoader();
      if (data::LoadRequestAt(request).state == data::kLoadReading) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    ASSERT_FALSE(data::IsLoadRequestBusy(request)) << "the request never finished";
  }
};

}  // namespace korvend::test
