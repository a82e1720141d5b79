// A booster's picture: a few of the engine's shapes laid out in a 100 x 100 box and tinted by the
// preset's colour, so icons are data and need no image files.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"
#include "engine/PixelCanvas.h"

class GameObject;

struct BoosterIcon {
    struct Part {
        ShapeKind kind = ShapeKind::RoundedRect;
        Vec2 position;  // centre, from the box's centre
        Vec2 size{100, 100};
        float rotation = 0;            // degrees
        float cornerRadius = 0;        // in box units
        float ringWidth = 0;           // in box units
        Color color = Color::White();  // multiplied by the tint
    };
    std::vector<Part> parts;

    bool Empty() const { return parts.empty(); }
    // Replaces what `holder` shows with this picture, scaled to the holder's rectangle.
    void Build(GameObject* holder, Color tint) const;

    // An array of parts; fails with a reason naming the bad entry.
    static bool FromJson(const Json& j, BoosterIcon& out, std::string* error);
};
