/*
 * Carries notifications from PostNotification to the queues of the listeners that hear their area,
 * where XNotifyGetNext takes them out. The handle from XNotifyCreateListener leads to the
 * listener, while the registry refers to it only weakly and so never keeps a closed one alive. The
 * registry has one lock and each listener another for its queue; posting takes them in that order.
 */
#include "platform/xam/notify.h"

#include "platform/kernel/object_table.h"
#include "platform/xapi/call_failure.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace korvend::xam {
namespace {

constexpr int kAreaShift = 25;

struct Notification {
  uint32_t id;
  uint32_t param;
};

class NotificationListener final : public kernel::KernelObject {
 public:
  explicit NotificationListener(uint64_t area_mask) : area_mask_(area_mask) {}

  // Example: id 9 is area 0 and needs mask bit 1; id 0x02000001 is area 1 and needs mask bit 2. A
  // 32-bit id can give areas up to 127, and the check against 64 keeps the shift within the mask's
  // width.
  bool Hears(uint32_t id) const {
    uint32_t area = id >> kAreaShift;
    return area < 64 && (area_mask_ >> area & 1) != 0;
  }

  void Push(Notification notification) {
    std::lock_guard guard(lock_);
    queue_.push_back(notification);
  }

  // Removes the first match, even from the middle, and the rest keep their order. Without a match
  // `taken` is unchanged.
  bool Take(uint32_t match_id, Notification& taken) {
    std::lock_guard guard(lock_);
    auto found = std::find_if(queue_.begin(), queue_.end(),
                              [match_id](const Notification& n) { return match_id == 0 || n.id == match_id; });
    if (found == queue_.end()) return false;
    taken = *found;
    queue_.erase(found);
    return true;
  }

 private:
  const uint64_t area_mask_;
  std::mutex lock_;
  std::deque<Notification> queue_;
};

// Every listener that is still open; a closed one drops out on the next post.
struct ListenerRegistry {
  std::mutex lock;
  std::vector<std::weak_ptr<NotificationListener>> listeners;
};

ListenerRegistry& Registry() {
  static ListenerRegistry* registry = new ListenerRegistry();  // outlives threads that post at exit
  return *registry;
}

}  // namespace

uint32_t XNotifyCreateListener(uint64_t area_mask) {
  if (area_mask == 0) return xapi::FailWith(xapi::kErrorInvalidParameter);
  auto listener = std::make_shared<NotificationListener>(area_mask);
  {
    ListenerRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.listeners.push_back(listener);
  }
  return kernel::CreateHandle(std::move(listener));
}

uint32_t XNotifyGetNext(uint32_t listener, uint32_t match_id, GuestPtr<be_u32> id, GuestPtr<be_u32> param) {
  auto object = kernel::LookupHandleAs<NotificationListener>(listener);
  if (!object) return xapi::FailWith(xapi::kErrorInvalidHandle);
  Notification taken{};
  if (!object->Take(match_id, taken)) return 0;
  // Either pointer may be null; the notification is used up all the same.
  if (id) *id = taken.id;
  if (param) *param = taken.param;
  return 1;
}

// Holding the registry lock throughout gives all listeners the same order of posts.
void PostNotification(uint32_t id, uint32_t param) {
  ListenerRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  std::erase_if(registry.listeners, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : registry.listeners) {
    // A listener can close after the sweep above, so lock() is checked again and then keeps it
    // alive during the push.
    if (auto listener = weak.lock(); listener && listener->Hears(id)) listener->Push({id, param});
  }
}

}  // namespace korvend::xam
