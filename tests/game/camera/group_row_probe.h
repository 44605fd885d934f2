#pragma once
// A group kind made spawnable for a test: its row's init answers 1 and
// keeps the object it was handed; the row as the image holds it comes back
// when the probe goes.

#include "game/camera/effects/image_constants_effect_groups.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <vector>

namespace korvend::camera::test {

inline std::vector<uint32_t> gAcceptedGroups;
inline uint32_t AcceptGroup(uint32_t object) {
  gAcceptedGroups.push_back(object);
  return 1;
}
inline uint32_t RefuseGroup(uint32_t object) {
  gAcceptedGroups.push_back(object);
  return 0x100;  // a zero low byte
}
inline constexpr GuestFunctionDef kGroupProbeFunctions[] = {GUEST_FUNCTION(AcceptGroup), GUEST_FUNCTION(RefuseGroup)};

class GroupRowProbe {
 public:
  explicit GroupRowProbe(int32_t kind, bool accept = true) : kind_(kind), saved_((*EffectGroupRoutines)[kind]) {
    static const GuestFunctionTable table = TitleFunctionsWith(kGroupProbeFunctions);
    if (&InstalledGuestFunctionTable() != &table) InstallGuestFunctionTable(table);
    gAcceptedGroups.clear();
    (*EffectGroupRoutines)[kind].start =
        accept ? GuestAddressOf<&AcceptGroup>() : GuestAddressOf<&RefuseGroup>();
  }
  ~GroupRowProbe() { (*EffectGroupRoutines)[kind_] = saved_; }
  GroupRowProbe(const GroupRowProbe&) = delete;
  GroupRowProbe& operator=(const GroupRowProbe&) = delete;

  RoutineRow& row() const { return (*EffectGroupRoutines)[kind_]; }

 private:
  int32_t kind_;
  RoutineRow saved_;
};

}  // namespace korvend::camera::test
