/*
 * Fades a cover image in or out by coroutine and calls back at the end. isBlocked_ is set when a
 * fade-in begins and cleared when a fade-out has finished, so it spans the whole time between. The
 * first instance is kept across scenes, and a later one destroys its own object.
 */
#include "shell/ScreenBlocker.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void ScreenBlocker::Awake() {
    if (instance_ && instance_.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    isBlocked_ = false;
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    root->dontDestroyOnLoad = true;
    TakeImageFallback();
}

void ScreenBlocker::Start() {
    TakeImageFallback();
    // The cover draws above everything.
    if (canvas) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = 30000;
    }
}

void ScreenBlocker::OnDestroy() {
    // A duplicate destroyed by Awake leaves the flag alone.
    if (instance_.Get() == this) isBlocked_ = false;
}

void ScreenBlocker::TakeImageFallback() {
    if (!imageBlocker) imageBlocker = gameObject()->GetComponentInChildren<Image>(true);
}

void ScreenBlocker::FadeIn(float time, std::function<void()> callback) {
    StartCoroutine(FadeInRoutine(time, std::move(callback)));
}

void ScreenBlocker::FadeOut(float time, std::function<void()> callback) {
    StartCoroutine(FadeOutRoutine(time, std::move(callback)));
}

Routine ScreenBlocker::FadeInRoutine(float time, std::function<void()> callback) {
    // A missing image gets one frame to turn up; after that the fade runs its time and calls back
    // even without one.
    if (!imageBlocker) co_await NextFrame{};
    Image* img = imageBlocker.Get();
    if (img) img->gameObject()->SetActive(true);
    isBlocked_ = true;
    // Starting at one frame's time makes the first step visible: with 0.02 s frames and a 0.2 s
    // fade, the first alpha is 0.1.
    float t = Time::deltaTime;
    while (t < time) {
        // Fetched anew after each wait, because the image can be destroyed between frames.
        if ((img = imageBlocker.Get())) img->color.a = Mathf::Clamp01(t / time);
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    // The image takes raycasts only from the end of the fade, though isBlocked_ is set from its
    // start.
    if ((img = imageBlocker.Get())) img->raycastTarget = true;
    if (callback) callback();
}

Routine ScreenBlocker::FadeOutRoutine(float time, std::function<void()> callback) {
    if (!imageBlocker) co_await NextFrame{};
    Image* img = imageBlocker.Get();
    if (img) img->gameObject()->SetActive(true);
    float t = Time::deltaTime;
    while (t < time) {
        if ((img = imageBlocker.Get())) img->color.a = 1 - Mathf::Clamp01(t / time);
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    if ((img = imageBlocker.Get())) {
        img->raycastTarget = false;
        img->gameObject()->SetActive(false);
    }
    if (callback) callback();
    // Cleared last, so the callback still finds the screen marked as blocked.
    isBlocked_ = false;
}
