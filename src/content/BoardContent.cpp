/*
 * Supplies the pieces from which a game's board is put together: a framed, clipped field, a set of
 * sound players and draggable figure slots. Each builder adds its nodes under the given parent and
 * returns the one thing the caller has to wire into its controller. Sound players and figure slots
 * are switched off while their fields are filled and switched on at the end, so they wake with
 * everything in place.
 */
#include "content/BoardContent.h"

#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/SoundBank.h"
#include "content/Ui.h"
#include "content/VfxTemplates.h"
#include "engine/AudioSource.h"
#include "engine/RectMask.h"

namespace BoardContent {
void RegisterTemplates() {
    BrickTemplates::Register();
    VfxTemplates::Register();
}

GameObject* BuildFieldFrame(GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    // Added on each side, so a 920 x 920 field sits on a 956 x 956 panel and its edge bricks stay
    // off the rim.
    const float pad = 18;
    Image* panel = Ui::Shape("Board", parent, anchor, pos, {size.x + 2 * pad, size.y + 2 * pad},
                             Palette::Panel, ShapeKind::RoundedRect, 36);
    panel->raycastTarget = false;
    // A separate node with a clear fill, so that just its outline shows over the panel.
    Image* rim =
        Ui::Shape("Rim", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {size.x + 2 * pad, size.y + 2 * pad},
                  Color(0, 0, 0, 0), ShapeKind::RoundedRect, 36);
    rim->outlineWidth = 3;
    rim->outlineColor = Palette::PanelLight;
    rim->raycastTarget = false;
    // Has the bare size without the padding, so brick positions count from the board's true
    // corner.
    GameObject* field = Ui::Node("Field", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, size);
    // The mask sits on the field and not on the panel, which would clip to the padded edge and let
    // bricks show over the padding.
    field->AddComponent<RectMask>();
    return field;
}

SoundCollection* BuildSoundCollection(GameObject* parent, std::initializer_list<SoundId> ids) {
    GameObject* root = GameObject::Create("Sounds", parent);
    auto* collection = root->AddComponent<SoundCollection>();
    // Ids are not checked for repeats: one listed twice gets two players and two entries.
    for (SoundId id : ids) {
        // Wired while inactive: a player wakes (and would play on awake) only when complete.
        GameObject* go = GameObject::Create(SoundIdName(id), root);
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = GetSound(id);
        auto* sfx = go->AddComponent<PlaySfx>();
        sfx->playOnAwake = false;
        sfx->source = source;
        collection->collection.push_back({id, Ref<PlaySfx>(sfx)});
        go->SetActive(true);
    }
    return collection;
}

FigureController* BuildFigureSlot(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                  Vec2 touchSize, float restScale, float verticalOffset) {
    GameObject* slot = Ui::Node(name, parent, anchor, pos, touchSize);
    // Set after the node is placed, so whatever the anchor, `pos` now refers to the slot's centre.
    slot->transform().pivot = {0.5f, 0.5f};  // turns about its centre
    // The figure captures its home, scale and lift when it wakes, so it wakes complete.
    slot->SetActive(false);
    // Children shrink with the slot, touch area included: a touchSize of 276 at a rest scale of
    // 0.5 covers 138 units on the parent.
    slot->transform().localScale = {restScale, restScale, 1};
    // An invisible hit area: the figure is easy to grab even between its blocks.
    auto* touch = slot->AddComponent<Image>();
    touch->color = Color(0, 0, 0, 0);
    auto* input = slot->AddComponent<FigureInput>();
    auto* figure = slot->AddComponent<FigureController>();
    figure->verticalOffset = verticalOffset;
    figure->figureInput = input;
    slot->SetActive(true);
    return figure;
}
}  // namespace BoardContent
