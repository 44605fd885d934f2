#pragma once
// The shared routine that empties a word: constructors use it on their
// object handles, and callback pairs name it.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::render {

// Stores 0 into the word and returns its address.
GuestPtr<be_u32> ClearWord(GuestPtr<be_u32> word);

}  // namespace korvend::render
