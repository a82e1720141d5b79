// A designer-set fixed figure for the Make10 tutorial: which catalogue bar, its rotation and the
// numbers of its blocks. Read from a data asset ("Make10/TutorialFigure").
#pragma once
#include <optional>
#include <string>

#include "engine/JsonFwd.h"
#include "games/make10/FigureState.h"

struct FigureMake10SO {
    float rotation = 0;  // degrees
    int figureIndex = 0;
    FigureState figureState;

    // Missing keys keep their values; a wrong type or an index off the catalogue fails.
    bool FromJson(const Json& j, std::string* error);
    // The asset at `path`; none, logged, when missing or unreadable.
    static std::optional<FigureMake10SO> Load(const std::string& path);
};
