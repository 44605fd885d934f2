#include "game/scene/model_instance_update.h"

namespace korvend::scene {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<ModelUpdateCall> gCalls;

}  // namespace

void UpdateModelInstanceByType(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({instance.address(), *params});
}

const std::vector<ModelUpdateCall>& GetModelUpdateCalls() { return gCalls; }

void ClearModelUpdateCalls() { gCalls.clear(); }

}  // namespace korvend::scene
