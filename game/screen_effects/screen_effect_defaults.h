#pragma once
// A request's defaults by kind: the kind, a one-frame lifetime, extra 0 and
// the parameter words the kind's routines expect when nobody sets them.
// Words a kind does not name keep what the caller had in them.

#include <cstdint>

namespace korvend::screen_effects {

// Any kind is accepted; only kinds 1 to 36 have parameter defaults.
void InitScreenEffectRequest(int32_t kind, uint32_t request);

}  // namespace korvend::screen_effects
