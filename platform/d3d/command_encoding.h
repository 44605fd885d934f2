#pragma once
// The command-buffer format, generated from the backend call list so that it
// always covers every device call. All words are big-endian.
//
//   entry   := header word, payload word count, payload words
//   header  := call id << 16 | predication selection << 8
//   payload := each argument in order: a 4-byte scalar is one word (floats as
//              their bits), a struct is its fields in declaration order, a
//              span is its element count followed by its elements.

#include "platform/d3d/backend.h"
#include "platform/d3d/command_buffer.h"

#include <cstdint>

namespace korvend::d3d {

enum class CommandId : uint16_t {
  kNone = 0,
#define KORVEND_D3D_COMMAND_ID(Name, Params, Args) k##Name,
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_COMMAND_ID)
#undef KORVEND_D3D_COMMAND_ID
  kEnd,
};

constexpr uint32_t kCommandEntryHeaderBytes = 8;

const char* CommandName(CommandId id);

// The backend that appends each call to the device's open command buffer.
// Calls not tied to a device go on to the installed backend.
D3DBackend& CommandBufferEncoder();

// Where a replay stopped: at the end, or at the first malformed entry (an
// unknown call, a payload that is not the call's, or bytes that end inside
// an entry).
struct ReplayStop {
  bool malformed = false;
  uint32_t offset = 0;  // bytes from the start of the stream
  uint32_t header = 0;  // the entry's header word, 0 when none was left whole
};

// Plays `bytes` bytes of recorded calls on `backend` for `device`, skipping
// entries whose selection shares no bit with `selection`. Stops at the first
// malformed entry, having played the whole entries before it; never reads
// past the given bytes.
ReplayStop ReplayCommands(D3DDevice& device, const be_u32* stream, uint32_t bytes, uint32_t selection,
                          D3DBackend& backend);

}  // namespace korvend::d3d
