// Object templates by resource path ("VFXs/DestroyVFX", ...): content registers a builder, the
// template is built once on first use, kept out of the scene, and every instance is a deep copy.
#pragma once
#include <functional>
#include <string>

class GameObject;

namespace Templates {
// Builds the template's tree under `holder` and returns its root. The holder is inactive, so no
// component of a template ever wakes up; only the copies do.
using Builder = std::function<GameObject*(GameObject* holder)>;

// Registering a path again replaces its builder and drops the template built from the old one.
void Register(const std::string& path, Builder builder);
bool Has(const std::string& path);
// Whether the template is built already (it is not built by asking).
bool IsBuilt(const std::string& path);
// The template itself (built when needed), for reading designer fields; null when unknown.
GameObject* Get(const std::string& path);
// A new active copy under `parent` (a scene root when null); null, logged, when unknown.
GameObject* Instantiate(const std::string& path, GameObject* parent);
// Forgets every registration (tests).
void Clear();
}  // namespace Templates
