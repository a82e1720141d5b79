// Board pieces every game's content shares: the board frame, the sound collection, a figure slot,
// and the registration of the brick, cell and effect templates.
#pragma once
#include <initializer_list>
#include <string>

#include "audio/SoundCollection.h"
#include "board/FigureController.h"
#include "engine/GameObject.h"

namespace BoardContent {
// Registers the brick, cell and destroy-effect templates (call once with the other content).
void RegisterTemplates();
// A board rectangle anchored at `anchor` of `parent`, on a rounded panel, clipping its bricks.
// Returns the rectangle the bricks go into (the controller's fieldTransform).
GameObject* BuildFieldFrame(GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// One player per id, each an AudioSource with the synthesized clip, silent until asked.
SoundCollection* BuildSoundCollection(GameObject* parent, std::initializer_list<SoundId> ids);
// A tray slot: a FigureController with its FigureInput and a touch area bigger than the figure;
// `pos` places its centre relative to `anchor`. Blocks go in anchored at its centre.
FigureController* BuildFigureSlot(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                  Vec2 touchSize, float restScale, float verticalOffset);
}  // namespace BoardContent
