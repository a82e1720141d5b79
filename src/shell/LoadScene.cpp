/*
 * Runs a scene change as one coroutine: Load starts it, the routine polls the loading operation
 * and moves _target, and Update eases the bar towards that target from frame to frame. The new
 * scene is held back until the screen blocker, if there is one, has faded in.
 */
#include "shell/LoadScene.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "shell/ScreenBlocker.h"

void LoadScene::Awake() {
    // A second loader removes its own object and leaves the first one in charge.
    if (instance_ && instance_.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    root->dontDestroyOnLoad = true;
}

void LoadScene::Update() {
    if (!_progressBar) return;
    // At most one full bar per second, so the bar never jumps.
    _progressBar->fillAmount = Mathf::MoveTowards(_progressBar->fillAmount, _target, Time::deltaTime);
}

void LoadScene::Load(const std::string& sceneName) {
    StartCoroutine(LoadRoutine(sceneName));
}

Routine LoadScene::LoadRoutine(std::string sceneName) {
    isLoading = true;
    _target = 0;
    if (_progressBar) _progressBar->fillAmount = 0;
    auto op = Engine::Instance().LoadSceneAsync(sceneName);
    // Activation stays off until activate runs, so the loop below takes 0.9 as loaded instead of
    // waiting for 1.
    op->allowSceneActivation = false;
    if (_loadingIndicator) _loadingIndicator->SetActive(true);
    do {
        co_await WaitForSecondsRealtime{0.1f};
        _target = op->progress;
    } while (op->progress < 0.9f);
    _target = 1;
    co_await WaitForSecondsRealtime{float(delayAfterScenceLoaded)};
    isLoading = false;
    Ref<LoadScene> self(this);
    // The activation goes ahead even if this loader is gone by then; only the indicator needs
    // self.
    auto activate = [self, op] {
        op->allowSceneActivation = true;
        if (self && self->_loadingIndicator) self->_loadingIndicator->SetActive(false);
    };
    if (ScreenBlocker::Instance())
        ScreenBlocker::Instance()->FadeIn(0.2f, activate);
    else
        activate();
}
