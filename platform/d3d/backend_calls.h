/*
 * The call lists are X-macros: they produce nothing until a user supplies a macro of three
 * arguments, expands a list with it and undefines it again. D3DBackend turns the entries into pure
 * virtual methods this way, and the null backend turns them into empty overrides. The lists are
 * split by signature: device entries go through KORVEND_D3D_WITH_DEVICE, which puts the device in
 * front of the parameters, while resource entries keep their parameters as written. A new entry
 * therefore adds a pure virtual method, and a backend class with handwritten overrides cannot be
 * instantiated until it implements it.
 */
#pragma once
// The one list of backend calls. Each entry is
//   X(Name, (typed parameters), (parameter names))
// and everything that must agree on the calls is generated from it: the
// D3DBackend interface, the null backend, the recorder's call names and
// argument logging, and the command-buffer encoder and decoder.
//
// Device calls reach the backend as Name(D3DDevice& device, parameters...),
// after the device record was updated; they are the calls a command buffer
// can hold. Resource calls are not tied to a device's command stream (the
// ownership calls name a device but are never recorded).
//
// Parameter types are those of backend_types.h: uint32_t, int32_t, float,
// the structs there, and std::span of float, D3DRect or D3DVertexElement.
// Values are host order; float states that arrive as bits are floats here.

#include "platform/d3d/backend_types.h"

#include <cstdint>
#include <span>

// Parameters and names sit in their own parentheses so that their commas do not split the three
// arguments of X. The names must repeat the parameters in the same order, because an expansion can
// forward them as a call's arguments. With backend.h's declaring macro, SetBlendState becomes
// virtual void SetBlendState(::korvend::d3d::D3DDevice & device, uint32_t target, uint32_t
// control) = 0. The list is one logical line, so its group labels are block comments: a // comment
// would swallow every entry after it. A span only views its elements, so a backend that wants them
// later has to copy them.
#define KORVEND_D3D_DEVICE_CALLS(X)                                                                           \
  /* device settings */                                                                                       \
  X(StoreDeviceSetting, (uint32_t value), (value))                                                            \
  X(SetDeviceSettingBits, (uint32_t value), (value))                                                          \
  X(SetDeviceFlagBit, (uint32_t value), (value))                                                              \
  X(SetShaderGPRAllocation, (uint32_t flags, uint32_t vertex_count, uint32_t pixel_count),                    \
    (flags, vertex_count, pixel_count))                                                                       \
  /* vertex input and draws */                                                                                \
  X(InvalidateGpuCache, (uint32_t address, uint32_t size, uint32_t flags), (address, size, flags))            \
  X(SetVertexDeclaration, (uint32_t declaration), (declaration))                                              \
  X(SetFVF, (uint32_t fvf), (fvf))                                                                            \
  X(SetStreamSource, (uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride, uint32_t dirty_mask), \
    (stream, buffer, offset, stride, dirty_mask))                                                             \
  X(SetIndices, (uint32_t buffer), (buffer))                                                                  \
  X(DrawVertices, (uint32_t primitive, uint32_t start, uint32_t count), (primitive, start, count))            \
  X(DrawIndexedVertices, (uint32_t primitive, int32_t base_vertex, uint32_t start_index, uint32_t index_count), \
    (primitive, base_vertex, start_index, index_count))                                                       \
  X(SetRasterModeFlag, (uint32_t value), (value))                                                             \
  /* render state */                                                                                          \
  X(SetAlphaTestEnable, (uint32_t enable), (enable))                                                          \
  X(SetAlphaFunc, (uint32_t func), (func))                                                                    \
  X(SetAlphaRef, (uint32_t ref), (ref))                                                                       \
  X(SetBlendState, (uint32_t target, uint32_t control), (target, control))                                    \
  X(SetBlendFactor, (uint32_t argb), (argb))                                                                  \
  X(SetColorWriteEnable, (uint32_t mask), (mask))                                                             \
  X(SetZEnable, (uint32_t enable), (enable))                                                                  \
  X(SetZFunc, (uint32_t func), (func))                                                                        \
  X(SetZWriteEnable, (uint32_t enable), (enable))                                                             \
  X(SetCullMode, (uint32_t mode), (mode))                                                                     \
  X(SetFillMode, (uint32_t mode), (mode))                                                                     \
  X(SetSlopeScaleDepthBias, (float factor), (factor))                                                         \
  X(SetDepthBias, (float units), (units))                                                                     \
  X(SetScissorTestEnable, (uint32_t enable, D3DRect effective), (enable, effective))                          \
  X(SetScissorRect, (D3DRect rect, D3DRect effective), (rect, effective))                                     \
  X(SetPointSpriteEnable, (uint32_t enable), (enable))                                                        \
  X(SetPointSize, (float size), (size))                                                                       \
  X(SetPointSizeMin, (float size), (size))                                                                    \
  X(SetPointSizeMax, (float size), (size))                                                                    \
  X(SetViewport, (D3DViewport viewport, D3DRect scissor_effective), (viewport, scissor_effective))            \
  /* samplers */                                                                                              \
  X(SetTexture, (uint32_t unit, uint32_t texture), (unit, texture))                                           \
  X(SetSamplerMinFilter, (uint32_t unit, uint32_t code), (unit, code))                                        \
  X(SetSamplerMagFilter, (uint32_t unit, uint32_t code), (unit, code))                                        \
  X(SetSamplerMipFilter, (uint32_t unit, uint32_t code), (unit, code))                                        \
  X(SetSamplerMaxAnisotropy, (uint32_t unit, uint32_t level), (unit, level))                                  \
  X(SetSamplerMaxMipLevel, (uint32_t unit, uint32_t level), (unit, level))                                    \
  X(SetSamplerMinMipLevel, (uint32_t unit, uint32_t level), (unit, level))                                    \
  X(SetSamplerMipLodBias, (uint32_t unit, float bias), (unit, bias))                                          \
  X(SetSamplerAddressU, (uint32_t unit, uint32_t code), (unit, code))                                         \
  X(SetSamplerAddressV, (uint32_t unit, uint32_t code), (unit, code))                                         \
  X(SetSamplerAddressW, (uint32_t unit, uint32_t code), (unit, code))                                         \
  X(SetSamplerBorderSelect, (uint32_t unit, uint32_t code), (unit, code))                                     \
  X(SetSamplerFixedBits, (uint32_t unit, uint32_t bits), (unit, bits))                                        \
  /* shaders and constants */                                                                                 \
  X(SetVertexShader, (uint32_t shader), (shader))                                                             \
  X(SetPixelShader, (uint32_t shader), (shader))                                                              \
  X(SetVertexShaderConstantF, (uint32_t start, std::span<const float> values), (start, values))               \
  X(SetPixelShaderConstantF, (uint32_t start, std::span<const float> values), (start, values))                \
  X(SetShaderConstantBlock, (uint32_t kind, uint32_t start, std::span<const float> values), (kind, start, values)) \
  /* targets, clear, resolve */                                                                               \
  X(SetRenderTarget, (uint32_t index, uint32_t surface), (index, surface))                                    \
  X(SetDepthStencilSurface, (uint32_t surface), (surface))                                                    \
  X(Clear, (std::span<const D3DRect> rects, uint32_t flags, uint32_t color, float depth, uint32_t stencil),   \
    (rects, flags, color, depth, stencil))                                                                    \
  X(Resolve, (D3DResolveArgs args), (args))                                                                   \
  /* frame, tiled passes */                                                                                   \
  X(Present, (uint32_t texture), (texture))                                                                   \
  X(BeginFrameBufferSetup, (D3DTiledPassArgs args, std::span<const D3DRect> tiles), (args, tiles))            \
  X(SetSurfaceClearState, (uint32_t value), (value))                                                          \
  X(WriteColorMask, (uint32_t mask), (mask))                                                                  \
  X(ResolveWithState, (uint32_t flags, float depth), (flags, depth))                                          \
  X(FlushRenderTargetState, (uint32_t tile_mask), (tile_mask))

// ResourceCreated becomes void ResourceCreated(uint32_t kind, uint32_t resource), with no device
// in front. The buffer and command-buffer code sends its resource calls through ResourceBackend(),
// which returns the installed backend directly: a buffer created while a device records is
// reported at once instead of being encoded, and the device's call_count does not move. The kind
// is the ResourceKind value cast to uint32_t. That code reports a creation after storage is
// attached and the creation arguments are stored, so a backend can read those from the record
// during the call; a cloned command buffer gets its recorded bytes only afterwards.
#define KORVEND_D3D_RESOURCE_CALLS(X)                                                                          \
  X(ResourceCreated, (uint32_t kind, uint32_t resource), (kind, resource))                                    \
  X(ResourceLocked, (uint32_t resource, uint32_t level, uint32_t flags), (resource, level, flags))             \
  X(ResourceUnlocked, (uint32_t resource, uint32_t level), (resource, level))                                 \
  X(ResourceDestroyed, (uint32_t kind, uint32_t resource), (kind, resource))                                  \
  X(CreateVertexDeclaration, (uint32_t declaration, std::span<const D3DVertexElement> elements),              \
    (declaration, elements))                                                                                  \
  /* a thread took or gave up a device: never recorded, whatever the device records */                        \
  X(ThreadOwnershipAcquired, (uint32_t device), (device))                                                     \
  X(ThreadOwnershipReleased, (uint32_t device), (device))

// Helpers for expanding the lists.
#define KORVEND_D3D_UNPACK(...) __VA_ARGS__
// Written as KORVEND_D3D_WITH_DEVICE Params, the parenthesised parameter group becomes this
// macro's own argument list when the outer macro is expanded. So (uint32_t enable) turns into
// (::korvend::d3d::D3DDevice & device, uint32_t enable), and an empty () would give the device
// alone, since __VA_OPT__ leaves out the comma when there are no arguments. The type is fully
// qualified so that a list can also be expanded in another namespace. D3DDevice is not declared by
// this header or named in its includes; backend.h includes device.h before it expands the device
// list.
#define KORVEND_D3D_WITH_DEVICE(...) (::korvend::d3d::D3DDevice & device __VA_OPT__(, ) __VA_ARGS__)
