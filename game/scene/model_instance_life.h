#pragma once
// Creation, re-initialisation and destruction of model instances, the
// type-table selections they are built from, and the release steps that free
// what the update features attached. Every operation takes a null instance
// and does nothing (answering 0).

#include "game/scene/model_instance.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// A zeroed, initialised instance of type 1..42 from the game heap with a
// transform slot requested, or 0 (type out of range, heap exhausted). Kind A
// (0x1) adds kModelKindAFeatures to the flags, else kind B (0x2) adds
// kModelKindBFeatures.
GuestPtr<ModelInstance> CreateModelInstance(int32_t type, int32_t variant, int32_t index, uint32_t flags,
                                            uint32_t owner_word);
// Releases every attachment, removes the transform slot and frees the record.
void DestroyModelInstance(GuestPtr<ModelInstance> instance);
// Switches the instance in place to another type, variant or index, keeping
// its flags and owner word; answers the newly requested transform slot id.
uint32_t ReinitModelInstance(GuestPtr<ModelInstance> instance, int32_t type, int32_t variant, int32_t index);
// The start values of a zeroed record whose type, variant and index are set.
void InitModelInstance(GuestPtr<ModelInstance> instance);

// The SpriteModel of a type's variant table element, the default model when
// the type has no table; 0 for a type outside 1..42. An element outside the
// table also gives the default model.
GuestPtr<SpriteModel> SelectTypeModelData(int32_t type, int32_t variant, int32_t index);
// The type's ModelInstanceParts; index 2 of types 3 and 42 picks the second.
GuestPtr<ModelInstanceParts> SelectTypePartsRecord(int32_t type, int32_t index);
// The type's entry of ModelInstanceTypeTable; 0 outside 1..42.
GuestPtr<ModelInstanceTypeEntry> GetModelInstanceTypeEntry(int32_t type);

// Release steps: each occupied slot is detached, each handle marked for
// release, and the word cleared.
void ReleaseFlag4Attachments(GuestPtr<ModelInstance> instance);
void ReleaseFlag8Attachments(GuestPtr<ModelInstance> instance);
void ReleaseFlag400Attachments(GuestPtr<ModelInstance> instance);
void ReleaseFlag800Attachments(GuestPtr<ModelInstance> instance);
// All of the above and the handle pairs, in the one fixed order.
void ReleaseModelInstanceAttachments(GuestPtr<ModelInstance> instance);
// The same operation under the name player code calls.
void ClearModelInstanceAttachments(GuestPtr<ModelInstance> instance);

}  // namespace korvend::scene
