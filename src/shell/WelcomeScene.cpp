/*
 * Asks the scene loader, if there is one, for the main scene.
 */
#include "shell/WelcomeScene.h"

#include "shell/LoadScene.h"
#include "shell/SceneName.h"

void WelcomeScene::Start() {
    if (LoadScene::Instance()) LoadScene::Instance()->Load(SceneNameText(SceneName::Main));
}
