#pragma once
// The image's tables that choose a parameter set: the key table searched by
// (id, sub-id), its placed sub-tables, and the index table of 29 sets that
// the override picks from.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

// {key, kind, value}: key -1 matches any id.
struct ParamSetKeyEntry {
  be_i32 key;
  be_i32 kind;
  be_u32 value;  // kind 0 the set; kinds 1 and 2 a sub-table
};
KORVEND_RECORD_SIZE(ParamSetKeyEntry, 12);

inline constexpr int32_t kParamSetKindSet = 0;
inline constexpr int32_t kParamSetKindSubId = 1;     // by the sub-id; -1 matches any
inline constexpr int32_t kParamSetKindPoolKey = 2;   // by the sub-id while the pool has a scene key; -1 ends unmatched
inline constexpr int32_t kParamSetAnyKey = -1;

struct ParamSetSubEntry {
  be_i32 sub_key;
  be_u32 set;
};
KORVEND_RECORD_SIZE(ParamSetSubEntry, 8);

// The room at the key table's address: the image's float constants follow.
inline constexpr uint32_t kParamSetKeyTableRoom = 6;
using ParamSetKeyTable = std::array<ParamSetKeyEntry, kParamSetKeyTableRoom>;

inline constexpr uint32_t kParamSetSubTableRoom = 8;
struct ParamSetSubTables {
  std::array<ParamSetSubEntry, kParamSetSubTableRoom> playback_by_stage;  // mode 4
  std::array<ParamSetSubEntry, kParamSetSubTableRoom> play_by_scene;      // mode 7, by the pool's scene key
  std::array<ParamSetSubEntry, kParamSetSubTableRoom> play_by_stage;      // mode 7
};

using ParamSetIndexTable = std::array<be_u32, 29>;

class ParamSetSubTablesImage final : public GuestGlobal<ParamSetSubTables> {
 public:
  explicit ParamSetSubTablesImage(const char* name) : GuestGlobal<ParamSetSubTables>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

// Writes the sub-tables' placed addresses into its entries.
class ParamSetKeyTableImage final : public GuestGlobal<ParamSetKeyTable> {
 public:
  ParamSetKeyTableImage(const char* name, PinnedAt at, const ParamSetSubTablesImage& sub_tables)
      : GuestGlobal<ParamSetKeyTable>(name, at), sub_tables_(sub_tables) {}
  void WriteInitialValue(uint8_t* host) const override;

 private:
  const ParamSetSubTablesImage& sub_tables_;
};

extern ParamSetSubTablesImage kParamSetSubTables;
extern ParamSetKeyTableImage kParamSetKeyTable;                // 0x82027018
extern ImageConstant<ParamSetIndexTable> kParamSetIndexTable;  // 0x82026DE0

// The sets the tables choose, by role.
inline constexpr uint32_t kLoadingScreenParamIndex = 28;

}  // namespace korvend::object_pool
