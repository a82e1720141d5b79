/*
 * Turns a JSON asset into a tutorial figure in two stages: Load gets the parsed document, then
 * FromJson takes its keys one after another and checks the result. A failure in FromJson comes
 * back as false plus a reason, which Load logs together with the path.
 */
#include "games/make10/FigureMake10SO.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "games/make10/FiguresMake10.h"

bool FigureMake10SO::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return false;
    }
    // Values are read into a copy, so a failure at a later key leaves this object as it was.
    FigureMake10SO read = *this;
    if (auto it = j.find("rotation"); it != j.end()) {
        if (!it->is_number()) {
            if (error) *error = "rotation is not a number";
            return false;
        }
        read.rotation = it->get<float>();
    }
    if (auto it = j.find("figureIndex"); it != j.end()) {
        if (!it->is_number_integer()) {
            if (error) *error = "figureIndex is not an integer";
            return false;
        }
        read.figureIndex = it->get<int>();
    }
    if (auto it = j.find("figureState");
        it != j.end() && !FigureState::FromJson(*it, read.figureState, error))
        return false;
    // Tested after the keys are read, so an index kept because its key is missing is checked too.
    if (!FiguresMake10::IsValidIndex(read.figureIndex)) {
        if (error) *error = "figureIndex is not in the catalogue";
        return false;
    }
    *this = read;
    return true;
}

std::optional<FigureMake10SO> FigureMake10SO::Load(const std::string& path) {
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Cannot Load " + path);
        return std::nullopt;
    }
    FigureMake10SO figure;
    std::string error;
    if (!figure.FromJson(*json, &error)) {
        Log::Warning("Cannot Load " + path + ": " + error);
        return std::nullopt;
    }
    return figure;
}
