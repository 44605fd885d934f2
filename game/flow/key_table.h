#pragma once
// Scene-data ids passed through the key table before a model is used.
//
// Built only as far as today's callers need: the replacement pairs and the
// frame-record word that switches them on come with the stage module, so
// every id is answered unchanged, which is the table's answer while
// replacement is off.

#include <cstdint>

namespace korvend::flow {

uint32_t LookupKeyTable(uint32_t id);

}  // namespace korvend::flow
