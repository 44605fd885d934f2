/*
 * Builds bank sound handles, counts their references and tears them down again. Creation starts
 * the count at 1 and binds, which loads the row, builds the sound node and only then takes a use
 * on the bank. Counting never frees anything by itself: whoever drops the count to 0 calls the
 * release slot, which gives bank and node back and ends in the delete slot. gBankSoundHandles is
 * the shared state, and a handle's registered word must agree with its place on that list.
 */
#include "soundengine/objects/bank_sound_handles.h"

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/objects/bank_sound_handle_texts.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_users.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/sound_nodes.h"

namespace korvend::soundengine {

GuestGlobal<EngineList> gBankSoundHandles{"gBankSoundHandles"};

namespace {

constexpr uint32_t kHandleAlignment = 4;

// The base class of the handle and its sibling has no fields and no
// operations of its own.
GuestClassTable<kHandleSlotCount> kHandleBaseClass{"kHandleBaseClass", {}};

GuestClassTable<kHandleSiblingSlotCount> kHandleSiblingClass{"kHandleSiblingClass",
                                                             {GuestSlot<&DeleteHandleSibling>()}};

BankSoundHandle& Handle(uint32_t handle) { return *GuestRecord<BankSoundHandle>(handle); }

// Clearing the word matters as much as the call, since the other teardown paths test it before
// disposing.
void DisposeSoundObject(BankSoundHandle& h) {
  CallVirtual<void>(h.soundObject, kSoundObjectSlotDispose);
  h.soundObject = 0u;
}

}  // namespace

// The order must follow the kHandleSlot constants, because callers reach these by index:
// GetHandleSourceTable is the seventh entry, so kHandleSlotGetSourceTable is 6.
GuestClassTable<kHandleSlotCount> kBankSoundHandleClass{
    "kBankSoundHandleClass",
    {GuestSlot<&ReleaseBankSoundHandle>(), GuestSlot<&DeleteBankSoundHandle>(), GuestSlot<&PassToSoundObject>(),
     GuestSlot<&GetHandleTemplate>(), GuestSlot<&AddBankSoundHandleRef>(), GuestSlot<&DropBankSoundHandleRef>(),
     GuestSlot<&GetHandleSourceTable>()}};

uint32_t CreateBankSoundHandle(uint32_t allocator, int32_t kind, uint32_t bank, uint32_t descriptor,
                               uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const uint32_t handle =
      AllocTaggedBlock(sizeof(BankSoundHandle), allocator, kind, kTagBankSoundHandle.address(), kHandleAlignment);
  if (handle == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextHandleNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  BankSoundHandle& h = Handle(handle);
  // Binding can fail and unbind at once, and that path tests bank and soundObject, so both must be
  // 0 before it starts.
  h = BankSoundHandle{};
  h.table = kBankSoundHandleClass.address();
  h.allocator = allocator;
  h.refCount = 1;
  if (BindBankSoundHandle(handle, bank, descriptor) != 0u) return handle;
  // The failed bind has already unbound the handle and it was never registered, so deleting the
  // block is enough.
  CallVirtual<uint32_t>(handle, kHandleSlotDelete, 1u);
  return 0;
}

// Expects an unbound handle, as soundObject and bank are overwritten without being given back.
uint32_t BindBankSoundHandle(uint32_t handle, uint32_t bank, uint32_t descriptor) {
  const HandleDescriptor& d = *GuestRecord<HandleDescriptor>(descriptor);
  GuestStackScratch row(sizeof(TemplateRecord));
  *row.as<TemplateRecord>() = TemplateRecord{};
  if (LoadTableRowByKey(bank, d.name, row.address()) == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextHandleRowNotFound.address(), d.name);
    UnbindBankSoundHandle(handle);
    return 0;
  }
  if (row.as<TemplateRecord>()->body_text == 0u) {
    ReportEngineErrorWithValue(kReportWarning, kTextHandleRowWithoutBody.address(), d.name);
    UnbindBankSoundHandle(handle);
    return 0;
  }
  BankSoundHandle& h = Handle(handle);
  GuestStackScratch factory(sizeof(NodeDescriptor));
  NodeDescriptor& f = *factory.as<NodeDescriptor>();
  f.allocator = h.allocator;
  f.tableHolder = bank;
  f.row = row.address();
  f.parent = 0u;
  h.soundObject = CreateSoundNode(factory.address());
  if (h.soundObject == 0u) {
    ReportEngineError(kReportError, kTextHandleNoSoundObject.address());
    UnbindBankSoundHandle(handle);
    return 0;
  }
  // Stored only after the last failure path, so that an unbind on failure doesn't return a bank
  // use that was never taken.
  h.bank = bank;
  // Copied by value, so the caller's record may be scratch memory that ends after the call.
  h.descriptor = d;
  CallVirtual<int32_t>(bank, kTableSetSlotAddUse);
  return 1;
}

// The bank word stays: only a bound handle has one, and binding sets it last.
void UnbindBankSoundHandle(uint32_t handle) {
  BankSoundHandle& h = Handle(handle);
  if (h.bank != 0u) CallVirtual<int32_t>(h.bank, kTableSetSlotRemoveUse);
  if (h.soundObject != 0u) DisposeSoundObject(h);
}

void ReleaseBankSoundHandle(uint32_t handle, uint32_t handleOut) {
  if (handleOut != 0u) *GuestRecord<be_u32>(handleOut) = 0u;
  BankSoundHandle& h = Handle(handle);
  if (h.registered != 0u && h.refCount > 1) {
    ReportEngineError(kReportWarning, kTextHandleStillReferenced.address());
    // The instances' unbinding drops their references; the one held here
    // keeps their last drop from releasing the handle under this release.
    AddBankSoundHandleRef(handle);
    // With a count of 2 the extra reference makes 3; two instances dropping theirs leave 1, so
    // neither sees 0 and releases the handle a second time.
    ForEachBoundItem(handle);
  }
  if (h.registered != 0u) UnlinkListNode(gBankSoundHandles.address(), handle + offsetof(BankSoundHandle, handleLink));
  if (h.bank != 0u) CallVirtual<int32_t>(h.bank, kTableSetSlotRemoveUse);
  if (h.soundObject != 0u) DisposeSoundObject(h);
  CallVirtual<uint32_t>(handle, kHandleSlotDelete, 1u);
}

void DetachBankFromHandles(uint32_t bank) {
  for (uint32_t link = GuestRecord<EngineList>(gBankSoundHandles.address())->head; link != 0u;) {
    const uint32_t next = GuestRecord<EngineListNode>(link)->next;
    // The list points at the embedded node, 12 bytes into the handle: link 0x100C belongs to
    // handle 0x1000.
    BankSoundHandle& h = Handle(HandleOfLink(link));
    if (h.bank == bank) {
      CallVirtual<int32_t>(bank, kTableSetSlotRemoveUse);
      if (h.soundObject != 0u) DisposeSoundObject(h);
      // A later release then skips the bank, whose use was returned above. Until then the handle
      // answers 0 as its source table, which BindDefinitionObject refuses.
      h.bank = 0u;
    }
    link = next;
  }
}

void RegisterInstanceWithDefinition(uint32_t handle, uint32_t) {
  BankSoundHandle& h = Handle(handle);
  // Instances sharing a definition each get here; pushing the same node twice would corrupt the
  // list.
  if (h.registered != 0u) return;
  PushListFront(gBankSoundHandles.address(), handle + offsetof(BankSoundHandle, handleLink));
  h.registered = 1u;
}

void UnregisterBankSoundHandle(uint32_t handle) {
  BankSoundHandle& h = Handle(handle);
  if (h.registered == 0u) return;
  UnlinkListNode(gBankSoundHandles.address(), handle + offsetof(BankSoundHandle, handleLink));
  // A later release now skips both the unlinking and the warning about remaining references.
  h.registered = 0u;
}

// Doesn't dispose a node already stored. The new one is disposed with the handle, which thereby
// owns it.
void SetHandleSoundObject(uint32_t handle, uint32_t soundObject) { Handle(handle).soundObject = soundObject; }

// Calls through soundObject untested, so the handle must still have its node; a detached one
// doesn't.
void PassToSoundObject(uint32_t handle, uint32_t argument) {
  CallVirtual<void>(Handle(handle).soundObject, kSoundObjectSlotPass, argument);
}

uint32_t GetHandleTemplate(uint32_t handle) { return Handle(handle).soundObject; }

uint32_t GetHandleSourceTable(uint32_t handle) { return Handle(handle).bank; }

void AddBankSoundHandleRef(uint32_t handle) {
  BankSoundHandle& h = Handle(handle);
  h.refCount = h.refCount + 1;
}

// Sits in slot kHandleSlotIsInUse, yet every call lowers the count, so it can't serve as a query.
int32_t DropBankSoundHandleRef(uint32_t handle) {
  BankSoundHandle& h = Handle(handle);
  h.refCount = h.refCount - 1;
  return h.refCount;
}

// Touches neither list, bank nor node; a bound or registered handle has to go through the release
// slot instead.
uint32_t DeleteBankSoundHandle(uint32_t handle, uint32_t flags) {
  Handle(handle).table = kHandleBaseClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(handle, sizeof(BankSoundHandle));
  return handle;
}

uint32_t DeleteHandleSibling(uint32_t sibling, uint32_t flags) {
  *GuestRecord<be_u32>(sibling) = kHandleBaseClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(sibling, kHandleSiblingSize);
  return sibling;
}

// The array is static, so the returned span stays valid.
std::span<const GuestFunctionDef> BankSoundHandleGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateBankSoundHandle),  GUEST_FUNCTION(BindBankSoundHandle),
      GUEST_FUNCTION(UnbindBankSoundHandle),  GUEST_FUNCTION(ReleaseBankSoundHandle),
      GUEST_FUNCTION(DetachBankFromHandles),  GUEST_FUNCTION(RegisterInstanceWithDefinition),
      GUEST_FUNCTION(UnregisterBankSoundHandle), GUEST_FUNCTION(SetHandleSoundObject),   GUEST_FUNCTION(PassToSoundObject),
      GUEST_FUNCTION(GetHandleTemplate),      GUEST_FUNCTION(GetHandleSourceTable),
      GUEST_FUNCTION(AddBankSoundHandleRef),  GUEST_FUNCTION(DropBankSoundHandleRef),
      GUEST_FUNCTION(DeleteBankSoundHandle),  GUEST_FUNCTION(DeleteHandleSibling),
  };
  return functions;
}

std::span<GuestGlobalBase* const> BankSoundHandleGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gBankSoundHandles, &kBankSoundHandleClass, &kHandleBaseClass,
                                             &kHandleSiblingClass};
  return globals;
}

}  // namespace korvend::soundengine
