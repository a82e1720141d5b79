// The shell's shared look: panels that dim what is behind them, round icon buttons, the icons
// drawn with shapes, and the counters of the top bars.
#pragma once
#include <string>

#include "content/Ui.h"
#include "engine/Button.h"
#include "engine/PopupUI.h"

class DiamonsCounterUI;

namespace ShellUi {
constexpr float kPanelWidth = 900;
// The advertisement banner's strip along the bottom edge: screens keep it free.
constexpr float kBannerHeight = 120;

// An inactive layer (woken by the scene once every field is set) with a veil and a framed panel.
struct Panel {
    GameObject* root;     // the layer; the panel component goes here
    GameObject* content;  // shown while the panel is open
    GameObject* frame;    // the panel body, zoomed when it opens
    Image* dimmer;
};
Panel BuildPanel(const std::string& name, GameObject* parent, int sortingOrder, Vec2 size,
                 const std::string& title);
// Points a panel component at its parts.
void Bind(PopupUI& popup, const Panel& panel);

// A wide button with a caption and a click sound.
Button* WideButton(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                   Vec2 pos, Vec2 size = {640, 140});
// A round button with an icon drawn by `icon` into the returned object's "Icon" child.
Button* RoundButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                    Color color);
// The red round close button at a panel's top right corner.
Button* CornerClose(const std::string& name, GameObject* frame);
// Adds the click sound to a button.
void ClickSound(Button* button);

// Icons, drawn centred in `parent` at about `size` across.
void GearIcon(GameObject* parent, float size, Color color, Color hole);
void PauseIcon(GameObject* parent, float size, Color color);
void CloseIcon(GameObject* parent, float size, Color color);
void DiamondIcon(GameObject* parent, float size, Vec2 pos = {0, 0});
GameObject* CrownIcon(GameObject* parent, float size);
// Two looks under an IconSprite: the children are named after the sprites.
GameObject* SoundIcon(GameObject* parent, float size);
GameObject* VibrationIcon(GameObject* parent, float size);

// A rounded pill with a diamond and the animated balance.
DiamonsCounterUI* DiamondPill(GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// A switch row: an icon button with a caption beside it (sound, vibration).
Button* SwitchRow(const std::string& name, GameObject* parent, const std::string& caption, Vec2 pos,
                  GameObject* (*icon)(GameObject*, float), GameObject** iconOut);
}  // namespace ShellUi
