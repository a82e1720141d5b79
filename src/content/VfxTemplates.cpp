/*
 * Builds the object trees of the destroy effects and registers one builder per key. Both builders
 * go through BuildBurst and differ in the root's name and in the shapes of shards and flash.
 * BuildBurst creates the images as children of the root and hands references to the VfxBurst
 * there, which animates them whenever it is enabled.
 */
#include "content/VfxTemplates.h"

#include "content/Palette.h"
#include "content/VfxBurst.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace {
Image* Layer(const std::string& name, GameObject* parent, ShapeKind kind, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().Stretch();
    auto* img = go->AddComponent<Image>();
    img->SetShape(kind);
    img->shape.pointyTop = false;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

GameObject* BuildBurst(GameObject* holder, const std::string& name, ShapeKind shardKind,
                       ShapeKind flashKind) {
    GameObject* root = GameObject::Create(name, holder);
    root->transform().Anchor({0, 0}, {0, 0}, {450, 450});
    // Set after Anchor, which also moves the pivot to the anchor point; a centred pivot makes the
    // root's position the middle of the burst.
    root->transform().pivot = {0.5f, 0.5f};
    auto* burst = root->AddComponent<VfxBurst>();
    burst->flash = Layer("Flash", root, flashKind, Palette::Accent);
    // Narrows the stretched layer to the middle 60% of each side, 270 of the root's 450 units.
    burst->flash->transform().anchorMin = {0.2f, 0.2f};
    burst->flash->transform().anchorMax = {0.8f, 0.8f};
    Image* ring = Layer("Ring", root, ShapeKind::Ring, Palette::Accent);
    ring->shape.ringWidth = 14;
    burst->ring = ring;
    const Color colours[] = {Palette::Accent, Color::White(), Palette::Tiles[1], Palette::Tiles[2]};
    for (int i = 0; i < 10; ++i) {
        // Ten shards share four colours, so the first two colours appear three times and the last
        // two twice.
        Image* shard = Layer("Shard", root, shardKind, colours[i % 4]);
        // Both anchors start on the centre; VfxBurst::OnEnable spreads them to give the shard its
        // size.
        shard->transform().anchorMin = shard->transform().anchorMax = {0.5f, 0.5f};
        burst->shards.emplace_back(shard);
    }
    return root;
}
}  // namespace

namespace VfxTemplates {
void Register() {
    Templates::Register(kDestroy, [](GameObject* h) {
        return BuildBurst(h, "DestroyVFX", ShapeKind::Diamond, ShapeKind::Circle);
    });
    Templates::Register(kDestroyHex, [](GameObject* h) {
        return BuildBurst(h, "DestroyVFX_Hex", ShapeKind::Hexagon, ShapeKind::Hexagon);
    });
}
}  // namespace VfxTemplates
