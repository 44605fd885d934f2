#pragma once
// One item of the result boards, drawn at once from a reused DrawItem: a
// number digit by digit, or a sign sprite.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::figures {

enum class PanelDigits { kLarge, kSmall };

// `format` is a guest string address, 0 for the default number format.
void DrawPanelNumber(GuestPtr<draw::DrawItem> item, int32_t value, uint32_t format, int32_t advance,
                     PanelDigits digits, float x, float y, float layer);
// `flags` are added to those InitDrawItem sets.
void DrawPanelSign(GuestPtr<draw::DrawItem> item, uint32_t sprite, float x, float y, float layer,
                   uint32_t flags = 0u, uint32_t colour = 0xFFFFFFFFu);

}  // namespace korvend::figures
