#pragma once
// What the file layer's operations share: finding a record by id, keeping
// the platform's error, and the converted copy of a path.

#include "game/data/file_layer.h"
#include "generated/default/guest_thread.h"

#include <cstdint>
#include <optional>

namespace korvend::data {

// The first record in table order whose id is `id`, or null.
FileLayerRecord* FindFileRecord(int32_t id);

// Keeps the calling thread's last platform error in FileLayerLastError.
void StoreFileLayerError();

// A copy of a guest path on the guest stack with every kAltPathSeparator
// turned into a backslash; released when it goes out of scope.
class ConvertedPath {
 public:
  explicit ConvertedPath(uint32_t path);
  uint32_t address() const { return scratch_.address(); }

 private:
  static uint32_t CopySize(uint32_t path);
  GuestStackScratch scratch_;
};

}  // namespace korvend::data
