#pragma once
// The modules' holds on the service manager: twelve one-byte holders, each
// taking a reference before main and dropping it at exit, and the thirteenth
// reference that an initialiser takes without a holder. The manager exists
// from the first of them on and goes with the last release.

#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::globals {

inline constexpr uint32_t kServiceManagerHolderCount = 12;
inline constexpr uint32_t kServiceManagerReferences = kServiceManagerHolderCount + 1;

struct HolderRow {
  uint32_t initialiser;
  uint32_t holder;
  uint32_t exit_stub;
};

inline constexpr HolderRow kHolderRows[kServiceManagerHolderCount] = {
    {0x824F9D48, 0x82591A30, 0x82500CB0},
    {0x824F9D80, 0x825B20F0, 0x82500CC0},
    {0x824F9E08, 0x825B20F1, 0x82500D18},
    {0x824F9E40, 0x825B20F4, 0x82500D28},
    {0x824F9F18, 0x825B3134, 0x82500D90},
    {0x824FA068, 0x825B3718, 0x82500E58},
    {0x824FA0D8, 0x825B4180, 0x82500E78},
    {0x824FA208, 0x825B5368, 0x82500F60},
    {0x824FA2B8, 0x825B5660, 0x82500FC8},
    {0x824FA3D0, 0x825B6F48, 0x82501068},
    {0x824FA7B0, 0x825B94AC, 0x82501128},
    {0x824FB7E8, 0x847674A0, 0x825012F0},
};

inline constexpr uint32_t kCreateManagerInitialiser = 0x824FA1D8;
inline constexpr uint32_t kCreateManagerExitStub = 0x82500F00;

// The initialiser without a holder and its stub, which releases inline.
void TakeServiceManagerReference();
void DropServiceManagerReference();

std::span<GuestGlobalBase* const> ServiceManagerHolderGlobals();
std::span<const GuestFunctionDef> ServiceManagerHolderFunctions();

}  // namespace korvend::globals
