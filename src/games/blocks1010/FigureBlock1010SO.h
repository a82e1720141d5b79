// A designer-set fixed figure for the Blocks1010 tutorial: which slot, which catalogue shape,
// its rotation and its colour. Read from a data asset ("Blocks1010/TutorialFigure").
#pragma once
#include <optional>
#include <string>

#include "engine/JsonFwd.h"

struct FigureBlock1010SO {
    int figureControllerIndex = 0;
    int figureIndex = 0;
    float figureRotation = 0;  // degrees
    int colorIndex = 1;

    // Missing keys keep their values; a wrong type or an index off the catalogue fails.
    bool FromJson(const Json& j, std::string* error);
    // The asset at `path`; none, logged, when missing or unreadable.
    static std::optional<FigureBlock1010SO> Load(const std::string& path);
};
