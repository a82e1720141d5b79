// The terms of use and the privacy notice: read in the app from its own texts, reached by every
// input, and true to what the app keeps and sends.
#include <map>
#include <regex>

#include "ShellFixture.h"
#include "content/Ui.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Settings.h"
#include "shell/CIickableText.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/KeyRouter.h"
#include "shell/LegalPanelUI.h"
#include "shell/WelcomePopupUI.h"

namespace {
// Records the addresses the app asks the device to open.
class UrlRecorder : public IPlatform {
  public:
    // The vector is borrowed, not owned: it belongs to the fixture, which must take this platform
    // out before the vector goes.
    explicit UrlRecorder(std::vector<std::string>* out) : opened(out) {}
    std::unique_ptr<IWindow> OpenWindow(int, int, std::string*) override { return nullptr; }
    std::unique_ptr<AudioDevice> OpenAudio() override { return nullptr; }
    std::string UserDataFolder(std::string*) override { return ""; }
    void RunFrameLoop(const std::function<bool()>&) override {}
    // Answers true so that the caller sees the opening as a success, while no browser starts and
    // the address can be compared afterwards.
    bool OpenWebAddress(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
    std::vector<std::string>* opened;
};

// Puts the recorder in place of the real platform, so a test can tell a text shown in the app from
// an address handed to the device: `opened` stays empty in the first case and gains an entry in
// the second.
class Legal : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::Install(std::make_unique<UrlRecorder>(&opened));
        RegisterContent();
    }
    void TearDown() override {
        // Settings and platform are both reached through static calls and outlive a test. An
        // address left set would send a later test's link to the browser instead of the panel, and
        // a recorder left installed would write to a destroyed vector.
        Settings::Clear();
        Platform::Install(nullptr);
        ShellTest::TearDown();
    }
    static void Key(KeyCode k) { EngineTest::Key(k, 2); }
    // A negative number of notches scrolls further down the text, a positive one back up. The
    // event is only queued here; the frame run afterwards delivers it, so the caller can read the
    // new offset at once.
    static void Wheel(Vec2 px, float notches) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Wheel;
        e.pos = px;
        e.wheel = notches;
        Engine::Instance().QueueEvent(e);
        Frames(1);
    }
    // With nothing focused this is "", so a failed expectation prints an empty name and no null
    // pointer is followed.
    static std::string Focused() {
        Component* c = KeyRouter::Instance()->Focus().Focused();
        return c ? c->gameObject()->name : "";
    }
    static std::string Asset(const std::string& path) { return Resources::LoadText(path).value_or(""); }
    std::vector<std::string> opened;
};

TEST_F(Legal, TheWelcomeLinksAreFocusStopsAndOpenTheShippedTextsOffLine) {
    BuildMain(false);
    Frames(2);
    auto* panel = LegalPanelUI::Instance();
    ASSERT_NE(panel, nullptr);
    // A set, because six presses may come round to a stop already seen, and the order of the stops
    // is not what is tested.
    std::set<std::string> stops;
    for (int i = 0; i < 6; ++i) {
        Key(KeyCode::Tab);
        stops.insert(Focused());
    }
    EXPECT_TRUE(stops.count("TermsLink") && stops.count("PrivacyLink")) << "every link is a key stop";

    while (Focused() != "TermsLink") Key(KeyCode::Tab);
    Key(KeyCode::Enter);
    Seconds(0.3f);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->titleText->text, "Terms of use");
    EXPECT_EQ(panel->bodyText->text, Asset("Legal/TermsOfUse.txt"));
    EXPECT_TRUE(opened.empty()) << "no address is set: nothing leaves the app";
    EXPECT_EQ(Focused(), "LegalCloseButton");
    Key(KeyCode::Escape);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(FindComponent<WelcomePopupUI>("WelcomePopup")->IsShown()) << "back on the terms";

    // The second link is opened by pointer, where the first went by keys, so both inputs are
    // covered. It also reuses the panel closed just before, which must replace the title and body
    // of the terms.
    Click("PrivacyLink");
    Seconds(0.3f);
    EXPECT_EQ(panel->titleText->text, "Privacy notice");
    EXPECT_EQ(panel->bodyText->text, Asset("Legal/PrivacyNotice.txt"));
}

TEST_F(Legal, APublishersAddressOpensInTheBrowserInstead) {
    // Set before the app is built, so it holds however early it is read. Names ending in .invalid
    // are reserved and never resolve.
    Settings::Set("legal.privacyUrl", "https://publisher.invalid/privacy");
    BuildMain();
    Frames(2);
    Click("SettingButton");
    Seconds(0.3f);
    Click("PrivacyButton");
    Seconds(0.3f);
    // Comparing the whole list checks the count too: one click, one opening, with the address
    // unchanged.
    EXPECT_EQ(opened, std::vector<std::string>{"https://publisher.invalid/privacy"});
    EXPECT_FALSE(LegalPanelUI::Instance()->IsShown());
    Click("TermsButton");  // no address for this one
    Seconds(0.3f);
    EXPECT_TRUE(LegalPanelUI::Instance()->IsShown());
    // Still the one entry from the privacy button: an address set for one document does not carry
    // over to the other.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Legal, TheTextScrollsByKeysWheelAndDragWithinItsEnds) {
    BuildMain();
    Frames(2);
    LegalPanelUI* panel = LegalPanelUI::Instance();
    panel->Open("Privacy notice", "Legal/PrivacyNotice.txt");
    Seconds(0.3f);
    ScrollView* scroll = panel->scroll.Get();
    // The exact offsets below need this room. In a shorter text the key, wheel and drag steps
    // would be cut off at the end and the sums would not come out.
    ASSERT_GT(scroll->MaxOffset(), 500) << "the notice is longer than its view";
    EXPECT_EQ(scroll->Offset(), 0);

    Key(KeyCode::Down);
    Key(KeyCode::Down);
    EXPECT_FLOAT_EQ(scroll->Offset(), 2 * LegalPanelUI::kKeyStep);
    Key(KeyCode::Up);
    EXPECT_FLOAT_EQ(scroll->Offset(), LegalPanelUI::kKeyStep);
    EXPECT_TRUE(panel->IsShown()) << "the arrows scroll; they do not leave the panel";

    const Vec2 centre = PixelOf(scroll->gameObject());
    Wheel(centre, -2);  // towards the player: further down
    EXPECT_FLOAT_EQ(scroll->Offset(), LegalPanelUI::kKeyStep + 2 * scroll->wheelStep);
    // Far more notches than the distance scrolled so far, so the offset has to be held at 0
    // instead of going negative.
    Wheel(centre, 100);
    EXPECT_EQ(scroll->Offset(), 0) << "never above the top";

    // Ten moves of 20 pixels, up the screen because pixel y grows downwards. The release is at the
    // last move's place and adds no travel, so the drag is 200 pixels in all.
    Send(PlatformEvent::Type::PointerDown, centre);
    for (int i = 1; i <= 10; ++i) Send(PlatformEvent::Type::PointerMove, centre - Vec2{0, 20.f * i});
    Send(PlatformEvent::Type::PointerUp, centre - Vec2{0, 200});
    Frames(1);
    // The offset is in canvas units and the drag in pixels, hence the division: at a scale of 0.5,
    // 200 pixels would be 400 units.
    EXPECT_NEAR(scroll->Offset(), 200 / Engine::Instance().CanvasScale(), 1) << "the text follows the finger";
    for (int i = 0; i < 200; ++i) Key(KeyCode::Down);
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->MaxOffset()) << "never past the end";
    // The last line is inside the view at the end.
    const auto view = scroll->gameObject()->transform().WorldCorners();
    // Corner 0 is the lower left one, so equal heights mean that the end of the text rests on the
    // bottom edge of the view, neither cut off nor followed by a gap.
    const auto text = panel->bodyText->transform().WorldCorners();
    EXPECT_NEAR(text[0].y, view[0].y, 1);
}

TEST_F(Legal, EscapeOnTheTermsAsksBeforeQuitting) {
    BuildMain(false);
    Frames(2);
    Key(KeyCode::Escape);
    Seconds(0.3f);
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    ASSERT_TRUE(confirm && confirm->IsAsking());
    EXPECT_EQ(PopupUI::Top(), confirm) << "the question is over the terms";
    // The second Escape answers the question with no. The terms must still be up behind it, since
    // nothing has been accepted.
    Key(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(confirm->IsAsking());
    EXPECT_FALSE(Engine::Instance().quitRequested);
    EXPECT_TRUE(FindComponent<WelcomePopupUI>("WelcomePopup")->IsShown());
}

// A rich-text label's links: the one under a point is found, and a tap on it opens its address.
TEST_F(Legal, ARichTextLinkOpensTheAddressUnderTheTap) {
    GameObject* layer = Ui::Layer("Test", 0);
    Text* label = Ui::Label("Links", layer,
                            "See the <link=\"https://a.invalid/terms\">terms</link> and the "
                            "<link=\"https://a.invalid/privacy\">privacy notice</link>.",
                            42, Color::White(), {0.5f, 0.5f}, {0, 0}, {760, 170});
    // Taps find their target by raycast, so the label has to take part for the tap at the end to
    // reach it.
    label->raycastTarget = true;
    auto* clickable = label->gameObject()->AddComponent<CIickableText>();
    Frames(1);
    const Rect r = label->transform().LocalRect();
    const Affine toWorld = label->transform().LocalToWorld();
    // emplace keeps the first point found for a link and ignores later ones, so the map's size is
    // the number of different links.
    std::map<std::string, Vec2> found;  // each link and one world point on it
    // Scans the label in a grid instead of assuming where the words wrap: steps of 2% of 760 and
    // 5% of 170 are about 15 by 8.5 units, finer than a word set at size 42.
    for (float fx = 0.02f; fx < 1; fx += 0.02f)
        for (float fy = 0.05f; fy < 1; fy += 0.05f) {
            const Vec2 world = toWorld.Apply({r.x + fx * r.w, r.y + fy * r.h});
            const std::string link = clickable->LinkAt(Engine::Instance().WorldToScreenPoint(world));
            if (!link.empty()) found.emplace(link, world);
        }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found.count("https://a.invalid/terms") && found.count("https://a.invalid/privacy"));
    EXPECT_EQ(clickable->LinkAt({-50, -50}), "") << "outside the label";
    // LinkAt was asked with screen points, but a tap takes pixels, so the stored world point goes
    // through the other conversion. This time the link is opened through the event path, not by
    // calling the component.
    Tap(Engine::Instance().WorldToPixel().Apply(found["https://a.invalid/privacy"]));
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.invalid/privacy"});
}

// The notice names what the app writes and every address the shipped connection check opens.
TEST(LegalTexts, ThePrivacyNoticeNamesTheFilesAndTheProbeAddresses) {
    const std::string notice = Resources::LoadText("Legal/PrivacyNotice.txt").value_or("");
    ASSERT_FALSE(notice.empty());
    for (const char* file : {"data.dat", "prefs.json", "analytics.jsonl", "journal"})
        EXPECT_NE(notice.find(file), std::string::npos) << file;
    const auto defaults = Resources::LoadJson("DefaultSettings");
    ASSERT_TRUE(defaults && defaults->contains("net.probe"));
    const std::string probe = (*defaults)["net.probe"];
    // Splits an entry into host and port, which the notice must spell in words: "host:443" is
    // looked for as "host port 443". The regex is a named object because the iterator keeps a
    // pointer to it.
    const std::regex item("([0-9.]+):([0-9]+)");
    int count = 0;
    for (auto it = std::sregex_iterator(probe.begin(), probe.end(), item); it != std::sregex_iterator();
         ++it) {
        const std::string named = (*it)[1].str() + " port " + (*it)[2].str();
        EXPECT_NE(notice.find(named), std::string::npos) << named;
        ++count;
    }
    // Without this, a probe setting in another format would match nothing and the loop would pass
    // without checking an address.
    EXPECT_GT(count, 0);
}
}  // namespace
