#include "game/player/player_hit_sources.h"

#include <array>
#include <cstddef>

namespace korvend::player {
namespace {

struct SourceAnswers {
  int32_t contact = 0;
  int32_t model = 0;
};
std::array<SourceAnswers, kPlayerRecordCount> gAnswers{};

size_t Slot(int32_t index) { return index == 1 ? 1u : 0u; }

}  // namespace

int32_t GetContactHitDamage(RecordPtr record) { return gAnswers[Slot(record->index)].contact; }
int32_t GetModelHitDamage(RecordPtr record) { return gAnswers[Slot(record->index)].model; }

void SetHitSourceDamageForTest(int32_t index, int32_t contact, int32_t model) {
  gAnswers[Slot(index)] = {contact, model};
}

void ClearHitSourceDamage() { gAnswers = {}; }

}  // namespace korvend::player
