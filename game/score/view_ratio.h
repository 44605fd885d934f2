#pragma once
// The view settings' aspect: the quotient width / height that SetViewSize
// keeps with them.

namespace korvend::score {

float GetViewAspect();

}  // namespace korvend::score
