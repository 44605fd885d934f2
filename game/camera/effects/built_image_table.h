#pragma once
// A table of the title image whose words hold guest addresses (routines,
// other image records). The addresses are known only once the functions and
// globals are placed, so the value is built when the image loads.

#include "generated/default/guest_global.h"

#include <cstring>

namespace korvend::camera {

template <typename T>
class BuiltImageTable final : public GuestGlobal<T> {
 public:
  using Build = T (*)();
  BuiltImageTable(const char* name, Build build) : GuestGlobal<T>(name), build_(build) {}
  BuiltImageTable(const char* name, PinnedAt at, Build build) : GuestGlobal<T>(name, at), build_(build) {}

  T value() const { return build_(); }
  void WriteInitialValue(uint8_t* host) const override {
    const T value = build_();
    std::memcpy(host, &value, sizeof(T));
  }

 private:
  Build build_;
};

}  // namespace korvend::camera
