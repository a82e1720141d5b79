// Everything a player sees on a board: a clickable coloured image that can be highlighted and
// restored to the colour it was created (or last themed) with.
#pragma once
#include "board/Sprite.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"

class Block : public Component, public IPointerClickHandler {
    COMPONENT(Block)
  public:
    Event<Block*> OnPointerClickEvent;
    Ref<Image> image;  // the block's own image when not set
    Color highlightColor{0.3529412f, 1, 0.47058824f, 1};
    Color originalColor = Color::White();
    Sprite originalSprite;

    RectTransform& Rect() const { return transform(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    virtual void Highlight(bool active);
    virtual void Highlight(bool active, Color color);
    // Changes the image colour only; the colour to restore stays.
    virtual void SetColor(Color color);
    virtual void RestoreColor();
    void Destroy();

  protected:
    Image* Picture() const { return image.Get(); }
};
