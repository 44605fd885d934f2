#pragma once
// The view settings' aspect: the quotient width / height that
// InitViewSettings and SetViewSize keep.

namespace korvend::score {

float GetViewAspect();

}  // namespace korvend::score
