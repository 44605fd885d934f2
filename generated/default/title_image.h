#pragma once
// The title image as this program builds it: the image record handed to the
// runtime, and the load that lays functions, globals and image constants out
// in guest memory.

#include "generated/default/function_table.h"
#include "generated/default/guest_global_registry.h"
#include "platform/runtime/ppc_image_info.h"

#include <span>
#include <vector>

namespace korvend {

struct TitleImage {
  GuestFunctionTable functions;
  GuestGlobalRegistry globals;
  vela::PPCImageInfo info;
};

// Builds the function table and places the globals of every area, once. A
// collision or overlap is fatal and names both parties.
const TitleImage& GetTitleImage();
const vela::PPCImageInfo& TitleImageInfo();

// Writes the image into guest memory, once: globals with their initial values
// and the indirect-call table.
const TitleImage& LoadTitleImage();

// Every area's list of registered functions, as the title's table is built
// from them.
std::vector<std::span<const GuestFunctionDef>> TitleFunctionLists();

// The title's functions plus `extra` (a test's or benchmark's own), as one
// table to install after LoadTitleImage; a collision is fatal.
GuestFunctionTable TitleFunctionsWith(std::span<const GuestFunctionDef> extra);

}  // namespace korvend
