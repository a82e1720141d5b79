// Notifications against a notification service of our own on a private session bus.
#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "services/NotificationsSender.h"
#include "services/ReminderPopup.h"
#include "support/EngineFixture.h"

namespace {
// A dbus-daemon of its own for the test, on a socket in a temporary folder.
class PrivateBus {
  public:
    // The shell starts the daemon in the background and prints its process id through $!, since
    // popen gives no access to it. Reading stops at the address line and not at end of file,
    // because the running daemon keeps the pipe open. Without a daemon no address line comes, the
    // address stays empty and the fixture skips the test.
    PrivateBus() {
        const std::string cmd = "dbus-daemon --session --nofork --print-address --address=unix:path=" +
                                (dir.path / "bus").string() + " & echo PID $!";
        pipe_ = popen(cmd.c_str(), "r");
        char line[512];
        while (pipe_ && fgets(line, sizeof line, pipe_)) {
            std::string s(line);
            if (s.rfind("PID ", 0) == 0) pid_ = std::stoi(s.substr(4));
            if (s.rfind("unix:", 0) == 0) {
                address = s.substr(0, s.find_first_of("\r\n"));
                break;
            }
        }
    }
    ~PrivateBus() {
        // The daemon outlives the shell that started it and has to be ended by its own id. The
        // check matters: kill with -1 would signal every process this user may signal.
        if (pid_ > 0) kill(pid_, SIGTERM);
        if (pipe_) pclose(pipe_);
    }
    // Constructed before the constructor body uses its path, and removed only after the destructor
    // body has told the daemon to stop.
    TempDir dir;
    std::string address;

  private:
    FILE* pipe_ = nullptr;
    int pid_ = -1;
};

// Owns org.freedesktop.Notifications on the bus and records what it is asked to show.
class TestNotificationService {
  public:
    explicit TestNotificationService(const std::string& address) {
        // Started in the body, when all members exist, because Run uses the flags, the mutex and
        // the lists at once.
        thread_ = std::thread([this, address] { Run(address); });
        // Waits up to 2 s (200 times 10 ms) for the service to own its name; after a failure Ready
        // stays false and SetUp reports it.
        for (int i = 0; i < 200 && !ready_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TestNotificationService() {
        // The flag has to be set before the join; Run sees it after at most one wait of about 20
        // ms when the bus is quiet.
        stop_ = true;
        thread_.join();
    }
    bool Ready() const { return ready_; }
    std::vector<std::string> Bodies() {
        // The bus thread appends while the test thread reads, so a copy is made under the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> Icons() {
        std::lock_guard<std::mutex> lock(mutex_);
        return icons_;
    }
    // Gives the sender's worker thread time to deliver what it was handed.
    std::vector<std::string> BodiesAfterDelivery() {
        // Real time, not engine time: the sender's worker and the bus do not follow the clock that
        // Seconds moves.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Bodies();
    }

  private:
    static int Notify(sd_bus_message* m, void* user, sd_bus_error*) {
        auto* self = static_cast<TestNotificationService*>(user);
        const char *app, *icon, *title, *body;
        uint32_t replaces;
        // Reads only the first five arguments; the actions, hints and timeout that follow in the
        // signature are left alone. The strings point into the message, so they are copied before
        // the handler returns.
        sd_bus_message_read(m, "susss", &app, &replaces, &icon, &title, &body);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->bodies_.push_back(std::string(title) + ": " + body);
            self->icons_.push_back(icon);
        }
        // The count serves as the notification id, so the first one gets 1 and none gets 0. Only
        // this thread changes the list, so it may read the size without the lock.
        return sd_bus_reply_method_return(m, "u", uint32_t(self->bodies_.size()));
    }
    static int Capabilities(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "as", 1, "body");
    }
    void Run(const std::string& address) {
        // Static because sd-bus keeps using the table for as long as the object is registered.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_METHOD("GetCapabilities", "", "as", Capabilities, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END,
        };
        sd_bus* bus = nullptr;
        sd_bus_slot* slot = nullptr;
        if (sd_bus_new(&bus) < 0) return;
        sd_bus_set_address(bus, address.c_str());
        // Makes the connection introduce itself to the bus daemon, without which it could not own
        // a name.
        sd_bus_set_bus_client(bus, 1);
        if (sd_bus_start(bus) < 0 ||
            sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", vtable, this) < 0 ||
            sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) {
            sd_bus_unref(bus);
            return;
        }
        // Set only once the object and the name are in place, so a test that sees it can send
        // straight away.
        ready_ = true;
        while (!stop_) {
            // Handles everything that is queued before sleeping; the 20 ms limit on the wait keeps
            // the stop flag checked.
            if (sd_bus_process(bus, nullptr) > 0) continue;
            sd_bus_wait(bus, 20'000);
        }
        // The slot is released before the bus it belongs to, and the flush sends replies that are
        // still queued.
        sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(bus);
    }
    std::thread thread_;
    std::atomic<bool> stop_{false}, ready_{false};
    std::mutex mutex_;
    std::vector<std::string> bodies_, icons_;
};

class NotificationsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (bus.address.empty()) GTEST_SKIP() << "dbus-daemon is not available";
        service = std::make_unique<TestNotificationService>(bus.address);
        ASSERT_TRUE(service->Ready());
    }
    // The permission is 1 for yes, 0 for no and -1 for a question not answered yet. It is stored
    // before the component exists, so that the sender finds it when it starts.
    NotificationsSender* MakeSender(int permission) {
        Prefs::SetInt(NotificationsSender::kPermissionKey, permission);
        auto* go = GameObject::Create("NotificationsSender");
        auto* sender = go->AddComponent<NotificationsSender>();
        // Given the private address, so that test notifications do not reach the desktop of
        // whoever runs the tests.
        sender->service = CreateDesktopNotifications(bus.address);
        sender->input = GameObject::Create("Input", go)->AddComponent<Text>();
        Frames(1);
        return sender;
    }
    static void Focus(bool focused) {
        PlatformEvent e;
        e.type = focused ? PlatformEvent::Type::Foreground : PlatformEvent::Type::Background;
        // The event is only queued here; the frame that follows delivers it.
        Engine::Instance().QueueEvent(e);
        Frames(1);
    }
    // Declared before the service, so the service is destroyed first and closes its connection
    // while the bus still runs.
    PrivateBus bus;
    std::unique_ptr<TestNotificationService> service;
};

TEST_F(NotificationsTest, FocusLostSendsOneReminderAMinuteLaterAndRegainingCancelsIt) {
    MakeSender(1);
    Focus(false);
    Focus(false);
    Seconds(30);
    Focus(true);
    // 75 s have now passed since focus was lost, so a reminder that had not been cancelled at 30 s
    // would have arrived.
    Seconds(45);
    EXPECT_TRUE(service->BodiesAfterDelivery().empty());

    for (int i = 0; i < 10; ++i) Focus(false);  // switching away again and again keeps one pending
    Seconds(59);
    EXPECT_TRUE(service->BodiesAfterDelivery().empty());
    // 61 s after the last loss of focus: exactly one reminder for ten losses.
    Seconds(2);
    EXPECT_EQ(service->BodiesAfterDelivery(), std::vector<std::string>{"Game Title: App was minimized"});
    // The icon the desktop entry names, so the notification shows the installed app's art.
    std::ifstream entry(std::string(BRIXORA_ASSET_DIR) + "/desktop/com.brixora.Brixora.desktop");
    std::string line, icon;
    while (std::getline(entry, line))
        if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
    // Without this check, an entry with no icon would match a notification sent with none.
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(service->Icons(), std::vector<std::string>{icon});
}

TEST_F(NotificationsTest, OneOffAndRepeatingRemindersFollowTheMinutes) {
    NotificationsSender* sender = MakeSender(1);
    // None of these is a whole number of minutes above zero, so neither kind of reminder may be
    // scheduled; the 200 s that follow would reveal one.
    for (const char* bad : {"", "0", "-2", "abc", "1.5"}) {
        sender->input->text = bad;
        sender->SendNotification();
        sender->SendRepeatNotification();
    }
    Seconds(200);
    EXPECT_TRUE(service->BodiesAfterDelivery().empty());

    sender->input->text = "1";
    sender->SendNotification();
    sender->SendRepeatNotification();
    Seconds(59);
    EXPECT_TRUE(service->BodiesAfterDelivery().empty());
    // The clock now stands at 120.5 s: the one-off came at 60 s and the repeating one at 60, 90
    // and 120 s, which makes four in all.
    Seconds(1.5f + 60);  // the first pair, then two repeats 30 s apart
    EXPECT_EQ(
        service->BodiesAfterDelivery(),
        (std::vector<std::string>{"Game Title: Notification body", "Game Title: Repeat Notification",
                                  "Game Title: Repeat Notification", "Game Title: Repeat Notification"}));
}

TEST_F(NotificationsTest, APlayerWhoSaidNoGetsNone) {
    NotificationsSender* sender = MakeSender(1);
    sender->input->text = "1";
    sender->SendRepeatNotification();
    Focus(false);
    // Two reminders are waiting at this point, the repeating one and the one for lost focus, and
    // both have to be dropped.
    sender->PermissionGranted(false);  // the settings switch turned off: pending ones go too
    EXPECT_EQ(Prefs::GetInt(NotificationsSender::kPermissionKey, -1), 0);
    // From here the stored refusal has to stop new requests as well, including the one that losing
    // focus makes.
    sender->SendNotification();
    sender->SendRepeatNotification();
    Focus(true);
    Focus(false);
    Seconds(200);
    EXPECT_TRUE(service->BodiesAfterDelivery().empty());
}

TEST_F(NotificationsTest, TheQuestionComesAfterTheTermsOnlyWhereAServiceAnswers) {
    // Marks the terms as accepted, which the question waits for.
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    NotificationsSender* sender = MakeSender(-1);
    GameObject* popupGo = GameObject::Create("ReminderPopup");
    auto* popup = popupGo->AddComponent<ReminderPopup>();
    popup->content = GameObject::Create("Content", popupGo);
    sender->permissionPopup = popup;
    // Moves engine time and real time together, up to 10 s and 1 s: the popup runs on the engine
    // clock, while the service answers in real time.
    for (int i = 0; i < 40 && !popup->IsShown(); ++i) {
        Seconds(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(popup->IsShown());
    sender->PermissionGranted(true);
    // An answer both closes the popup and is stored, so the question is settled.
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Prefs::GetInt(NotificationsSender::kPermissionKey, -1), 1);
}

TEST(NotificationsNoBus, AMissingBusIsLoggedOnceAndIgnored) {
    Log::Capture log;
    // No socket exists at this path, so connecting fails.
    auto service = CreateDesktopNotifications("unix:path=/nonexistent/brixora-bus");
    service->Show("Game Title", "Notification body", "x", "");
    // Gives the worker time to fail once; the later calls, two in a row and one after another
    // pause, must not log again.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service->Show("Game Title", "Notification body", "x", "");
    service->Show("Game Title", "Notification body", "x", "");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service->Show("Game Title", "Notification body", "x", "");
    int warnings = 0;
    // The comparison adds 1 for each matching line and 0 for the others.
    for (const auto& line : log.Lines()) warnings += line.text == "Notifications are off: no session bus";
    EXPECT_EQ(warnings, 1);
}
}  // namespace
