// Registers the designer's work with the engine: scenes, templates, data-asset defaults.
#pragma once

void RegisterContent();
// Scene builders.
void BuildWelcomeScene();
void BuildMainScene();
