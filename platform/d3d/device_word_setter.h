#pragma once
// Most device calls keep one word of the device record and pass it on
// unchanged; this defines such a call once.

#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"

// Defines `void Api(handle, value)`: stores `value` in `device->field` of a
// checked device, then calls the backend's `Call` with it.
#define KORVEND_D3D_DEVICE_WORD(Api, field, Call)    \
  void Api(uint32_t handle, uint32_t value) {        \
    D3DDevice* device = CheckDevice(handle, #Api);   \
    if (device == nullptr) return;                   \
    device->field = value;                           \
    DeviceBackend(*device).Call(*device, value);     \
  }
