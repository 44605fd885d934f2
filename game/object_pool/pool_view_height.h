#pragma once
// The view height of the ground pool (task 11) that frame-relative nodes
// stand on.
//
// Built only as far as the node placement needs: task 11 keeps no height
// yet, so the answer is the base value unless a test sets one.

namespace korvend::object_pool {

float GetPoolViewHeight();
void SetPoolViewHeight(float height);

}  // namespace korvend::object_pool
