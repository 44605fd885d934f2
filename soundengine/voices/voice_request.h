#pragma once
// The request the front end queues on a voice pool for the engine side:
// create a voice source (kind 0), create one from another (kind 1) or mark
// one for removal (kind 2). The engine side marks it finished; the front
// end frees it.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kVoiceRequestCreate = 0;
inline constexpr uint32_t kVoiceRequestDerive = 1;
inline constexpr uint32_t kVoiceRequestRetire = 2;
inline constexpr uint32_t kVoiceRequestFinished = 1;

struct VoiceRequest {
  be_u32 previous;
  be_u32 next;
  be_u32 word;
  be_u32 state;
  be_u32 kind;
  be_u32 handle;  // the source's id
  be_u32 baseId;
};
KORVEND_RECORD_SIZE(VoiceRequest, 28);

}  // namespace korvend::soundengine
