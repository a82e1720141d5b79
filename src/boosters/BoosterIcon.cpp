/*
 * Reads icons from JSON and turns them into child images of a holder. FromJson checks each part
 * and fills a list in box units; Build later scales that list to the holder, so one icon can be
 * drawn at different sizes. Optional keys that are absent keep the defaults of Part, while a
 * present key of the wrong type fails the whole icon.
 */
#include "boosters/BoosterIcon.h"

#include <algorithm>
#include <optional>

#include "board/ThemeSO.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Json.h"

namespace {
// Marks the children made by Build, so a rebuild can remove them and leave the holder's other
// children in place.
constexpr const char* kPartName = "IconPart";

std::optional<ShapeKind> ShapeKindFromName(const std::string& name) {
    static const std::pair<const char*, ShapeKind> kKinds[] = {
        {"Rect", ShapeKind::Rect},       {"RoundedRect", ShapeKind::RoundedRect},
        {"Circle", ShapeKind::Circle},   {"Ring", ShapeKind::Ring},
        {"Hexagon", ShapeKind::Hexagon}, {"Triangle", ShapeKind::Triangle},
        {"Diamond", ShapeKind::Diamond}, {"Star", ShapeKind::Star}};
    for (const auto& [n, kind] : kKinds)
        if (name == n) return kind;
    return std::nullopt;
}

// True means "nothing wrong", not "found": an absent key leaves `out` as it was.
bool ReadVec2(const Json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

bool ReadPart(const Json& j, BoosterIcon::Part& part) {
    if (!j.is_object()) return false;
    if (auto it = j.find("shape"); it != j.end()) {
        auto kind = it->is_string() ? ShapeKindFromName(it->get<std::string>()) : std::nullopt;
        if (!kind) return false;
        part.kind = *kind;
    }
    if (auto it = j.find("color"); it != j.end())
        if (!it->is_string() || !ThemeSO::ParseColor(it->get<std::string>(), part.color)) return false;
    return ReadVec2(j, "pos", part.position) && ReadVec2(j, "size", part.size) &&
           ReadFloat(j, "rotation", part.rotation) && ReadFloat(j, "radius", part.cornerRadius) &&
           ReadFloat(j, "ring", part.ringWidth);
}

Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
}  // namespace

bool BoosterIcon::FromJson(const Json& j, BoosterIcon& out, std::string* error) {
    if (!j.is_array()) {
        if (error) *error = "the icon is not an array";
        return false;
    }
    // Parts gather in a local icon, so a failure halfway leaves the caller's `out` unchanged.
    BoosterIcon icon;
    for (const Json& item : j) {
        Part part;
        if (!ReadPart(item, part)) {
            // Good parts are pushed as they are read, so the size is also the zero-based index of
            // the bad one.
            if (error) *error = "icon part " + std::to_string(icon.parts.size()) + " is malformed";
            return false;
        }
        icon.parts.push_back(part);
    }
    out = std::move(icon);
    return true;
}

void BoosterIcon::Build(GameObject* holder, Color tint) const {
    if (!holder) return;
    // Walks backwards because DestroyImmediate takes the child out at once, which would shift the
    // indexes still to be visited.
    for (int i = holder->childCount() - 1; i >= 0; --i)
        if (GameObject* child = holder->GetChild(i); child->name == kPartName) DestroyImmediate(child);
    const Vec2 box = holder->transform().Size();
    // The shorter side decides, so the picture keeps its proportions: an 80 x 60 holder gives 0.6,
    // and a part 100 wide becomes 60 while an offset of 10 becomes 6.
    const float scale = std::min(box.x, box.y) / 100.f;
    for (const Part& part : parts) {
        GameObject* go = GameObject::Create(kPartName, holder);
        RectTransform& t = go->transform();
        t.Anchor({0.5f, 0.5f}, part.position * scale, part.size * scale);
        t.localRotation = part.rotation;
        auto* image = go->AddComponent<Image>();
        image->shape.kind = part.kind;
        image->shape.cornerRadius = part.cornerRadius * scale;
        image->shape.ringWidth = part.ringWidth * scale;
        image->color = Tinted(part.color, tint);
        // Parts lie over the badge, so they must not catch the taps meant for the button under
        // them.
        image->raycastTarget = false;
    }
}
