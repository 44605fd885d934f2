#pragma once
// Two zeroed guest words on the guest stack for the size, count and answer
// words a platform call fills, given back at the end of the scope.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::services {

class GuestScratch {
 public:
  GuestScratch() : scratch_(2 * sizeof(be_u32)) {
    *Word(0) = 0;
    *Word(1) = 0;
  }
  GuestPtr<be_u32> Word(uint32_t index) const {
    return GuestPtr<be_u32>(scratch_.address() + index * sizeof(be_u32));
  }

 private:
  GuestStackScratch scratch_;
};

}  // namespace korvend::services
