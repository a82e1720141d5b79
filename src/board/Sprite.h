// The picture an image shows: its procedural shape, or a texture drawn instead of it.
#pragma once
#include <memory>

#include "engine/Image.h"

struct Sprite {
    Shape shape;
    std::shared_ptr<const Texture> texture;

    static Sprite Of(const Image& image) { return {image.shape, image.texture}; }
    void ApplyTo(Image& image) const {
        image.shape = shape;
        image.texture = texture;
    }
};
