#include "boosters/BoostersController.h"

#include <memory>

namespace {
std::unique_ptr<BoostersController>& Slot() {
    static std::unique_ptr<BoostersController> instance;
    return instance;
}
}  // namespace

BoostersController& BoostersController::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new BoostersController());
    return *slot;
}

void BoostersController::Reset() {
    Slot().reset();
}

void BoostersController::CallBoosterProceededEvent(bool succeed) {
    // A copy, so a handler that selects the next booster does not change what this call reports.
    const BoosterPreset preset = currentPreset;
    BoosterProceeded.Invoke(preset, succeed);
}
