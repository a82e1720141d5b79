/*
 * Changes the minutes shown in a text by one per click and passes the send and repeat buttons on
 * to NotificationsSender, which reads the minutes from its own input text.
 */
#include "services/ReminderMinutesStepper.h"

#include <algorithm>
#include <charconv>

#include "services/NotificationsSender.h"

void ReminderMinutesStepper::Start() {
    Ref<ReminderMinutesStepper> self(this);
    if (lessButton)
        connections_.Add(lessButton->onClick.Subscribe([self] {
            if (self) self->Step(-1);
        }));
    if (moreButton)
        connections_.Add(moreButton->onClick.Subscribe([self] {
            if (self) self->Step(1);
        }));
    if (sendButton)
        connections_.Add(sendButton->onClick.Subscribe([] {
            if (auto* sender = NotificationsSender::Instance()) sender->SendNotification();
        }));
    if (repeatButton)
        connections_.Add(repeatButton->onClick.Subscribe([] {
            if (auto* sender = NotificationsSender::Instance()) sender->SendRepeatNotification();
        }));
}

void ReminderMinutesStepper::Step(int delta) {
    if (!value) return;
    // The 1 stays when the text does not start with a number, so an empty text becomes 2 after a
    // plus. At the limits, 600 plus 1 stays 600 and 1 minus 1 stays 1.
    int minutes = 1;
    const std::string& text = value->text;
    std::from_chars(text.data(), text.data() + text.size(), minutes);
    value->text = std::to_string(std::clamp(minutes + delta, 1, 600));
}
