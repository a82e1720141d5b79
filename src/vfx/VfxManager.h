// Spawns the short screen effects from their templates over an object pool: the diamond reward
// burst (which also credits the diamonds), a floating information text and the confetti.
#pragma once
#include <cstdint>
#include <string>

#include "engine/SingletonBehaviour.h"
#include "vfx/ObjectPool.h"

class VfxManager : public SingletonBehaviour<VfxManager> {
    COMPONENT(VfxManager)
  public:
    // How long an effect stays when its template has no rise of its own; a rising one goes when
    // its rise ends, so it never lies invisible over what the player needs.
    static constexpr float kDiamonTime = 3, kInformationTime = 3, kConfettiTime = 6, kScoreTime = 1;

    Ref<GameObject> diamonVfxGO;        // carries a DiamonVFX
    Ref<GameObject> informationTextGO;  // carries an InformationPopup
    Ref<GameObject> confettiVfxGO;      // carries a ConfettiVFX
    Ref<GameObject> scoreTextGO;        // carries an InformationPopup; shows "+N" where points came

    void Awake() override;
    // Positions are offsets from the parent's centre in canvas units: (0, 0) with no parent is the
    // middle of the screen.
    void SpawnDiamonsVfx(int amount, Vec2 position, GameObject* parent);
    // The same, with the collect sound at a board's own pitch.
    void SpawnDiamonsVfx(int amount, Vec2 position, GameObject* parent, float pitch);
    void SpawnInformationVfx(const std::string& content, Vec2 position, GameObject* parent);
    void SpawnConfettiVfx(GameObject* parent);
    // "+points" rising briefly from where a merge or a clear scored.
    // `text` is the gain as the board shows numbers ("+8K"); empty spawns nothing.
    void SpawnScoreVfx(const std::string& text, Vec2 position, GameObject* parent);
    // The pitch of the collect sound for a reward: rises with the amount, from 1 up to 1.4.
    static float CollectPitch(int amount);
    const ObjectPool& Pool() const { return pool_; }

  private:
    void RecycleLater(GameObject* instance, float delay);
    GameObject* DefaultParent();
    ObjectPool pool_;
    Ref<GameObject> storage_;
};
