// The tutorial pieces every board shares: the manager with its own key, the dialogue panel and the
// pointing hand. Boards add their steps under the manager.
#pragma once
#include <string>

#include "engine/Math.h"
#include "tutorial/BaseTutorialManager.h"
#include "tutorial/HandCursor.h"

namespace TutorialContent {
// "Tutorial" under `root`, keyed by the game id, with "TutorialDialogue" (its line in "Text")
// `dialogueTop` canvas units below the top edge.
Vantrel::BaseTutorialManager* BuildManager(GameObject* root, const std::string& gameId, float dialogueTop);
// "HandCursor" under `root`, hidden; its fingertip is the object's position.
Vantrel::HandCursor* BuildHand(GameObject* root);
// Adds a step object named `name` with component T under the manager and lists it.
template <typename T>
T* AddStep(Vantrel::BaseTutorialManager* manager, const std::string& name, const std::string& line) {
    auto* step = GameObject::Create(name, manager->gameObject())->AddComponent<T>();
    step->line = line;
    manager->tutorialStepList.emplace_back(step);
    return step;
}
}  // namespace TutorialContent
