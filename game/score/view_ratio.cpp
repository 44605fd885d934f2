#include "game/score/view_ratio.h"

#include "game/play/view_size.h"

namespace korvend::score {

float GetViewAspect() { return play::gViewSize->aspect; }

}  // namespace korvend::score
