// The key layer's cursor on a board: arrows move it over the board's cells (drawn as a clear
// outline), Enter / Space act on its cell, 1, 2, 3 and Tab pick a tray piece that then follows
// it. It lives on the board's object and drives the BoardKeys of a component beside it; it shows
// itself on the first key, so pointer players never see it.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "shell/BoardKeys.h"

class BoardCursor : public Component {
    COMPONENT(BoardCursor)
  public:
    Color outlineColor{1, 1, 1, 0.95f};
    Color invalidColor{1, 0.36f, 0.45f, 0.95f};  // round a held piece that cannot drop there
    float outlineWidth = 8;
    float padding = 6;      // the outline sits this far outside the cell
    int sortingOrder = 90;  // above the board's raised pieces, under its panels

    // The board on screen (the cursor enabled last), if any.
    static BoardCursor* Active();

    // True when the key was the cursor's to take; an arrow the board's edge stops (with no piece
    // held) is not, so the focus may leave the board that way.
    bool HandleKey(KeyCode key);
    void MoveTo(Cell c);
    Cell Position() const { return cell_; }
    bool IsShown() const;
    BoardKeys* Keys() const;
    // Shows the outline where the cursor is; Conceal hides it while the focus is elsewhere.
    void Reveal();
    void Conceal();
    // The cursor's cell, and the whole board the cursor walks, in world space.
    Rect CellRect() const;
    // What the outline surrounds: the cursor's cell, or every cell of a held piece.
    Rect OutlineRect() const;
    // Whether the outline says the held piece cannot drop where it is.
    bool ShowsInvalid() const { return showsInvalid_; }
    Rect BoardRect() const;
    // The board's own key readers (a StandaloneInputController) run only for keys the board got.
    void SetKeyControllersEnabled(bool enabled);
    // The last key only showed the cursor: the board's own readers must not act on it.
    bool RevealedOnly() const { return revealedOnly_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Route(BoardKeys& keys, KeyCode key);
    bool Move(Cell step);
    bool FootprintOnBoard(Cell at) const;
    void KeepHeldOnBoard();
    void Pick(int slot);
    void Show();
    void Place();
    GameObject* Outline();
    static void AddFrame(GameObject* parent, float inset, float width, Color color);

    Cell cell_{0, 0};
    bool revealedOnly_ = false;
    bool showsInvalid_ = false;
    std::vector<Ref<Image>> bright_;  // the outline's bright bars, recoloured for an invalid spot
    Ref<GameObject> outline_;
};
