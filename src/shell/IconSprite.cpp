/*
 * Activates children by exact name match, so an unknown name hides them all.
 */
#include "shell/IconSprite.h"

#include "engine/GameObject.h"

void IconSprite::SetSprite(const std::string& sprite) {
    sprite_ = sprite;
    for (const auto& child : gameObject()->children()) child->SetActive(child->name == sprite);
}
