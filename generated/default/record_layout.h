#pragma once
// Compile-time checks that a guest record matches its documented layout. Put
// them right under the struct, one line per documented offset.

#include <cstddef>

#define KORVEND_RECORD_SIZE(Type, bytes) \
  static_assert(sizeof(Type) == (bytes), #Type " must be " #bytes " bytes")

#define KORVEND_FIELD_AT(Type, field, offset) \
  static_assert(offsetof(Type, field) == (offset), #Type "::" #field " must be at offset " #offset)
