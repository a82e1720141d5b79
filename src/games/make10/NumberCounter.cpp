/*
 * Shows a line's sum and redraws when it changes, with Awake setting the texts to match the
 * initial value of 0.
 */
#include "games/make10/NumberCounter.h"

#include "engine/GameObject.h"

void NumberCounter::Awake() {
    if (label) label->text = "0";
    if (highlightedLabel) highlightedLabel->text = "0";
    if (highlightedBG) highlightedBG->SetActive(false);
    if (targetBG) targetBG->SetActive(false);
}

void NumberCounter::UpdateValue(int newValue, int maxValue) {
    // Also keeps the pop from replaying when all the counters are refreshed after a move.
    if (newValue == value) return;
    value = newValue;
    if (label) label->text = std::to_string(value);
    if (highlightedLabel) highlightedLabel->text = std::to_string(value);
    // With a maximum of 10, a sum of 12 lights this one, 10 the target background and 7 neither.
    if (highlightedBG) highlightedBG->SetActive(value > maxValue);
    if (targetBG) targetBG->SetActive(value == maxValue);
    if (animator) animator->SetTrigger(On);
}
