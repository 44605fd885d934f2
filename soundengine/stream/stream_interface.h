#pragma once
// The stream interface: a small object in caller memory that answers the
// byte ring's operations for a target ring, mapping each side through its
// side map (the identity: side 0 free space, side 1 data). The decoders call
// it through slots 6-9.
//
// Operation slots: 0 release (nothing), 1 reset, 2 acquire, 3 give back,
// 4 commit, 5 count, 6 acquire, 7 give back, 8 commit, 9 count, 10
// GetViewName, 11 CanAcquireViewSpan, 12 ViewUnsupported.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kStreamInterfaceAreaMinimum = 20;
inline constexpr uint32_t kStreamInterfaceSideCount = 2;

struct StreamInterface {
  be_u32 operations;
  be_u32 class_name;
  be_u32 target;  // a ByteRing, or 0
};
KORVEND_RECORD_SIZE(StreamInterface, 12);

// The interface at (area + 7) & ~7, or 0 after a report for a null area or
// one below 20 bytes.
uint32_t BuildStreamInterface(uint32_t area, uint32_t size);
// Zeroes the interface (a null one is reported).
void ClearStreamInterface(uint32_t view);
// Answers the address of the target word (0 for a null interface, reported).
uint32_t SetStreamInterfaceTarget(uint32_t view, uint32_t target);

// A null interface is reported by each; without a target each answers
// nothing (acquire an empty span, count 0).
uint32_t ReleaseStreamInterface(uint32_t view);
uint32_t ResetViewTarget(uint32_t view);
uint32_t AcquireViewSpan(uint32_t view, uint32_t side, uint32_t maximum, uint32_t span_out);
uint32_t GiveBackViewSpan(uint32_t view, uint32_t side, uint32_t span);
uint32_t CommitViewSpan(uint32_t view, uint32_t side, uint32_t span);
// The target's count; -1 for a null interface.
uint32_t CountViewBytes(uint32_t view, uint32_t side);
uint32_t GetViewName(uint32_t view);
// 1 when length bytes can be acquired on the side now; the acquired length
// goes to *available_out (when set). The target is left as it was.
uint32_t CanAcquireViewSpan(uint32_t view, uint32_t side, uint32_t length, uint32_t available_out);
// Reports a warning and does nothing else.
uint32_t ViewUnsupported(uint32_t view);

uint32_t StreamInterfaceTable();

std::span<const GuestFunctionDef> StreamInterfaceGuestFunctions();

}  // namespace korvend::soundengine
