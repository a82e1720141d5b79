/*
 * Gathers the promotions that have a view, maps pick to one of them and switches the views to
 * match. The result points into items; when it is null no view was touched.
 */
#include "sdk/PromotionPick.h"

#include <algorithm>

const Promotion* ShowOnePromotion(const std::vector<Promotion>& items, const std::string& excluded,
                                  double pick) {
    std::vector<const Promotion*> eligible;
    for (const auto& item : items)
        if (item.view && item.gameId != excluded) eligible.push_back(&item);
    if (eligible.empty())
        for (const auto& item : items)
            if (item.view) eligible.push_back(&item);
    if (eligible.empty()) return nullptr;
    // With 4 eligible, 0.6 scales to 2.4 and takes index 2; a pick of 1 scales to 4 and is held at
    // index 3.
    const double scaled = std::clamp(pick, 0.0, 1.0) * double(eligible.size());
    const Promotion* chosen = eligible[std::min(eligible.size() - 1, size_t(scaled))];
    for (const auto& item : items)
        if (item.view) item.view->SetActive(&item == chosen);
    return chosen;
}
