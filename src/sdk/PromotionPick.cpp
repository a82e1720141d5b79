#include "sdk/PromotionPick.h"

#include <algorithm>

GameObject* ShowOnePromotion(const std::vector<Ref<GameObject>>& items, const std::string& excluded,
                             double pick) {
    std::vector<GameObject*> eligible;
    for (const auto& item : items)
        if (item && item->name != excluded) eligible.push_back(item.Get());
    if (eligible.empty())
        for (const auto& item : items)
            if (item) eligible.push_back(item.Get());
    if (eligible.empty()) return nullptr;
    const double scaled = std::clamp(pick, 0.0, 1.0) * double(eligible.size());
    GameObject* chosen = eligible[std::min(eligible.size() - 1, size_t(scaled))];
    for (const auto& item : items)
        if (item) item->SetActive(item.Get() == chosen);
    return chosen;
}
