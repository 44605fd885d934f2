#pragma once
// The record through which an asynchronous system call reports completion:
// the call returns kErrorIoPending at once and the record's status word keeps
// that value until the operation has finished.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/xapi/last_error.h"

namespace korvend::xam {

struct XOverlapped {
  be_u32 internal_low;   // status: kErrorIoPending while running, then the result code
  be_u32 internal_high;  // bytes transferred
  be_u32 internal_context;
  be_u32 event;               // signalled on completion when not 0
  be_u32 completion_routine;  // not run by these stand-ins
  be_u32 completion_context;
  be_u32 extended_error;
};
KORVEND_RECORD_SIZE(XOverlapped, 28);
KORVEND_FIELD_AT(XOverlapped, internal_low, 0);
KORVEND_FIELD_AT(XOverlapped, event, 12);
KORVEND_FIELD_AT(XOverlapped, extended_error, 24);

inline bool XHasOverlappedIoCompleted(const XOverlapped& overlapped) {
  return overlapped.internal_low != xapi::kErrorIoPending;
}

}  // namespace korvend::xam
