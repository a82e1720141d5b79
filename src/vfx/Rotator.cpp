#include "vfx/Rotator.h"

#include "engine/RectTransform.h"
#include "engine/Time.h"

// There are no physics bodies, so the element is always turned by hand: 360 / 60 = 6 degrees per
// second for each turn per minute.
void Rotator::Update() {
    transform().localRotation += speed * 6 * Time::deltaTime;
}
