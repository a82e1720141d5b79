// The running app: scene roots, the frame loop (input, Start/Update, routines, tweens, late
// update, deferred destroys, preference flush) and the mapping of the reference canvas into the
// window (scaled and letterboxed).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PixelCanvas.h"
#include "engine/Platform.h"

class Engine {
  public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    static Engine& Instance();
    // Destroys every object and resets time, tweens and input (tests start from here).
    static void ResetAll();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // The first active object whose path ends with `pathSuffix` (names joined by '/').
    GameObject* FindByPathSuffix(const std::string& pathSuffix, bool activeOnly = true) const;
    GameObject* FindRoot(const std::string& name) const;
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool activeOnly) const;

    // Window size in pixels; the canvas is fitted into it.
    void SetScreenSize(int w, int h);
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }
    float CanvasScale() const { return scale_; }
    // Window pixels have their origin top-left; screen points (pointer events) bottom-left, y up.
    Affine WorldToPixel() const;
    Vec2 PixelToWorld(Vec2 pixel) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 PixelToScreen(Vec2 pixel) const { return {pixel.x, float(screenH_) - pixel.y}; }

    // One frame of `realDelta` seconds; input events queued before are delivered first.
    // `idleSeconds` of it were spent waiting while nothing ran, and are not cut short like a
    // stall (a due timer must see all of its time pass).
    void Tick(float realDelta, float idleSeconds = 0);
    void Render(PixelCanvas& canvas);
    // Redraws only what changed since the canvas was last drawn by Render or RenderChanges, and
    // gives the window rectangles that changed (none when nothing did). The pixels are those a
    // full Render would draw.
    std::vector<IRect> RenderChanges(PixelCanvas& canvas);
    // Whether the picture differs from the last one looked at: a frame that changed nothing needs
    // neither drawing nor presenting. The first call, and one after a resize, says true.
    bool FrameChanged();
    // Real seconds until a frame has something to do: 0 while anything animates or just changed,
    // the time to the next due timer (delayed calls, routine waits, delayed destroys), or
    // infinity when only input can change anything.
    double SecondsUntilNextFrame() const;
    // Frames ticked, and frames whose picture changed, since start (tests and benchmarks).
    long long FramesChanged() const { return framesChanged_; }
    // Frames drawn over the cached layer under a large changing item (tests).
    long long LayeredFrames() const { return layeredFrames_; }
    void QueueEvent(const PlatformEvent& e);
    // Background/foreground: OnApplicationPause/Focus hooks and a preference flush.
    void SetApplicationPaused(bool paused);

    bool quitRequested = false;
    // Scenes: builders registered by content; LoadScene replaces every root not kept alive.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);
    // A scene built over frames, so that no frame carries all of it: while an asynchronous load
    // prepares it, each step but the last runs on a frame of its own, the roots it makes held
    // under an inactive holder; the last runs when the scene replaces the current one. A plain
    // LoadScene runs every step at once. Steps must leave what they make asleep (inactive).
    // `spare` is work the scene's screens will want soon (templates, say): it runs a step a frame
    // while the prepared scene waits for its activation, and what is left just before the last
    // step, so it never lengthens the load. A plain LoadScene leaves it to be done on demand.
    using SceneSteps = std::vector<std::function<void()>>;
    void RegisterSteppedScene(const std::string& name, std::function<SceneSteps()> steps,
                              std::function<SceneSteps()> spare = nullptr);
    // Prepares the scene over a few frames (progress up to 0.9); it replaces the current one on
    // the first frame allowSceneActivation is true after that.
    struct AsyncOperation {
        std::string scene;
        float progress = 0;
        bool allowSceneActivation = true;
        bool isDone = false;
    };
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    int ActiveSceneId() const { return sceneId_; }

  private:
    friend class GameObject;
    friend void Destroy(Object* obj, float delay);
    friend GameObject* Instantiate(const GameObject& original, GameObject* parent);
    friend void DestroyImmediate(GameObject* go);
    friend void DestroyImmediate(Component* c);
    void AddRoot(std::unique_ptr<GameObject> go, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject* go);
    void ProcessDestroys(bool all);
    void UpdateComponents();
    void LateUpdateComponents();
    void StepRoutines();
    void CollectComponents(std::vector<Ref<Component>>& out) const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    struct PendingDestroy {
        Ref<Object> obj;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<PlatformEvent> events_;
    int screenW_ = 540, screenH_ = 960;
    float scale_ = 0.5f, offX_ = 0, offY_ = 0;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    void StepLoads();
    // Where a step in progress puts the roots it makes (null when none runs).
    GameObject* StagingParent() const { return stagingBusy_ ? staging_.holder.Get() : nullptr; }
    // The stepped scene being prepared ahead of its activation.
    struct Staging {
        std::string scene;
        SceneSteps steps;
        size_t next = 0;
        SceneSteps spare;
        size_t nextSpare = 0;
        Ref<GameObject> holder;
    };
    struct SteppedScene {
        std::string name;
        std::function<SceneSteps()> steps, spare;
    };
    std::vector<SteppedScene> steppedScenes_;
    Staging staging_;
    bool stagingBusy_ = false;
    // Runs the staging's next step; false when only the activation is left.
    bool StepStaging();
    // Runs the staging's next spare step; false when none is left.
    bool StepSpare();
    void DropStaging();
    std::string activeScene_;
    int sceneId_ = 0;
    bool settle_ = true;  // one more frame after input or a change, so follow-up effects show
    uint64_t lastPicture_ = 0;
    bool havePicture_ = false;
    long long framesChanged_ = 0;
    // What the canvas holds: each item's key and bounds, in draw order.
    std::vector<std::pair<uint64_t, IRect>> drawn_;
    const PixelCanvas* drawnCanvas_ = nullptr;
    // The picture of the items under a large changing one, and what it holds.
    PixelCanvas under_{1, 1};
    std::vector<std::pair<uint64_t, IRect>> underHeld_;
    bool haveUnder_ = false;
    int underUnused_ = 0;
    long long layeredFrames_ = 0;
    void UpdateUnderLayer(const class DrawList& list, const std::vector<std::pair<uint64_t, IRect>>& now,
                          size_t split);
    void Remember(const class DrawList& list, const PixelCanvas& canvas);
};
