/*
 * Keeps the queue of waits blocked on an object and hands signals to them, and turns handles into
 * waitable objects. Blocks join at the tail and are walked from the head, so the oldest wait is
 * tried first. The kHasWaiters bit changes together with the queue under the object's lock.
 */
#include "platform/xapi/waitable_object.h"

#include "platform/xapi/thread_object.h"

namespace korvend::xapi {

void WaitableObject::Register(WaitBlock& block) {
  std::lock_guard guard(lock_);
  block.previous = last_;
  block.next = nullptr;
  if (last_) {
    last_->next = &block;
  } else {
    first_ = &block;
    // Needed only when the queue was empty; later blocks find the bit already set.
    state_.fetch_or(kHasWaiters, std::memory_order_acq_rel);
  }
  last_ = &block;
}

void WaitableObject::Unregister(WaitBlock& block) {
  std::lock_guard guard(lock_);
  (block.previous ? block.previous->next : first_) = block.next;
  (block.next ? block.next->previous : last_) = block.previous;
  if (!first_) state_.fetch_and(~kHasWaiters, std::memory_order_acq_rel);
}

WaitBlock* WaitableObject::ClaimFirstWaiter(bool abandoned) {
  for (WaitBlock* block = first_; block; block = block->next) {
    // A refused Claim moves on to the next block, so a wait that is already settled does not use
    // up the signal. Waits for all are skipped, as one object cannot satisfy them.
    if (!block->waiter->wait_all() && block->waiter->Claim(block->index, abandoned)) return block;
  }
  return nullptr;
}

void WaitableObject::ClaimAllWaiters() {
  for (WaitBlock* block = first_; block; block = block->next) {
    if (!block->waiter->wait_all()) block->waiter->Claim(block->index, false);
  }
}

void WaitableObject::PokeWaitsForAll() {
  for (WaitBlock* block = first_; block; block = block->next) {
    if (block->waiter->wait_all()) block->waiter->Poke();
  }
}

bool IsWaitable(const kernel::KernelObject& object) {
  switch (object.type()) {
    case kernel::ObjectType::kEvent:
    case kernel::ObjectType::kSemaphore:
    case kernel::ObjectType::kMutant:
    case kernel::ObjectType::kThread:
      return true;
    case kernel::ObjectType::kOther:
      break;
  }
  return false;
}

std::shared_ptr<WaitableObject> LookupWaitable(uint32_t handle) {
  // This value stands for the caller and is answered before the handle table is asked.
  if (handle == kCurrentThreadHandle) return CurrentThreadShared();
  std::shared_ptr<kernel::KernelObject> object = kernel::LookupHandle(handle);
  if (!object || !IsWaitable(*object)) return nullptr;
  return std::static_pointer_cast<WaitableObject>(std::move(object));
}

WaitableObject* BorrowWaitable(uint32_t handle) {
  if (handle == kCurrentThreadHandle) return &CurrentThread();
  kernel::KernelObject* object = kernel::BorrowHandle(handle);
  // The type check must come first, because static_cast verifies nothing.
  return object && IsWaitable(*object) ? static_cast<WaitableObject*>(object) : nullptr;
}

}  // namespace korvend::xapi
