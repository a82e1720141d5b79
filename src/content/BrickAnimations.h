// The brick's procedural clips: landing squash, merge pop, blink pulse, destroy shrink-and-fade
// and swap travel, returning to the "Default" pose.
#pragma once
#include <memory>

#include "engine/Animator.h"

namespace BrickAnimations {
// Shared by every brick; the clips move the brick's "Body" child (the brick itself when it has
// none), so the games stay free to place and scale the brick.
std::shared_ptr<const AnimatorController> Controller();
}  // namespace BrickAnimations
