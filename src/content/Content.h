// Registers the designer's work with the engine: scenes, templates, data-asset defaults.
#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"

void RegisterContent();
// The colour the window shows the moment it opens, before the first frame is drawn.
Color LaunchColor();
// Scene builders.
void BuildWelcomeScene();
void BuildMainScene();
// The main scene in steps, so the splash can build it a frame at a time.
Engine::SceneSteps MainSceneSteps();
// Each board's template, one a step: built on the tap of a game's card instead, it weighed more
// than the rest of that board's first frames together.
Engine::SceneSteps BoardTemplateSteps();
