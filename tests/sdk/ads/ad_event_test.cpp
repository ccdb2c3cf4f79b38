/*
 * Checks how AdEvent keeps and calls its handlers. subscribe() returns a token that unsubscribe()
 * and is_subscribed() take, and raise() passes its arguments to the handlers in turn. The later
 * tests change the handler list from inside a running handler.
 */
#include "sdk/ads/ad_event.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vm {
namespace {

using ::testing::ElementsAre;

TEST(AdEvent, RaisesHandlersInSubscriptionOrderWithTheArguments) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    (void)event.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    (void)event.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.raise(7);
    EXPECT_THAT(calls, ElementsAre("a7", "b7"));
}

TEST(AdEvent, UnsubscribeRemovesOnlyThatHandlerAndOnlyOnce) {
    AdEvent<> event;
    int a = 0, b = 0;
    const AdHandlerToken ta = event.subscribe([&] { ++a; });
    (void)event.subscribe([&] { ++b; });
    EXPECT_TRUE(event.unsubscribe(ta));
    EXPECT_FALSE(event.unsubscribe(ta));
    EXPECT_FALSE(event.is_subscribed(ta));
    event.raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(AdEvent, TokenOfAnotherEventRemovesNothing) {
    // Both events hold one handler, so a token that carried nothing but a position would match in
    // the wrong event.
    AdEvent<> first, second;
    int calls = 0;
    const AdHandlerToken token = first.subscribe([&] { ++calls; });
    (void)second.subscribe([&] { ++calls; });
    EXPECT_FALSE(second.unsubscribe(token));
    EXPECT_FALSE(second.unsubscribe(AdHandlerToken{}));
    EXPECT_EQ(second.handler_count(), 1u);
    second.raise();
    EXPECT_EQ(calls, 1);
}

TEST(AdEvent, HandlerMayUnsubscribeItselfWhileRunning) {
    AdEvent<> event;
    int calls = 0;
    // The handler reads this captured copy after removing itself, so the event must not destroy
    // the callable while it is still running.
    std::string captured = "kept alive while it runs";
    // Declared ahead of subscribe() and captured by reference, since the token exists only once
    // subscribe() has returned.
    AdHandlerToken self;
    self = event.subscribe([&event, &self, &calls, captured] {
        event.unsubscribe(self);
        ++calls;
        EXPECT_EQ(captured, "kept alive while it runs");
    });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.handler_count(), 0u);
}

TEST(AdEvent, HandlerRemovedDuringARaiseIsNotCalledAndOneAddedWaitsForTheNext) {
    AdEvent<> event;
    std::vector<std::string> calls;
    AdHandlerToken second;
    (void)event.subscribe([&] {
        calls.push_back("first");
        // The second handler is removed before its turn in the same raise, so neither it nor the
        // one added next may appear in calls.
        event.unsubscribe(second);
        (void)event.subscribe([&] { calls.push_back("added"); });
    });
    second = event.subscribe([&] { calls.push_back("second"); });
    event.raise();
    EXPECT_THAT(calls, ElementsAre("first"));
}

}  // namespace
}  // namespace vm
