/*
 * Writes a number into a text label, either at once or through a coroutine that steps towards it.
 * SetValue stores the new value before the count starts, so Value() already gives the target while
 * the label is still on its way. A new SetValue stops a running count, whose callback is then not
 * called.
 */
#include "shell/NumberUI.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

void NumberUI::Awake() {
    if (!numberText) numberText = GetComponent<Text>();
}

std::string NumberUI::Format(int64_t value, const std::string& format) {
    const bool negative = value < 0;
    // Through unsigned so the smallest value has a magnitude too.
    uint64_t magnitude = negative ? 0 - uint64_t(value) : uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    const bool grouped = format == "N0" || format == "N";
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three: 1234567 gets one at
        // index 1 (6 left) and at index 4 (3 left), giving 1,234,567.
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void NumberUI::ShowNumber(int64_t value) {
    // Covers a value set before Awake has run.
    if (!numberText) numberText = GetComponent<Text>();
    if (numberText) numberText->text = frontSign + Format(value, numberFormat);
}

// A count cut short by hiding the display ends on its target.
void NumberUI::OnDisable() {
    if (countingRoutine.Running()) ShowNumber(_value);
}

void NumberUI::SetValue(int value, Action onCompleted) {
    StopCoroutine(countingRoutine);
    if (!useAnimation) {
        _value = value;
        ShowNumber(value);
        if (onCompleted) onCompleted();
        return;
    }
    // Counting starts from the last target, not from the number on the label: a count to 100 cut
    // off at 40 by a new value of 200 goes on from 100.
    const int start = _value;
    _value = value;
    // A hidden display cannot count: it shows the value at once.
    if (!gameObject()->activeInHierarchy()) {
        ShowNumber(value);
        if (onCompleted) onCompleted();
        return;
    }
    countingRoutine = StartCoroutine(Count(start, value, std::move(onCompleted)));
}

Routine NumberUI::Count(int start, int target, Action onCompleted) {
    if (start == target) {
        ShowNumber(target);
        if (onCompleted) onCompleted();
        co_return;
    }
    const int fps = std::max(countFPS, 1);
    // From 0 to 70 in 1 s at 30 steps a second this is 2.33, rounded to a step of 3; the 24th step
    // would reach 72 and is shown as 70.
    const double exact = (double(target) - double(start)) / (double(duration) * fps);
    // Away from zero, so every count moves by at least one.
    int64_t step = int64_t(exact > 0 ? std::ceil(exact) : std::floor(exact));
    if (step == 0) step = target > start ? 1 : -1;
    const float pause = 1.f / float(fps);
    const bool rising = target > start;
    // Wider than int, so a step past a target near the limits of int does not overflow.
    int64_t running = start;
    while (rising ? running < target : running > target) {
        running += step;
        ShowNumber(rising ? std::min<int64_t>(running, target) : std::max<int64_t>(running, target));
        co_await WaitForSeconds{pause};
    }
    if (onCompleted) onCompleted();
}
