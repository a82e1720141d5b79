// The settings of one remote answer, apart from the loader so that its users need no JSON library.
#pragma once
#include "engine/Json.h"

struct RemoteSettingsResponse {
    bool fromRemote = false;  // fresh from the server, not a cached or default value
    Json values = Json::object();
};
