// Forwards the pointer callbacks of a figure slot, unchanged, to whoever listens.
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"

// Listeners subscribe to the four events instead of overriding the handlers. The event data goes
// through by reference, so a listener works on the same object the handler was given, for the
// duration of the call.
class FigureInput : public Component,
                    public IPointerClickHandler,
                    public IDragHandler,
                    public IPointerDownHandler,
                    public IPointerUpHandler {
    COMPONENT(FigureInput)
  public:
    Event<PointerEventData&> OnPointerDownEvent;
    Event<PointerEventData&> OnPointerUpEvent;
    Event<PointerEventData&> OnPointerClickEvent;
    Event<PointerEventData&> OnPointerDragEvent;

    // A click has its own event, which lets a tap be handled separately from press, drag and
    // release.
    void OnPointerClick(PointerEventData& eventData) override { OnPointerClickEvent.Invoke(eventData); }
    void OnDrag(PointerEventData& eventData) override { OnPointerDragEvent.Invoke(eventData); }
    void OnPointerDown(PointerEventData& eventData) override { OnPointerDownEvent.Invoke(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { OnPointerUpEvent.Invoke(eventData); }
};
