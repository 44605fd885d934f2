#pragma once
// Texts of the title image that the descriptor heap uses: the owner tags of
// the free pieces it splits off blocks, and the header of its dump.

#include "game/memory/image_constants_heap.h"
#include "generated/default/guest_global.h"

namespace korvend::core {

// Alignment padding split off in front of (low end) or behind (high end) a block.
extern ImageConstant<HeapLabel> kDescriptorPaddingTag;
// The rest of a free block that a smaller allocation leaves over.
extern ImageConstant<HeapLabel> kDescriptorRemainderTag;
// Dump header (fmt syntax): name, first usable address, usable size.
extern ImageConstant<HeapFormat> kDescriptorHeapDumpHeader;

}  // namespace korvend::core
