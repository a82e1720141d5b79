/*
 * Passes clicks on with the block itself as argument and changes the image's colour. Awake records
 * the colour that RestoreColor and Highlight(false) bring back, so it must run before the image is
 * recoloured.
 */
#include "board/Block.h"

#include "engine/GameObject.h"

void Block::OnPointerClick(PointerEventData&) {
    OnPointerClickEvent.Invoke(this);
}

void Block::Awake() {
    if (!image) image = GetComponent<Image>();
    if (!image) return;
    originalColor = image->color;
    originalSprite = Sprite::Of(*image);
}

void Block::Highlight(bool active) {
    Highlight(active, highlightColor);
}

void Block::Highlight(bool active, Color color) {
    if (Image* img = Picture()) img->color = active ? color : originalColor;
}

void Block::SetColor(Color color) {
    if (Image* img = Picture()) img->color = color;
}

void Block::RestoreColor() {
    if (Image* img = Picture()) img->color = originalColor;
}

void Block::Destroy() {
    ::Destroy(gameObject());
}
