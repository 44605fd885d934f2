#pragma once
// The per-frame update of a model instance from its owner's parameters.
//
// Built only as far as today's callers need: the motion steps and the
// feature dispatch do not exist yet, so the update only keeps each call (the
// last 256, in order) for whoever checks what the owners asked for; a null
// instance does nothing.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"

#include <cstdint>
#include <vector>

namespace korvend::scene {

void UpdateModelInstanceByType(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);

struct ModelUpdateCall {
  uint32_t instance;
  ModelUpdateParams params;  // as the owner built it
};
const std::vector<ModelUpdateCall>& GetModelUpdateCalls();
void ClearModelUpdateCalls();

}  // namespace korvend::scene
