#pragma once
// The template rows of a sound table set: one row of the template table read
// into the fixed TemplateRecord (soundengine/tables/table_holder.h), with
// each column taken by its typed reader and scaled, and the fields that the
// narrower table layouts lack filled with defaults.
//
// Layouts by column count: basic (at most 52 columns), extended (more than
// 52: columns 52-83 and 19 are read too) and extended with trailer (more
// than 84: columns 84-86). A column a narrow table does not have reads as
// absent, that is 0.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kTemplateBasicColumns = 52;
inline constexpr uint32_t kTemplateExtendedColumns = 84;

// 1 with the record filled; 0 when row is not below the holder's row count
// (the record is left untouched).
uint32_t ReadTemplateRow(uint32_t holder, uint32_t row, uint32_t record);
// The template of that name from the set's template table: 1 when found and
// read, 0 for an unknown name (silently) or a set without a template table
// (reported with the name as value).
uint32_t LoadTableRowByKey(uint32_t set, uint32_t name, uint32_t record);

std::span<const GuestFunctionDef> TemplateRowGuestFunctions();

}  // namespace korvend::soundengine
