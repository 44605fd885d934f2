#pragma once
// Scene-data ids passed through the replacement table before a model is
// used. Replacement is on only while the frame record's language flag is set;
// otherwise, and for ids the table does not list, the id answers itself.

#include <cstdint>

namespace korvend::flow {

uint32_t LookupKeyTable(uint32_t id);

}  // namespace korvend::flow
