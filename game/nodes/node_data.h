#pragma once
// The node data file: loaded once at boot into a buffer of heap 4, checked,
// then converted in place (little-endian words to big-endian, file offsets
// to addresses) so the spawn scripts read it as plain records. A file the
// check refuses is logged and left unconverted, and the node data is an
// empty layout (no stage has a script); the loaded byte is set either way,
// so the boot goes on.

#include "game/data/load_request.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr uint32_t kNodeDataHeap = 4;
inline constexpr uint32_t kNodeLoadRequestRow = 0x824FB680;
inline constexpr uint32_t kNodeLoadRequestExitStub = 0x82501280;

extern GuestGlobal<data::LoadRequest> NodeLoadRequest;  // 0x842850CC
extern GuestGlobal<uint8_t> gNodeDataReady;             // the loaded byte
extern GuestGlobal<be_u32> gNodeData;                   // the converted image, or 0

// Clears the loaded byte and the data word, submits the file with heap 4 and
// the completion callback (the loaded byte's address as context). A load
// that cannot start is logged and leaves the empty layout loaded.
void AcquireNodeData();
// The completion callback: the check, then the conversion of a file that
// passed; the loaded byte last. Answers 0, so the request completes.
uint32_t OnTask7NodeDataLoaded(uint32_t data, uint32_t context);
uint8_t IsNodeDataLoaded();

// Converts the image at gNodeData in place; the file must have passed
// CheckNodeDataFile. A script shared by several stages is converted once.
void ParseNodeDataFile();
// Reverses the descriptor's ten words and two 16-bit values in place; the
// four bytes at 40..43 stay, the event offset is relocated by the parser.
void ConvertNodeDescriptor(uint32_t descriptor);

// The initialiser row: the request constructed, its exit stub registered.
void ConstructNodeLoadRequestRow();
// The exit stub: the request released.
void ReleaseNodeLoadRequestStub();

}  // namespace korvend::nodes
