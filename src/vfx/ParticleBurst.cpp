/*
 * Simulates the pieces by hand: Play resets and launches them, Update moves and fades them until
 * the lifetime is over, and both that and OnDisable hide them. Pieces are kept between bursts, so
 * a replay reuses the same images. playing_ gates Update and, through WantsFrames, the demand for
 * frames.
 */
#include "vfx/ParticleBurst.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

// Runtime state is left out, so a copy starts idle and makes its own pieces on its first Play.
ParticleBurst::ParticleBurst(const ParticleBurst& o)
    : Component(o),
      count(o.count),
      direction(o.direction),
      spread(o.spread),
      minSpeed(o.minSpeed),
      maxSpeed(o.maxSpeed),
      gravity(o.gravity),
      lifetime(o.lifetime),
      pieceSize(o.pieceSize),
      colors(o.colors) {}

void ParticleBurst::MakePieces() {
    // Only a changed count rebuilds the pieces; later edits to pieceSize or colors do not reach
    // existing ones.
    if (int(pieces_.size()) == count) return;
    for (Piece& p : pieces_)
        if (p.image) DestroyImmediate(p.image->gameObject());
    pieces_.clear();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Piece", gameObject());
        go->transform().Anchor({0.5f, 0.5f}, {0, 0}, pieceSize);
        auto* img = go->AddComponent<Image>();
        img->raycastTarget = false;
        img->SetShape(i % 3 == 0 ? ShapeKind::Circle : ShapeKind::Rect);
        img->color = colors.empty() ? Color::White() : colors[size_t(i) % colors.size()];
        pieces_.push_back({img, {}, 0});
    }
}

void ParticleBurst::Play() {
    MakePieces();
    age_ = 0;
    playing_ = true;
    for (Piece& p : pieces_) {
        Image* img = p.image.Get();
        if (!img) continue;
        // With direction 90 and spread 30 the angles run from 60 to 120 degrees, converted to
        // radians.
        const float angle = (direction + Random::Range(-spread, spread)) * Mathf::Pi / 180;
        const float speed = Random::Range(minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = Random::Range(-540.f, 540.f);
        RectTransform& t = img->transform();
        t.anchoredPosition = {0, 0};
        t.localRotation = Random::Range(0.f, 360.f);
        img->color.a = 1;
        img->gameObject()->SetActive(true);
    }
}

void ParticleBurst::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime;
    age_ += dt;
    // Fades over the last 30% of the lifetime: with 2.2 seconds, full until 1.54, half at 1.87.
    const float fade = Mathf::Clamp01((lifetime - age_) / (lifetime * 0.3f));
    for (Piece& p : pieces_) {
        Image* img = p.image.Get();
        if (!img) continue;
        p.velocity.y -= gravity * dt;
        // The clamp keeps a long frame from reversing the velocity; at dt 1/60 a piece keeps 98%
        // of it.
        p.velocity = p.velocity * (1 - Mathf::Clamp01(1.2f * dt));  // air drag
        RectTransform& t = img->transform();
        t.anchoredPosition += p.velocity * dt;
        t.localRotation += p.spin * dt;
        img->color.a = fade;
    }
    if (age_ < lifetime) return;
    playing_ = false;
    for (Piece& p : pieces_)
        if (p.image) p.image->gameObject()->SetActive(false);
}

void ParticleBurst::OnDisable() {
    playing_ = false;
    for (Piece& p : pieces_)
        if (p.image) p.image->gameObject()->SetActive(false);
}
