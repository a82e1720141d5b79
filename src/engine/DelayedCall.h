// A call `delay` seconds of game time later (at least one frame), run as a routine of `host`: it
// never runs once that object is deactivated or destroyed.
#pragma once
#include <functional>

class Component;

void DelayedCall(Component* host, float delay, std::function<void()> onComplete);
