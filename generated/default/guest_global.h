#pragma once
// Guest globals: records that guest code addresses directly. A global pinned
// to an address lives there; every other one is placed by the registry in the
// placed-globals area. Image constants are globals with an initial value that
// is written when the image loads.

#include "platform/runtime/guest_memory.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace korvend {

struct PinnedAt {
  uint32_t address;
};

class GuestGlobalBase {
 public:
  GuestGlobalBase(const GuestGlobalBase&) = delete;
  GuestGlobalBase& operator=(const GuestGlobalBase&) = delete;

  const char* name() const { return name_; }
  uint32_t size() const { return size_; }
  uint32_t alignment() const { return alignment_; }
  uint32_t pinned_address() const { return pinned_address_; }  // 0 when placed
  // Fatal before the registry placed it. Inline: hot loops reach every
  // global through it.
  uint32_t address() const {
    if (address_ == 0) [[unlikely]] FailUnplaced();
    return address_;
  }

  // Writes the value the image holds; globals without one stay zero.
  virtual void WriteInitialValue(uint8_t* /*host*/) const {}

 protected:
  GuestGlobalBase(const char* name, uint32_t size, uint32_t alignment, uint32_t pinned_address)
      : name_(name), size_(size), alignment_(alignment), pinned_address_(pinned_address) {}
  ~GuestGlobalBase() = default;

 private:
  friend class GuestGlobalRegistry;
  [[noreturn]] void FailUnplaced() const;

  const char* name_;
  uint32_t size_;
  uint32_t alignment_;
  uint32_t pinned_address_;
  uint32_t address_ = 0;
};

template <typename T>
class GuestGlobal : public GuestGlobalBase {
  static_assert(std::is_trivially_copyable_v<T>, "guest globals are plain records");

 public:
  explicit GuestGlobal(const char* name, uint32_t alignment = 4) : GuestGlobalBase(name, sizeof(T), alignment, 0) {}
  GuestGlobal(const char* name, PinnedAt at) : GuestGlobalBase(name, sizeof(T), 1, at.address) {}

  T* get() const { return reinterpret_cast<T*>(vela::GuestMemory::HostAddress(address())); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
};

// A constant or table of the title image, named by its role.
template <typename T>
class ImageConstant final : public GuestGlobal<T> {
 public:
  ImageConstant(const char* name, const T& value) : GuestGlobal<T>(name), value_(value) {}
  ImageConstant(const char* name, PinnedAt at, const T& value) : GuestGlobal<T>(name, at), value_(value) {}

  const T& value() const { return value_; }
  void WriteInitialValue(uint8_t* host) const override { std::memcpy(host, &value_, sizeof(T)); }

 private:
  T value_;
};

// A table of the title image whose value names registered functions (guest
// code addresses, which exist only once the function table is built): its
// value is built when the image loads, after the function table is
// installed, by the given builder. value() builds it again, so a test can put
// the table back as the image holds it.
template <typename T>
class LinkedImageConstant final : public GuestGlobal<T> {
 public:
  using Builder = T (*)();
  LinkedImageConstant(const char* name, Builder build) : GuestGlobal<T>(name), build_(build) {}
  LinkedImageConstant(const char* name, PinnedAt at, Builder build) : GuestGlobal<T>(name, at), build_(build) {}

  T value() const { return build_(); }
  void WriteInitialValue(uint8_t* host) const override {
    const T value = build_();
    std::memcpy(host, &value, sizeof(T));
  }

 private:
  Builder build_;
};

}  // namespace korvend
