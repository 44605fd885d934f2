#pragma once
// A resource loader constructed afresh, as if no earlier one had existed:
// shared by the tests, benchmarks and fuzz programs that need a clean loader
// for each case; and its removal, so that whoever comes next finds none.

#include "game/data/resource_loader.h"
#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::test {

inline void ForgetLoader() {
  std::memset(vela::GuestMemory::HostAddress(data::gResourceLoaderStorage.address()), 0,
              sizeof(data::ResourceLoader));
  *data::gLoaderAddress = 0u;
  *data::gLoaderAcquisitions = 0u;
}

inline void ConstructNewLoader() {
  ForgetLoader();
  data::CreateLoader(0);
}

}  // namespace korvend::test
