#pragma once
// Calls between typed C++ and guest data that holds code addresses.
//
// A function that guest data refers to is registered with GUEST_FUNCTION (or
// GUEST_FUNCTION_AT for a pinned address). Its thunk reads integer and pointer
// arguments from r3..r10 and float arguments from f1..f13, each kind counted on
// its own, and leaves the result in r3 or f1. CallGuest does the reverse.

#include "generated/default/guest_cpu_state.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/image_layout.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/ppc_image_info.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <source_location>
#include <type_traits>

namespace korvend {

using vela::PPCFunc;

// A function as an area declares it for the function table.
struct GuestFunctionDef {
  const char* name;
  uint32_t pinned_address;  // 0: the table assigns a free address in the code range
  PPCFunc* thunk;
};

namespace detail {

template <typename T>
struct IsGuestPtr : std::false_type {};
template <typename T>
struct IsGuestPtr<GuestPtr<T>> : std::true_type {};

template <typename T>
constexpr bool kInFloatRegister = std::is_floating_point_v<T>;

template <typename T>
constexpr bool kInIntegerRegister = std::is_integral_v<T> || std::is_enum_v<T> || IsGuestPtr<T>::value;

template <typename T>
constexpr void CheckRegisterType() {
  static_assert(kInFloatRegister<T> || kInIntegerRegister<T>,
                "guest functions take numbers, enums and GuestPtr values; pass guest addresses, not host pointers");
}

// Register number (within its kind) of each argument.
template <typename... Args>
constexpr std::array<int, sizeof...(Args)> RegisterSlots() {
  std::array<int, sizeof...(Args)> slots{};
  int next_integer = 0;
  int next_float = 0;
  size_t i = 0;
  ((slots[i++] = kInFloatRegister<Args> ? next_float++ : next_integer++), ...);
  return slots;
}

template <typename... Args>
constexpr bool FitsRegisters() {
  int integers = ((kInIntegerRegister<Args> ? 1 : 0) + ... + 0);
  int floats = ((kInFloatRegister<Args> ? 1 : 0) + ... + 0);
  return integers <= 8 && floats <= 13;
}

template <typename T>
T ReadRegister(const GuestCpuState& s, int slot) {
  if constexpr (kInFloatRegister<T>) {
    return static_cast<T>(s.f[1 + slot]);
  } else if constexpr (IsGuestPtr<T>::value) {
    return T(static_cast<uint32_t>(s.r[3 + slot]));
  } else if constexpr (std::is_same_v<T, bool>) {
    return (s.r[3 + slot] & 0xFF) != 0;
  } else {
    return static_cast<T>(s.r[3 + slot]);
  }
}

template <typename T>
void WriteRegister(GuestCpuState& s, int slot, T value) {
  if constexpr (kInFloatRegister<T>) {
    s.f[1 + slot] = static_cast<double>(value);
  } else if constexpr (IsGuestPtr<T>::value) {
    s.r[3 + slot] = value.address();
  } else if constexpr (std::is_enum_v<T>) {
    WriteRegister(s, slot, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_signed_v<T>) {
    s.r[3 + slot] = static_cast<uint64_t>(static_cast<int64_t>(value));
  } else {
    s.r[3 + slot] = static_cast<uint64_t>(value);
  }
}

template <auto Fn, typename R, typename... Args>
void Thunk(GuestCpuState& s, uint8_t* /*base*/, R (*)(Args...)) {
  (CheckRegisterType<Args>(), ...);
  static_assert(FitsRegisters<Args...>(), "more arguments than r3..r10 and f1..f13 carry");
  constexpr auto slots = RegisterSlots<Args...>();
  [&]<size_t... I>(std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Fn(ReadRegister<Args>(s, slots[I])...);
    } else {
      CheckRegisterType<R>();
      WriteRegister<R>(s, 0, Fn(ReadRegister<Args>(s, slots[I])...));
    }
  }(std::index_sequence_for<Args...>{});
}

}  // namespace detail

// The host function that the function table holds for Fn.
template <auto Fn>
void GuestThunk(GuestCpuState& s, uint8_t* base) {
  detail::Thunk<Fn>(s, base, Fn);
}

#define GUEST_FUNCTION(fn) ::korvend::GuestFunctionDef{#fn, 0, &::korvend::GuestThunk<&fn>}
#define GUEST_FUNCTION_AT(address, fn) ::korvend::GuestFunctionDef{#fn, address, &::korvend::GuestThunk<&fn>}

// A guest code address at a call site; the site is kept for the error report.
struct GuestTarget {
  GuestTarget(uint32_t address, std::source_location where = std::source_location::current())  // NOLINT
      : address(address), where(where) {}
  GuestTarget(be<uint32_t> field, std::source_location where = std::source_location::current())  // NOLINT
      : address(field.get()), where(where) {}
  uint32_t address;
  std::source_location where;
};

// Null when no function is registered at the address.
PPCFunc* ResolveIndirectFunction(uint32_t address);

[[noreturn]] void FailUnknownGuestCall(uint32_t address, const GuestCpuState& state,
                                       const std::source_location& where);

// The host function the indirect-call table holds for a guest address: null
// outside the code range or where the table has no entry.
inline PPCFunc* IndirectTableEntry(uint32_t address) {
  const uint32_t offset = address - kCodeBase;
  PPCFunc* fn = nullptr;
  if (offset < kCodeSize && (offset & 3) == 0) {
    std::memcpy(&fn, vela::GuestMemory::HostAddress(kIndirectTableBase + offset * 2), sizeof(fn));
  }
  return fn;
}

// Calls the function at a guest address with the arguments already in `state`.
inline void CallIndirect(GuestCpuState& state, const GuestTarget& target) {
  PPCFunc* fn = IndirectTableEntry(target.address);
  if (!fn) fn = ResolveIndirectFunction(target.address);
  if (!fn) FailUnknownGuestCall(target.address, state, target.where);
  fn(state, vela::GuestMemory::Base());
}

// Calls the function at a guest address with typed arguments on the calling
// guest thread and returns its typed result.
template <typename R = void, typename... Args>
R CallGuest(const GuestTarget& target, Args... args) {
  (detail::CheckRegisterType<Args>(), ...);
  static_assert(detail::FitsRegisters<Args...>(), "more arguments than r3..r10 and f1..f13 carry");
  GuestCpuState& state = CurrentGuestThread().state();
  constexpr auto slots = detail::RegisterSlots<Args...>();
  [&]<size_t... I>(std::index_sequence<I...>) {
    (detail::WriteRegister<Args>(state, slots[I], args), ...);
  }(std::index_sequence_for<Args...>{});
  CallIndirect(state, target);
  if constexpr (!std::is_void_v<R>) {
    detail::CheckRegisterType<R>();
    return detail::ReadRegister<R>(state, 0);
  }
}

}  // namespace korvend
