#pragma once
// The frame draw records (the fragment vector, the clear colour, the scene
// layer's float, the main view's copies and the vertex-parameter blocks,
// back to back in guest memory) as a benchmark found them, put back when the
// keeper ends: for a benchmark that starts the frame resources or draws the
// game's frame, which write them. Needs the title image.

#include "game/flow/frame_draw_state.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::bench {

class KeptFrameDrawRecords {
 public:
  KeptFrameDrawRecords() {
    const uint8_t* records = GuestRecord<uint8_t>(flow::kFragmentParamVectorAddress);
    bytes_.assign(records, records + (flow::kFrameDrawRecordsEnd - flow::kFragmentParamVectorAddress));
  }
  ~KeptFrameDrawRecords() {
    std::memcpy(GuestRecord<uint8_t>(flow::kFragmentParamVectorAddress), bytes_.data(), bytes_.size());
  }
  KeptFrameDrawRecords(const KeptFrameDrawRecords&) = delete;
  KeptFrameDrawRecords& operator=(const KeptFrameDrawRecords&) = delete;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace korvend::bench
