#pragma once
// Model groups: at start a handled model effect (the record's model under
// a scaled diagonal transform at the position, the caller's group handed
// on), two children of kinds 71 and 47 sized by the record, an emitter and
// an impulse, all at the position. `UpdateModelGroup` carries them and
// finishes the group once they are done.

#include <cstdint>

namespace korvend::camera {

inline constexpr uint32_t kModelGroupModel = 0x02050000;

uint32_t InitModelGroup(uint32_t object);

}  // namespace korvend::camera
