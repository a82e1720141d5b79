// A small particle system: Play throws `count` pieces (its children, made on first use) out of
// its origin in a cone; they fall, spin and fade over their lifetime.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"

class ParticleBurst : public Component {
    COMPONENT(ParticleBurst)
  public:
    int count = 40;
    float direction = 90;                   // degrees, counter-clockwise from the right
    float spread = 30;                      // degrees either side
    float minSpeed = 900, maxSpeed = 1600;  // canvas units per second
    float gravity = 1800;
    float lifetime = 2.2f;
    Vec2 pieceSize{22, 34};
    std::vector<Color> colors;

    ParticleBurst() = default;
    ParticleBurst(const ParticleBurst& o);

    void Play();
    bool IsPlaying() const { return playing_; }
    void Update() override;
    bool WantsFrames() const override { return playing_; }
    void OnDisable() override;

  private:
    struct Piece {
        Ref<Image> image;
        Vec2 velocity;
        float spin = 0;
    };
    void MakePieces();
    std::vector<Piece> pieces_;
    float age_ = 0;
    bool playing_ = false;
};
