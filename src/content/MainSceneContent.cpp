#include "content/Content.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "shell/ScreenBlocker.h"

namespace {
// Lifts the loader's cover on the main scene's first frame.
class LiftCover : public Component {
    COMPONENT(LiftCover)
public:
    void Start() override {
        if (ScreenBlocker::Instance()) ScreenBlocker::Instance()->FadeOut(0.2f);
    }
};
}  // namespace

void BuildMainScene() {
    GameObject* root = Ui::Layer("MainCanvas", 0);
    Ui::Fill("Background", root)->AddComponent<Image>()->color = Palette::Background;
    auto* title = Ui::Label("Title", root, "Brixora", 140, Color::White(), {0.5f, 0.5f}, {0, 120}, {900, 200});
    title->shadow = true;
    Ui::Label("Subtitle", root, "six puzzle games", 52, Palette::TextDim, {0.5f, 0.5f}, {0, -20}, {900, 80});
    root->AddComponent<LiftCover>();
}
