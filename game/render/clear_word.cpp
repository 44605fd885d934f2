/*
 * Zeroes the word in place and hands back the pointer it was given.
 */
#include "game/render/clear_word.h"

namespace korvend::render {

GuestPtr<be_u32> ClearWord(GuestPtr<be_u32> word) {
  *word = 0u;
  return word;
}

}  // namespace korvend::render
