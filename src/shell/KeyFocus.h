// The keys' focus on the screen's controls: a ring around the focused button or slider, moved by
// the arrows among what a pointer could press right now (the top panel's controls; on a game
// screen its buttons and its board), pressed with Enter or Space; a focused slider takes left and
// right. The board is one stop among them: there its cursor has the keys, and an arrow the board's
// edge stops carries the focus off it that way. The ring appears with the first key and hides at
// a pointer press; it is a child of the focused control, so it follows it without work per frame.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"

class BoardCursor;
class PopupUI;

class KeyFocus {
  public:
    Color ringColor{1, 1, 1, 0.95f};
    float ringWidth = 7;  // canvas units
    float ringGap = 6;    // between the control and the ring

    // True when the key was taken. `board` is the board's cursor when the board may have keys.
    bool HandleKey(KeyCode key, bool repeat, PopupUI* top, BoardCursor* board);
    // Once a frame: follows panels that opened or closed and controls that went away, and hides
    // the ring at a pointer press.
    void Refresh(PopupUI* top, BoardCursor* board);
    // A key went elsewhere (Escape): the player is on the keys, so the focus shows from now on.
    void NoteKey() { keyMode_ = true; }

    // The focused button or slider; null when the board or nothing has the focus.
    Component* Focused() const { return focused_.Get(); }
    bool BoardFocused() const { return onBoard_; }
    bool RingShown() const;
    GameObject* Ring() const { return ring_.Get(); }

  private:
    struct Target {
        Ref<Component> control;  // null: the board
        Rect rect;
    };
    struct Memory {
        Ref<PopupUI> scope;
        bool screen = false;  // no panel: the game screen
        Ref<Component> control;
        bool board = false;
    };

    std::vector<Target> Targets(PopupUI* top, BoardCursor* board) const;
    int IndexOfFocus(const std::vector<Target>& targets) const;
    // The focus a panel starts with; `standIn` tells whether it only stands in for a first choice
    // that cannot be pressed yet.
    int DefaultIndex(const std::vector<Target>& targets, PopupUI* top, bool* standIn = nullptr) const;
    static int FirstChoiceIndex(const std::vector<Target>& targets);
    void SyncScope(PopupUI* top);
    void Focus(const Target& target, BoardCursor* board);
    bool HandleOnBoard(KeyCode key, const std::vector<Target>& targets, BoardCursor* board);
    bool Move(KeyCode key, const std::vector<Target>& targets, BoardCursor* board);
    void ShowRing();
    void HideRing();
    GameObject* MakeRing();

    Ref<Component> focused_;
    bool onBoard_ = false;
    bool keyMode_ = false;        // the player is using keys: the focus is shown
    bool awaitingFirst_ = false;  // the focus stands in until the panel's first choice can be pressed
    int awaitedFrames_ = 0;
    static constexpr int kAwaitFrames = 240;
    Ref<PopupUI> scope_;
    bool scopeKnown_ = false;
    bool screenScope_ = false;
    std::vector<Memory> memory_;
    Ref<GameObject> ring_;
    float ringScale_ = 0;  // the control's scale when the ring was laid out
};
