#pragma once
// A sound data file's tables: the directory of the file and the five nested
// tables it lists, each opened into a table holder (the definition, template
// and wave tables with a name index), the objects made from the object
// table, their release, and the measure of a file image.

#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The base interface installed during destruction: slot 1 its deleting
// destruction.
extern GuestClassTable<2> kTableSetInterfaceBase;

// Each (allocator, image, image length): an open holder, or 0.
uint32_t CreateDirectoryHolder(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t CreateDefinitionTableHolder(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t CreateTemplateTableHolder(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t CreateWaveTableHolder(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t CreateIdTableHolder(uint32_t allocator, uint32_t image, uint32_t length);
uint32_t CreateObjectTableHolder(uint32_t allocator, uint32_t image, uint32_t length);

// Opens the set's image: 1 with every listed table held, 0 with none left.
uint32_t ParseTableSet(uint32_t set);
// Stops the set's users, releases the objects and every holder.
void ReleaseTables(uint32_t set);
// The image's length in bytes, or 0 when it is no table image.
uint32_t MeasureTableImage(uint32_t set, uint32_t image, uint32_t length);
// The base class's deleting destruction: frees a 12-byte block when bit 0 of
// flags is set.
void DeleteTableSetBase(uint32_t object, uint32_t flags);

std::span<const GuestFunctionDef> TableSetParseGuestFunctions();
std::span<GuestGlobalBase* const> TableSetParseGuestGlobals();

}  // namespace korvend::soundengine
