/*
 * Builds the shell's common widgets from Ui primitives: popup panels, buttons with a click sound,
 * icons drawn from shapes, the diamond counter and the switch rows. A popup builder calls
 * BuildPanel, adds its popup component to the root and passes the panel to Bind. Round buttons
 * come with an empty Icon node for an icon function to fill. Siblings draw in creation order, so
 * the order of calls inside a builder decides which shape covers which.
 */
#include "content/ShellUi.h"

#include "audio/PlayClickSfx.h"
#include "content/Palette.h"
#include "shell/DiamonsCounterUI.h"
#include "shell/IconSprite.h"

namespace ShellUi {
Panel BuildPanel(const std::string& name, GameObject* parent, int sortingOrder, Vec2 size,
                 const std::string& title) {
    // With a parent the panel fills it and sortingOrder goes unused; without one it becomes a
    // layer of its own at that order.
    GameObject* root = parent ? Ui::Fill(name, parent) : Ui::Layer(name, sortingOrder);
    // Switched off first, so that components added later can be wired before the panel wakes;
    // whoever uses the panel has to switch it on.
    root->SetActive(false);
    GameObject* content = Ui::Fill("Content", root);
    // The veil catches every click meant for what is behind the panel.
    auto* dimmer = Ui::Fill("Dimmer", content)->AddComponent<Image>();
    dimmer->color = Color(0.03f, 0.03f, 0.09f, 0.72f);
    GameObject* frame = Ui::Node("Frame", content, {0.5f, 0.5f}, {0, 0}, size);
    auto* shadow =
        Ui::Shape("Shadow", frame, {0.5f, 0.5f}, {0, -14}, size, Palette::Shadow, ShapeKind::RoundedRect, 56);
    shadow->raycastTarget = false;
    // Unlike the shadow and the rim, the body is left as a click target, so a click on the frame
    // does not fall through to the dimmer.
    Ui::Shape("Body", frame, {0.5f, 0.5f}, {0, 0}, size, Palette::Panel, ShapeKind::RoundedRect, 56);
    // A clear fill with an outline, drawn after the body so that the body does not hide the inner
    // half of the line.
    auto* rim =
        Ui::Shape("Rim", frame, {0.5f, 0.5f}, {0, 0}, size, Color::Clear(), ShapeKind::RoundedRect, 56);
    rim->outlineWidth = 4;
    rim->outlineColor = Palette::PanelLight;
    rim->raycastTarget = false;
    // An empty title creates no Title node, so code that looks for one must expect null.
    if (!title.empty()) {
        // A panel 860 wide gives its title 660, which leaves 100 free on each side; the button of
        // CornerClose reaches 80 into the frame.
        auto* t =
            Ui::Label("Title", frame, title, 76, Palette::Text, {0.5f, 1}, {0, -90}, {size.x - 200, 100});
        t->shadow = true;
    }
    return {root, content, frame, dimmer};
}

void Bind(PopupUI& popup, const Panel& panel) {
    popup.content = panel.content;
    popup.frame = panel.frame;
    popup.dimmer = panel.dimmer;
}

// Accepts null, and a second call on the same button adds no second sound.
void ClickSound(Button* button) {
    if (button && !button->GetComponent<PlayClickSfx>()) button->gameObject()->AddComponent<PlayClickSfx>();
}

Button* WideButton(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                   Vec2 pos, Vec2 size) {
    // Accent and Positive count as light faces and get the dark caption; other colours get
    // Palette::Text. The match is exact, so a slightly different shade of Accent is not treated as
    // light.
    const bool light = color == Palette::Accent || color == Palette::Positive;
    Button* b = Ui::MakeButton(name, parent, caption, color, {0.5f, 0.5f}, pos, size, 56,
                               light ? Palette::BackgroundDeep : Palette::Text);
    ClickSound(b);
    return b;
}

Button* RoundButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                    Color color) {
    GameObject* go = Ui::Node(name, parent, anchor, pos, {size, size});
    auto* shadow =
        Ui::Shape("Shadow", go, {0.5f, 0.5f}, {0, -8}, {size, size}, Palette::Shadow, ShapeKind::Circle);
    shadow->raycastTarget = false;
    auto* face = Ui::Shape("Face", go, {0.5f, 0.5f}, {0, 0}, {size, size}, color, ShapeKind::Circle);
    // Last among the children, so what is drawn in it lies over the face. Callers reach it with
    // Find("Icon"), so the name must stay.
    Ui::Node("Icon", go, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = face;
    ClickSound(b);
    return b;
}

Button* CornerClose(const std::string& name, GameObject* frame) {
    // Anchored at the frame's top right corner and moved 30 outwards both ways, so the button
    // overhangs the corner.
    Button* b = RoundButton(name, frame, {1, 1}, {30, 30}, 110, Palette::Negative);
    CloseIcon(b->gameObject()->Find("Icon"), 50, Palette::Text);
    return b;
}

namespace {
Image* Bar(GameObject* parent, Vec2 pos, Vec2 size, float rotation, Color color, float radius = -1) {
    // A negative radius asks for half the shorter side, which gives fully round ends: a bar of 50
    // by 10 gets 5. Zero is a real value and gives square corners.
    auto* img = Ui::Shape("Bar", parent, {0.5f, 0.5f}, pos, size, color, ShapeKind::RoundedRect,
                          radius < 0 ? std::min(size.x, size.y) / 2 : radius);
    img->transform().localRotation = rotation;
    img->raycastTarget = false;
    return img;
}
Image* Dot(GameObject* parent, Vec2 pos, float size, Color color, ShapeKind kind = ShapeKind::Circle) {
    auto* img = Ui::Shape("Dot", parent, {0.5f, 0.5f}, pos, {size, size}, color, kind);
    img->raycastTarget = false;
    return img;
}
}  // namespace

void GearIcon(GameObject* parent, float size, Color color, Color hole) {
    // Four bars through the centre make eight teeth. At size 100 the disc of 74 drawn over them
    // leaves 13 of each bar showing at either end.
    for (float r : {0.f, 45.f, 90.f, 135.f}) Bar(parent, {0, 0}, {size, size * 0.2f}, r, color, size * 0.05f);
    Dot(parent, {0, 0}, size * 0.74f, color);
    // Painted, not cut out, so `hole` should be the colour of what lies behind the gear.
    Dot(parent, {0, 0}, size * 0.32f, hole);
}

void PauseIcon(GameObject* parent, float size, Color color) {
    // Bars 0.24 wide, centred 0.2 to either side, leave a gap of 0.16: at size 60 that is two bars
    // of 14.4 with 9.6 between them.
    Bar(parent, {-size * 0.2f, 0}, {size * 0.24f, size * 0.8f}, 0, color, size * 0.06f);
    Bar(parent, {size * 0.2f, 0}, {size * 0.24f, size * 0.8f}, 0, color, size * 0.06f);
}

void CloseIcon(GameObject* parent, float size, Color color) {
    Bar(parent, {0, 0}, {size, size * 0.2f}, 45, color);
    Bar(parent, {0, 0}, {size, size * 0.2f}, -45, color);
}

void DiamondIcon(GameObject* parent, float size, Vec2 pos) {
    GameObject* d = Ui::Node("Diamond", parent, {0.5f, 0.5f}, pos, {size, size});
    Dot(d, {0, 0}, size, Color::Hex(0x4FD1FF), ShapeKind::Diamond);
    Dot(d, {-size * 0.12f, size * 0.12f}, size * 0.38f, Color(1, 1, 1, 0.55f), ShapeKind::Diamond);
}

GameObject* CrownIcon(GameObject* parent, float size) {
    GameObject* c = Ui::Node("Crown", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    const Color gold = Palette::Accent;
    for (float x : {-0.32f, 0.f, 0.32f}) {
        // The middle spike stands higher. Its tip is at 0.16 + 0.31 = 0.47 of the size, where its
        // dot is centred; the outer tips reach 0.41 and have their dots at 0.4.
        auto* spike = Ui::Shape("Spike", c, {0.5f, 0.5f}, {x * size, size * (x == 0 ? 0.16f : 0.1f)},
                                {size * 0.42f, size * 0.62f}, gold, ShapeKind::Triangle);
        spike->raycastTarget = false;
        Dot(c, {x * size, size * (x == 0 ? 0.47f : 0.4f)}, size * 0.13f, Palette::AccentDark);
    }
    // Drawn after the spikes to hide their feet, which end at -0.15 and -0.21 of the size, while
    // this band spans -0.35 to -0.05.
    Bar(c, {0, -size * 0.2f}, {size * 0.9f, size * 0.3f}, 0, gold, size * 0.06f);
    Dot(c, {0, -size * 0.2f}, size * 0.14f, Palette::Negative, ShapeKind::Diamond);
    return c;
}

namespace {
// A speaker: a body and a cone opening to the right.
void Speaker(GameObject* parent, float size, Color color) {
    Bar(parent, {-size * 0.26f, 0}, {size * 0.2f, size * 0.3f}, 0, color, size * 0.03f);
    // The size is given before the turn: after 90 degrees the triangle is 0.4 across and 0.56
    // high, with its point to the left, inside the body.
    auto* cone = Ui::Shape("Cone", parent, {0.5f, 0.5f}, {-size * 0.08f, 0}, {size * 0.56f, size * 0.4f},
                           color, ShapeKind::Triangle);
    cone->transform().localRotation = 90;
    cone->raycastTarget = false;
}
GameObject* Look(GameObject* icon, const std::string& sprite, float size) {
    return Ui::Node(sprite, icon, {0.5f, 0.5f}, {0, 0}, {size, size});
}
void Slash(GameObject* parent, float size) {
    Bar(parent, {0, 0}, {size * 0.95f, size * 0.12f}, -45, Palette::Negative);
}
}  // namespace

GameObject* SoundIcon(GameObject* parent, float size) {
    GameObject* icon = Ui::Node("SfxIcon", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    icon->AddComponent<IconSprite>();
    GameObject* on = Look(icon, "sound_on", size);
    Speaker(on, size, Palette::Text);
    Bar(on, {size * 0.28f, 0}, {size * 0.09f, size * 0.3f}, 0, Palette::Text);
    Bar(on, {size * 0.42f, 0}, {size * 0.09f, size * 0.52f}, 0, Palette::Text);
    GameObject* off = Look(icon, "sound_off", size);
    Speaker(off, size, Palette::TextDim);
    Slash(off, size);
    // Both looks exist from the start and only the on look is left active, so the icon starts out
    // showing sound on.
    off->SetActive(false);
    return icon;
}

GameObject* VibrationIcon(GameObject* parent, float size) {
    GameObject* icon = Ui::Node("VibrationIcon", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    icon->AddComponent<IconSprite>();
    for (const char* sprite : {"vibration_on", "vibration_off"}) {
        // Compared as std::string, since == on two char pointers would compare addresses, not
        // text.
        const bool on = std::string(sprite) == "vibration_on";
        const Color color = on ? Palette::Text : Palette::TextDim;
        GameObject* look = Look(icon, sprite, size);
        // A filled body with a screen cut in the button's face colour.
        auto* phone = Ui::Shape("Phone", look, {0.5f, 0.5f}, {0, 0}, {size * 0.4f, size * 0.68f}, color,
                                ShapeKind::RoundedRect, size * 0.08f);
        phone->raycastTarget = false;
        // The cut is only painted, so this colour must match the face that SwitchRow gives its
        // button.
        auto* screen =
            Ui::Shape("Screen", phone->gameObject(), {0.5f, 0.5f}, {0, 0}, {size * 0.26f, size * 0.5f},
                      Palette::PanelLight, ShapeKind::RoundedRect, size * 0.03f);
        screen->raycastTarget = false;
        for (float side : {-1.f, 1.f}) {
            Bar(look, {side * size * 0.34f, size * 0.1f}, {size * 0.07f, size * 0.2f}, 0, color);
            Bar(look, {side * size * 0.34f, -size * 0.14f}, {size * 0.07f, size * 0.2f}, 0, color);
        }
        if (!on) {
            Slash(look, size);
            look->SetActive(false);
        }
    }
    return icon;
}

// `size` must be wider than 1.4 times its height, or no width is left for the number. For 260 by
// 100 the diamond spans -106 to -44 and the text -15 to 105, measured from the pill's centre.
DiamonsCounterUI* DiamondPill(GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* pill = Ui::Shape("DiamondBar", parent, anchor, pos, size, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, size.y / 2);
    pill->raycastTarget = false;
    DiamondIcon(pill->gameObject(), size.y * 0.62f, {-size.x / 2 + size.y * 0.55f, 0});
    auto* text =
        Ui::Label("Diamonds", pill->gameObject(), "0", size.y * 0.5f, Palette::Text, {0.5f, 0.5f},
                  {size.y * 0.45f, 2}, {size.x - size.y * 1.4f, size.y * 0.8f}, TextAnchor::MiddleRight);
    auto* counter = text->gameObject()->AddComponent<DiamonsCounterUI>();
    counter->numberText = text;
    counter->useAnimation = true;
    counter->duration = 0.6f;
    return counter;
}

Button* SwitchRow(const std::string& name, GameObject* parent, const std::string& caption, Vec2 pos,
                  GameObject* (*icon)(GameObject*, float), GameObject** iconOut) {
    GameObject* row = Ui::Node(name + "Row", parent, {0.5f, 0.5f}, pos, {640, 150});
    Button* b = RoundButton(name, row, {0, 0.5f}, {0, 0}, 150, Palette::PanelLight);
    // `icon` is a builder with the signature of SoundIcon or VibrationIcon; it draws into the node
    // that RoundButton left empty.
    GameObject* iconObject = icon(b->gameObject()->Find("Icon"), 96);
    // A caller with no use for the icon may pass null for iconOut.
    if (iconOut) *iconOut = iconObject;
    Ui::Label("Caption", row, caption, 56, Palette::Text, {0, 0.5f}, {190, 0}, {450, 90},
              TextAnchor::MiddleLeft);
    return b;
}
}  // namespace ShellUi
