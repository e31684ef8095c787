/*
 * Checks how an event calls its subscribers, above all when the list changes while it is being
 * raised. Handlers run in the order they were added, and changes made from inside a handler must
 * not disturb the raise in progress. Each test subscribes lambdas that record their calls, raises
 * the event and compares the record.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(Event, RaisingWithNoSubscriberDoesNothing)
{
    engine::Event<int> event;
    event(3);
    EXPECT_EQ(event.Count(), 0U);
}

TEST(Event, HandlersRunInOrderAndTheSameHandlerMayBeAddedTwice)
{
    engine::Event<int> event;
    std::vector<std::string> calls;
    auto handler = [&calls](int v) { calls.push_back("a" + std::to_string(v)); };
    event.Add(handler);
    event.Add([&calls](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Add(handler);
    event(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Event, HandlerRemovingItselfDuringTheCallLetsTheOthersRun)
{
    engine::Event<> event;
    int first = 0;
    int second = 0;
    // Declared ahead of the lambda, which captures it by reference; Add fills it in before the
    // first raise.
    engine::Event<>::Id self = 0;
    self = event.Add(
        [&]()
        {
            ++first;
            event.Remove(self);
        });
    event.Add([&]() { ++second; });
    event();
    event();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Event, HandlerAddedDuringTheCallRunsFromTheNextRaise)
{
    engine::Event<> event;
    int late = 0;
    event.Add([&]() { event.Add([&]() { ++late; }); });
    event();
    EXPECT_EQ(late, 0);
    event();
    // One, not two: the second raise runs the handler added by the first and adds another, which
    // waits for a third.
    EXPECT_EQ(late, 1);
}

TEST(Event, RemoveLastByKeyTakesTheNewestOfThatSubscriber)
{
    engine::Event<> event;
    std::vector<int> calls;
    int key = 0;
    event.Add([&]() { calls.push_back(1); }, &key);
    event.Add([&]() { calls.push_back(2); }, &key);
    event.RemoveLast(&key);
    event();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
