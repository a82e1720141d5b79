/*
 * Sets one ring's tint and animator triggers and keeps shown_ in step with them, which the stack
 * reads to skip rings that need no repaint.
 */
#include "games/colorrings/Ring.h"

#include "engine/GameObject.h"

void Ring::Awake() {
    if (!image) image = GetComponent<Image>();
    if (!animator) animator = GetComponent<Animator>();
}

void Ring::SetColor(Color color) {
    if (image) image->color = color;
    shown_ = true;
    Fire(colorTrigger);
}

void Ring::Clear() {
    if (image) image->color = Color::Clear();
    shown_ = false;
    // A fade still running would otherwise keep drawing the old colour.
    if (Animator* a = animator.Get()) a->Play("Default");
}

void Ring::Fade() {
    // Dropped at once although the picture keeps its colour, so giving the same colour again
    // replays the pop.
    shown_ = false;
    Fire(fadeTrigger);
}

void Ring::Fire(const char* trigger) {
    if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}
