/*
 * Keeps one optional height for the whole process; until a call stores one, reads fall back to
 * math::kZero.
 */
#include "game/object_pool/pool_view_height.h"

#include "game/math/image_constants_math.h"

#include <optional>

namespace korvend::object_pool {
namespace {
std::optional<float> gHeight;
}  // namespace

float GetPoolViewHeight() { return gHeight.has_value() ? *gHeight : static_cast<float>(*math::kZero); }
void SetPoolViewHeight(float height) { gHeight = height; }

}  // namespace korvend::object_pool
