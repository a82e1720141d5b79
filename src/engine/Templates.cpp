/*
 * Maps each path to a builder and the tree it built. Get and Instantiate both go through Built,
 * which runs the builder on first need and keeps the result with an inactive holder; Instantiate
 * then copies that tree and activates the copy.
 */
#include "engine/Templates.h"

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
struct Entry {
    Templates::Builder builder;
    std::unique_ptr<GameObject> holder;  // inactive, outside every scene
    GameObject* root = nullptr;
};

// Never destroyed: templates must outlive every static that might still copy them at exit.
std::map<std::string, Entry>& Registry() {
    static auto* registry = new std::map<std::string, Entry>();
    return *registry;
}

GameObject* Built(Entry& entry, const std::string& path) {
    // When the builder gives null, root stays null, so the next request runs it again with a fresh
    // holder. A builder must not ask for its own path: root is still null while it runs.
    if (entry.root) return entry.root;
    entry.holder = std::make_unique<GameObject>("Template " + path);
    entry.holder->SetActive(false);
    entry.root = entry.builder ? entry.builder(entry.holder.get()) : nullptr;
    if (!entry.root) Log::Error("Template '" + path + "' built nothing");
    return entry.root;
}
}  // namespace

namespace Templates {
void Register(const std::string& path, Builder builder) {
    Entry& entry = Registry()[path];
    // The old tree goes with its holder, so a pointer from an earlier Get must not be used after
    // this.
    entry.root = nullptr;
    entry.holder.reset();
    entry.builder = std::move(builder);
}

bool Has(const std::string& path) {
    return Registry().count(path) > 0;
}

bool IsBuilt(const std::string& path) {
    auto it = Registry().find(path);
    return it != Registry().end() && it->second.root;
}

GameObject* Get(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : Built(it->second, path);
}

GameObject* Instantiate(const std::string& path, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("No template registered at '" + path + "'");
        return nullptr;
    }
    GameObject* root = Built(it->second, path);
    if (!root) return nullptr;
    GameObject* copy = ::Instantiate(*root, parent);
    // The builder may have left its root inactive; the copy is switched on either way.
    copy->SetActive(true);
    return copy;
}

void Clear() {
    Registry().clear();
}
}  // namespace Templates
