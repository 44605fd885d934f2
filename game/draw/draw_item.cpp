/*
 * Fills, copies and chains the records that describe a draw. InitDrawItem belongs first, because
 * it wipes the whole record, including a source or a chain link set earlier.
 */
#include "game/draw/draw_item.h"

#include "game/draw/image_constants_draw.h"
#include "game/draw/texture_table.h"
#include "game/math/image_constants_math.h"

#include <cstring>

namespace korvend::draw {

void InitDrawItem(GuestPtr<DrawItem> item) {
  DrawItem* d = item.get();
  if (d == nullptr) return;
  std::memset(static_cast<void*>(d), 0, sizeof(DrawItem));
  d->colour = 0xFFFFFFFFu;
  d->scale[0] = math::kOne.value();
  d->scale[1] = math::kOne.value();
  d->layer = kDefaultLayer.value();
}

void InitDrawItemFull(GuestPtr<DrawItem> item) { InitDrawItem(item); }

int32_t SetDrawItemSource(GuestPtr<DrawItem> item, uint32_t texture) {
  if (!item || texture == 0) return 0;
  const PackTexture* tex = GuestRecord<PackTexture>(texture);
  item->texture = texture;
  item->source[0] = math::kZero.value();
  item->source[1] = math::kZero.value();
  item->source[2] = static_cast<float>(tex->width.get());
  item->source[3] = static_cast<float>(tex->height.get());
  item->flags |= kDrawSourceSet;
  return 1;
}

void CopyDrawItem(GuestPtr<DrawItem> dst, GuestPtr<DrawItem> src) {
  // The next link is copied too, so both items then lead to the same chained items.
  std::memmove(static_cast<void*>(dst.get()), src.get(), sizeof(DrawItem));
}

int32_t AppendDrawSubItem(GuestPtr<DrawItem> item, GuestPtr<DrawItem> sub) {
  GuestPtr<DrawItem> last = item;
  // Tests the links of item and its first two followers; with three followers all of these are
  // taken and the loop runs out.
  for (int links = 0; links < kMaxChainedItems; ++links) {
    if (!last->next) {
      last->next = sub;
      return 1;
    }
    last = last->next;
  }
  return 0;
}

}  // namespace korvend::draw
