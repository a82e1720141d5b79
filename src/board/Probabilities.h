// Weighted random choice: draws a value from a list, each value as likely as its weight.
#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "engine/Random.h"

struct Probabilities {
    // The value that a draw of r in [0, total weight] selects: the first value whose running sum
    // of weights reaches r; past the second-last weight, the last value. An empty list gives T{},
    // and extra weights without a value only widen the last value's share.
    template <typename T>
    static T GetValueAt(std::span<const T> values, std::span<const float> probabilities, float r) {
        if (values.empty()) return T{};
        const size_t compared = std::min(values.size(), probabilities.size());
        float sum = 0;
        for (size_t i = 0; i + 1 < compared; ++i) {
            sum += probabilities[i];
            if (r <= sum) return values[i];
        }
        return values.back();
    }

    template <typename T>
    static T GetRandomValue(std::span<const T> values, std::span<const float> probabilities) {
        float total = 0;
        for (float p : probabilities) total += p;
        return GetValueAt(values, probabilities, RulesRandom::Range(0.f, total));
    }

    template <typename T>
    static std::vector<T> GetRandomValues(std::span<const T> values, std::span<const float> probabilities,
                                          int count) {
        std::vector<T> result;
        if (count <= 0) return result;
        result.reserve(size_t(count));
        for (int i = 0; i < count; ++i) result.push_back(GetRandomValue(values, probabilities));
        return result;
    }

    template <typename T>
    static T GetRandomValue(const std::vector<T>& values, const std::vector<float>& probabilities) {
        return GetRandomValue(std::span<const T>(values), std::span<const float>(probabilities));
    }

    template <typename T>
    static std::vector<T> GetRandomValues(const std::vector<T>& values,
                                          const std::vector<float>& probabilities, int count) {
        return GetRandomValues(std::span<const T>(values), std::span<const float>(probabilities), count);
    }
};
