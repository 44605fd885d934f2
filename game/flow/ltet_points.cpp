/*
 * Keeps a fixed group of light records for each point and category and drives their pool entries
 * from the offers made between updates. An offer marks a record and stores its position; the next
 * update turns those marks into lit or fading entries, then scores and sorts what is lit at each
 * point. Offers and point positions therefore take effect in the lists at the following update.
 * The record flags, the groups and the sorted lists live in shared guest memory, which the init
 * handler must fill before anything is offered.
 */
#include "game/flow/ltet_points.h"

#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/crt/sort_functions.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::flow {
namespace {

GuestPtr<be_f32> PointPosition(int32_t point) { return GuestPtrTo(&gLtetPointArea->positions[point][0]); }

// Summed in the order of the maths area's Vec3Distance.
float SquaredDistance(const be_f32* a, const be_f32* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dz * dz + (dx * dx + dy * dy);
}

float Distance(const be_f32* a, const be_f32* b) { return std::sqrt(SquaredDistance(a, b)); }

const LtetCategoryRow& Category(int32_t category) { return (*LtetCategoryTable)[category]; }

bool IsCategory(int32_t category) { return category >= 0 && category < kLtetCategoryCount; }

// The categories a point lists, in table order, never more than three.
int32_t PointCategoryCount(const LtetPointRow& row) {
  const int32_t n = row.category_count;
  return n < 0 ? 0 : (n > kLtetCategoryCount ? kLtetCategoryCount : n);
}

int32_t GroupSize(int32_t category) {
  const int32_t size = Category(category).group_size;
  return size < 0 ? 0 : size;
}

// Takes the next records in one contiguous run, so the stored first pointer and the category's
// group size describe the whole group. The count is both the index of the first record and the
// running total; the caller checks beforehand that the run fits.
void BuildGroup(int32_t point, int32_t category, int32_t& count) {
  LtetRecord* const first = &gLtetRecords->records[count];
  gLtetPointArea->groups[point][category] = GuestPtrTo(first);
  const LtetCategoryRow& row = Category(category);
  const int32_t size = GroupSize(category);
  for (int32_t k = 0; k < size; ++k) {
    LtetRecord& record = first[k];
    record.claimed = 0;
    record.offered = 0;
    // Kind 3 is the kind that LtetTaskExit frees. When the pool is full this yields 255, and
    // RelightRecords then passes over the record.
    record.entry = AllocLtetEntry(3);
    // Colours and distances come from the template and stay; an offer changes the position alone.
    record.block = (*LtetCategoryTemplates)[category];
    record.priority = row.priority;
    // Offers fill a group from its first record, so a single light uses the one that fades out.
    // The others get 0 frames and go off at once.
    record.fade_out_frames = k == 0 ? int32_t{row.fade_out_frames} : 0;
  }
  count += size;
}

// Squared distances this close to the largest may still give the same
// distance once rooted.
constexpr float kTieMargin = 1.0f - 1e-6f;

// The record of a full group that lies farthest from the point, when that is
// farther than the new offer; the earlier record wins a tie. Squared
// distances find it with one root instead of one per record; only earlier
// records within rounding of it are rooted to settle a tie.
LtetRecord* FarthestRecordBeyond(LtetRecord* group, int32_t size, const be_f32* point, float distance) {
  int32_t farthest = -1;
  float largest = -1.0f;  // below every square; a NaN one is never taken
  for (int32_t k = 0; k < size; ++k) {
    const float square = SquaredDistance(point, group[k].block.position);
    if (square > largest) {
      farthest = k;
      largest = square;
    }
  }
  // Reached with no candidate when every square is NaN.
  if (farthest < 0) return nullptr;
  const float farthest_distance = std::sqrt(largest);
  // Written as a negated test so that a NaN distance also returns null.
  if (!(farthest_distance > distance)) return nullptr;
  for (int32_t k = 0; k < farthest; ++k) {
    const float square = SquaredDistance(point, group[k].block.position);
    // The margin only filters out records that cannot tie; equality of the rooted distances
    // decides.
    if (square >= largest * kTieMargin && std::sqrt(square) == farthest_distance) return &group[k];
  }
  return &group[farthest];
}

void OfferToPoint(int32_t point, int32_t category, int32_t size, float far_distance, const be_f32* position) {
  const GuestPtr<LtetRecord> group = gLtetPointArea->groups[point][category];
  // A null group means the point does not list this category or its records did not fit at init.
  if (!group) return;
  const be_f32* where = gLtetPointArea->positions[point];
  const float distance = Distance(where, position);
  // The light's range and the point's radius add up: a far distance of 20 and a radius of 5 accept
  // an offer at 25 but not one at 26.
  const float reach = far_distance + (*LtetPointTable)[point].radius;
  if (!(distance <= reach)) return;

  LtetRecord* records = group.get();
  LtetRecord* taken = nullptr;
  // The first record without an offer is taken, even if it is still claimed from the last round,
  // so which record follows which object depends on the order of the offers.
  for (int32_t k = 0; k < size && !taken; ++k) {
    if (!records[k].offered) taken = &records[k];
  }
  // A nearer offer overwrites the farthest one, whose light is then dropped at this point.
  if (!taken) taken = FarthestRecordBeyond(records, size, where, distance);
  if (!taken) return;
  // The two flags end at different times: offered is cleared by the next update, while claimed
  // stays until an update finds no new offer.
  taken->claimed = 1;
  taken->offered = 1;
  for (int i = 0; i < 3; ++i) taken->block.position[i] = position[i];
}

void RelightRecords() {
  const int32_t count = gLtetPointArea->record_count;
  for (int32_t j = 0; j < count; ++j) {
    LtetRecord& record = gLtetRecords->records[j];
    if (record.entry == kLtetNoEntry || !record.claimed) continue;
    // A light offered in one round and not in the next arrives here claimed but not offered. It is
    // switched off once, and clearing claimed keeps later updates from restarting the fade.
    if (!record.offered) {
      SwitchLtetEntry(record.entry, 0, record.fade_out_frames);
      record.claimed = 0;
    } else {
      // Zero frames copy the block into the current light too, so the light jumps to its new
      // position. This also cancels a fade-out still running from an earlier round.
      SetLtetEntryTarget(record.entry, GuestPtrTo(&record.block), 0);
      SetLtetEntryActive(record.entry, 1);
      record.offered = 0;
    }
  }
}

void ListPoint(int32_t point) {
  LtetPointArea& area = *gLtetPointArea;
  const LtetPointRow& row = (*LtetPointTable)[point];
  const GuestPtr<be_f32> where = PointPosition(point);
  int32_t length = 0;
  for (int32_t c = 0; c < PointCategoryCount(row); ++c) {
    const int32_t category = row.categories[c];
    if (!IsCategory(category) || !area.groups[point][category]) continue;
    LtetRecord* records = area.groups[point][category].get();
    for (int32_t k = 0; k < GroupSize(category) && length < kLtetRecordCapacity; ++k) {
      LtetRecord& record = records[k];
      // A record that is fading out keeps its value until the last step, so it stays listed while
      // its score sinks with its colours. Entry 255 is skipped here as long as it is off.
      if (LtetEntryForRead(record.entry).value == 0) continue;
      record.score = ScoreLtetEntryForPoint(record.entry, where);
      area.lists[point][length++] = GuestPtrTo(&record);
    }
  }
  area.list_lengths[point] = length;
  // The elements are 4-byte guest addresses of records, and the comparator is passed as a guest
  // function address.
  crt::qsort(GuestPtrTo(&area.lists[point][0]).address(), static_cast<uint32_t>(length), 4,
             GuestAddressOf<&CompareLtetRecords>());
}

// Reads the first three components; alpha does not count.
double Luminance(const be_f32* colour) {
  const double r = *kLuminanceWeightR, g = *kLuminanceWeightG, b = *kLuminanceWeightB;
  return r * float{colour[0]} + g * float{colour[1]} + b * float{colour[2]};
}

float PointLightScore(const LtetLightBlock& block, GuestPtr<be_f32> point) {
  const float distance = Distance(point.get(), block.position);
  const float far = block.far_distance;
  const float zero = *math::kZero, one = *math::kOne;
  // Falls linearly from 1 at the light to 0 at its far distance: far 20 and distance 5 give 0.75.
  // The near distance plays no part, and far must not be zero.
  float f = (far - distance) / far;
  if (f < zero) f = zero;
  if (f > one) f = one;
  return static_cast<float>(f * (Luminance(block.diffuse) + Luminance(block.specular)));
}

}  // namespace

void CreateLtetTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kLtetTaskTag, 0, kLtetTaskGroup);
  tasks::SetTaskHandlers(task, GuestAddressOf<&LtetTaskInit>(), GuestAddressOf<&LtetTaskUpdate>(),
                         GuestAddressOf<&LtetTaskExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
}

void LtetTaskInit() {
  // Makes every group pointer null and every list empty, so points whose groups are not built
  // below are skipped by offers and lists.
  std::memset(static_cast<void*>(gLtetPointArea.get()), 0, sizeof(LtetPointArea));
  int32_t count = 0;
  bool full = false;
  for (int32_t point = 0; point < kLtetPointCount; ++point) {
    const LtetPointRow& row = (*LtetPointTable)[point];
    for (int32_t c = 0; c < PointCategoryCount(row); ++c) {
      const int32_t category = row.categories[c];
      if (!IsCategory(category)) {
        VELA_LOG("flow", spdlog::level::warn, "light point {} names category {}, outside 0..{}; it gets no records",
                 point, category, kLtetCategoryCount - 1);
        continue;
      }
      // A group is built whole or not at all, since offers walk its full size.
      if (full || count + GroupSize(category) > kLtetRecordCapacity) {
        if (!full) {
          VELA_LOG("flow", spdlog::level::warn,
                   "light point {} category {} needs {} records past the {} built; the capacity is {}, so it and "
                   "the later groups get none",
                   point, category, GroupSize(category), count, kLtetRecordCapacity);
        }
        // Stays set, so a smaller group further on gets no records even if it would fit.
        full = true;
        continue;
      }
      BuildGroup(point, category, count);
    }
  }
  gLtetPointArea->record_count = count;
}

void LtetTaskUpdate() {
  // The player's position is stored first because the lists are scored against it. Relighting
  // comes before listing, since a list takes in only entries that are on and scores their current
  // blocks. Offers made before this call were measured against the position from the previous
  // update.
  player::PlayerGetPosition(PointPosition(0));
  RelightRecords();
  for (int32_t point = 0; point < kLtetPointCount; ++point) ListPoint(point);
}

void OfferLtetLight(int32_t category, GuestPtr<be_f32> position) {
  if (!IsCategory(category)) return;
  const int32_t size = GroupSize(category);
  if (size < 1) return;
  const float far_distance = (*LtetCategoryTemplates)[category].far_distance;
  for (int32_t point = 0; point < kLtetPointCount; ++point) {
    // Each point decides for itself, so one object can hold a record, and thus a pool entry, at
    // several points at once.
    OfferToPoint(point, category, size, far_distance, position.get());
  }
}

void SetLtetPoint(int32_t point, GuestPtr<be_f32> position) {
  if (point < 1 || point >= kLtetPointCount) return;
  for (int i = 0; i < 3; ++i) gLtetPointArea->positions[point][i] = position[i];
}

uint32_t GetLtetListItem(int32_t point, int32_t n) {
  if (point < 0 || point >= kLtetPointCount) return kLtetNoEntry;
  // The lists change only in the update, so an item stays the same between updates.
  if (n < 0 || n >= gLtetPointArea->list_lengths[point]) return kLtetNoEntry;
  return gLtetPointArea->lists[point][n]->entry;
}

float ScoreLtetEntryForPoint(uint32_t entry, GuestPtr<be_f32> point) {
  const LtetEntry& light = LtetEntryForRead(entry);
  if (light.value == 0) return *math::kZero;
  const LtetLightBlock& block = light.current;
  switch (block.type) {
    case kLtetPointLight:
      return PointLightScore(block, point);
    case kLtetDirectionalLight:
      // A directional light has no distance term, so the point is ignored; hemisphere colour
      // counts here, ambient does not.
      return static_cast<float>(Luminance(block.diffuse) + Luminance(block.specular) + Luminance(block.hemisphere));
    default:
      return *math::kZero;
  }
}

// The sort passes the addresses of two list elements, each itself a record address, hence the
// double pointer. Priority 1 with score 0.2 comes before priority 2 with score 0.9. Equal pairs
// return 0, which leaves their order to the sort.
int32_t CompareLtetRecords(GuestPtr<GuestPtr<LtetRecord>> a, GuestPtr<GuestPtr<LtetRecord>> b) {
  const LtetRecord& x = *a->get();
  const LtetRecord& y = *b->get();
  if (x.priority != y.priority) return x.priority < y.priority ? -1 : 1;
  if (x.score > y.score) return -1;
  if (x.score < y.score) return 1;
  return 0;
}

}  // namespace korvend::flow
