/*
 * Accepts each call and does nothing, reporting no service and no launch data, so callers can hold
 * a real object where notifications are off.
 */
#include "sdk/NotificationService.h"

namespace {
class NullNotifications : public INotificationService {
  public:
    void Initialize() override {}
    void Show(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    std::string LaunchData() const override { return {}; }
    bool Available() const override { return false; }
};
}  // namespace

std::unique_ptr<INotificationService> CreateNullNotifications() {
    return std::make_unique<NullNotifications>();
}
