// The tutorial pieces every board shares: the manager with its own key, the dialogue panel and the
// pointing hand. Boards add their steps under the manager.
#pragma once
#include <string>

#include "engine/Math.h"
#include "tutorial/BaseTutorialManager.h"
#include "tutorial/HandCursor.h"

namespace TutorialContent {
// Keys `manager` by the game id, stretches its object over `root` and gives it the dialogue panel.
void DressManager(Vantrel::BaseTutorialManager* manager, GameObject* root, const std::string& gameId,
                  float dialogueTop);
// "Tutorial" under `root`, keyed by the game id, with "TutorialDialogue" (its line in "Text")
// `dialogueTop` canvas units below the top edge.
Vantrel::BaseTutorialManager* BuildManager(GameObject* root, const std::string& gameId, float dialogueTop);
// The same with the board's own manager type M (a BaseTutorialManager).
template <typename M>
M* BuildManagerOf(GameObject* root, const std::string& gameId, float dialogueTop) {
    auto* manager = GameObject::Create("Tutorial", root)->AddComponent<M>();
    DressManager(manager, root, gameId, dialogueTop);
    return manager;
}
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
