// The key layer's cursor on a board: arrows move it over the board's cells (drawn as a clear
// outline), Enter / Space act on its cell, 1, 2, 3 and Tab pick a tray piece that then follows
// it. It lives on the board's object and drives the BoardKeys of a component beside it; it shows
// itself on the first key, so pointer players never see it.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "shell/BoardKeys.h"

class BoardCursor : public Component {
    COMPONENT(BoardCursor)
  public:
    Color outlineColor{1, 1, 1, 0.95f};
    float outlineWidth = 8;
    float padding = 6;      // the outline sits this far outside the cell
    int sortingOrder = 90;  // above the board's raised pieces, under its panels

    // The board on screen (the cursor enabled last), if any.
    static BoardCursor* Active();

    // True when the key was the cursor's to take.
    bool HandleKey(KeyCode key);
    void MoveTo(Cell c);
    Cell Position() const { return cell_; }
    bool IsShown() const;
    BoardKeys* Keys() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Move(Cell step);
    void Pick(int slot);
    void Show();
    void Place();
    GameObject* Outline();
    static void AddFrame(GameObject* parent, float inset, float width, Color color);

    Cell cell_{0, 0};
    Ref<GameObject> outline_;
};
