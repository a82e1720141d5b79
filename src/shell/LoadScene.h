// The loader: loads a scene in the background while a progress bar fills, waits a moment,
// covers the screen and lets the new scene take over. Survives the change of scene.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"

class LoadScene : public Component {
    COMPONENT(LoadScene)
  public:
    static LoadScene* Instance() { return instance_.Get(); }
    Ref<GameObject> _loadingIndicator;
    Ref<Image> _progressBar;  // filled image
    int delayAfterScenceLoaded = 3;
    bool isLoading = false;
    float _target = 0;

    void Awake() override;
    void Update() override;
    // The bar moves only until it reaches its target.
    bool WantsFrames() const override { return _progressBar && _progressBar->fillAmount != _target; }
    void Load(const std::string& sceneName);

  private:
    Routine LoadRoutine(std::string sceneName);
    static inline Ref<LoadScene> instance_;
};
