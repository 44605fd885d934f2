#pragma once
// Sprite packages as a finished load leaves them: package 0 with `count`
// elements named m0, m1, ... in front of the view, or a model of the
// caller's, with the name directory. Shared by the benchmarks that draw
// sprite models.

#include "bench/bench_sprite_data.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"
#include "tools/sprite_package_writer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::sprites {

inline std::string BenchElementName(uint32_t i) { return "m" + std::to_string(i); }

// The model of `spec` in package `slot`, its elements named by `names`.
inline void LoadBenchSpriteModel(const char* bench, int32_t slot, const tools::SpriteModelSpec& spec,
                                 const std::vector<tools::DirectoryName>& names) {
  const uint32_t count = static_cast<uint32_t>(spec.elements.size());
  const tools::BuiltSpriteModel built = tools::BuildSpriteModel(spec);
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
  const uint32_t model = BenchGuestCopy(bench, built.bytes);
  if (FixupSpriteLayout(model, static_cast<uint32_t>(built.bytes.size()), 0) != 1) {
    BenchFail(bench, "model refused");
  }
  std::memset(static_cast<void*>(&record), 0, sizeof(SpritePackageSlot));
  record.number = slot;
  record.model = model;
  record.model_done = 1;
  record.pack_done = 1;
  record.element_records = BenchGuestCopy(bench, std::vector<uint8_t>(count * sizeof(SpriteElementRecord)));
  record.list_count = 2 * count;
  for (uint32_t i = 0; i < count; ++i) {
    GuestRecord<SpriteElementRecord>(record.element_records)[i].opaque_counters[6] = 1u;
  }
  InstallSpriteDirectory(bench, names);
  BuildSpriteElementTable(slot, model);
}

inline void LoadBenchSpritePackage(const char* bench, uint32_t count) {
  tools::SpriteModelSpec spec;
  std::vector<tools::DirectoryName> names;
  for (uint32_t i = 0; i < count; ++i) {
    spec.elements.push_back(tools::SpriteElementSpec{BenchElementName(i), {0.0f, 0.0f, -10.0f, 1.0f}, {}, 1});
    names.push_back({BenchElementName(i), static_cast<int32_t>(i)});
  }
  LoadBenchSpriteModel(bench, 0, spec, names);
}

}  // namespace korvend::sprites
