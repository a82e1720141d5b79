// Multicast events: order, scoped connections, removal while raising.
#include <gtest/gtest.h>

#include "engine/Event.h"

namespace {
TEST(Events, OrderScopedAndSelfRemoval) {
    Event<int> ev;
    std::vector<int> log;
    Connection first = ev.Subscribe([&](int v) { log.push_back(v); });
    {
        // Disconnects when the block ends, so the value 2 is logged once and no 20 follows.
        ScopedConnection scoped = ev.Subscribe([&](int v) { log.push_back(v * 10); });
        ev.Invoke(1);
    }
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2}));
    // Declared before subscribing because the handler captures it by reference to disconnect
    // itself.
    Connection self;
    // The handler goes on using its captures after Disconnect, so they must stay alive until it
    // returns. It logs -1 for the value 3 and nothing for 4.
    self = ev.Subscribe([&](int) {
        self.Disconnect();
        log.push_back(-1);
    });
    ev.Invoke(3);
    ev.Invoke(4);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2, 3, -1, 4}));
}
}  // namespace
