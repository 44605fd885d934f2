#include "game/play/view_position.h"

namespace korvend::play {

// No view is ever current until the view manager's views exist.
GuestPtr<be_f32> GetViewPosition(GuestPtr<be_f32> /*out*/) { return GuestPtr<be_f32>(0u); }

}  // namespace korvend::play
