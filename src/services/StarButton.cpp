/*
 * Lights a star by switching an object on or off; Awake takes its first child for this if none was
 * set.
 */
#include "services/StarButton.h"

#include "engine/GameObject.h"

void StarButton::Awake() {
    if (!button) button = GetComponent<Button>();
    if (!highlighStarGO && gameObject()->childCount() > 0) highlighStarGO = gameObject()->GetChild(0);
}

void StarButton::SetHighlighted(bool on) {
    if (highlighStarGO) highlighStarGO->SetActive(on);
}

bool StarButton::IsHighlighted() const {
    return highlighStarGO && highlighStarGO->activeSelf();
}
