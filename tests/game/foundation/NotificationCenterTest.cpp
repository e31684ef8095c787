/*
 * Checks how a posted notification reaches the observers registered under its name. Watchers are
 * added to the default center, and a post runs the handlers for that name on the components of
 * each observer's object. Every watcher appends to one shared trace, so a single comparison shows
 * who received, in what order and how often. Further tests cover observers that leave during
 * delivery or end with their scene, refused names, and a center that is destroyed and made again.
 */
#include "game/foundation/NotificationCenter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace
{

constexpr float STEP = 1.0F / 60.0F;
constexpr const char* PORTAL = "OnPortalActivated";

using game::foundation::Notification;
using game::foundation::NotificationCenter;

// Answers "OnPortalActivated" by writing into a shared trace.
class PortalWatcher final : public engine::Component, public game::foundation::NotificationObserver
{
public:
    std::vector<std::string>* Trace = nullptr;
    std::string Tag;
    bool UnregisterOnReceive = false;

    PortalWatcher()
    {
        // The handler is set on construction but reads Tag and Trace only when a notification
        // arrives, so both can be filled in afterwards. Trace must be set before the first post,
        // as it is used without a null check.
        SetNotificationHandler(PORTAL,
                               [this](const Notification& n)
                               {
                                   // The pointer form of any_cast gives null instead of throwing
                                   // when no int was posted. A post with 7 is traced as "a:7", a
                                   // post without data as "a".
                                   const int* data = std::any_cast<int>(&n.data);
                                   Trace->push_back(Tag
                                                    + (data != nullptr ? ":" + std::to_string(*data) : ""));
                                   if (UnregisterOnReceive)
                                   {
                                       // Changes the observer list while the center is still
                                       // delivering this very notification.
                                       NotificationCenter::DefaultCenter().RemoveObserver(*this, PORTAL);
                                   }
                               });
    }
};

// A component without handlers on the same object as a watcher.
class Bystander final : public engine::Component
{
};

class NotificationCenterTest : public ::testing::Test
{
protected:
    PortalWatcher& Watcher(const std::string& tag)
    {
        PortalWatcher& watcher = world.CreateObject(tag).AddComponent<PortalWatcher>();
        watcher.Trace = &trace;
        watcher.Tag = tag;
        return watcher;
    }

    void LoadScene()
    {
        world.RegisterScene(1, "Next", {});
        world.LoadScene(1);
        world.Step(STEP, STEP);
    }

    // Declared before the world and so destroyed after it: the watchers living in the world point
    // to this vector.
    std::vector<std::string> trace;
    engine::World world;
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    Bystander& sender = world.CreateObject("portal").AddComponent<Bystander>();
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderOncePerObserver)
{
    PortalWatcher& a = Watcher("a");
    PortalWatcher& b = Watcher("b");
    b.gameObject().AddComponent<Bystander>();
    center.AddObserver(a, PORTAL);
    center.AddObserver(b, PORTAL);
    // Now a is registered twice, once without a sender and once for this one. Both match the post
    // below, yet a may appear only once in the trace.
    center.AddObserver(a, PORTAL, &sender);
    center.PostNotification(&sender, PORTAL, 7);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(NotificationCenterTest, EveryComponentOfTheObserversObjectWithAHandlerReceives)
{
    PortalWatcher& a = Watcher("a");
    PortalWatcher& twin = a.gameObject().AddComponent<PortalWatcher>();
    twin.Trace = &trace;
    twin.Tag = "twin";
    // Only a is registered, so an entry from twin shows that delivery goes to the whole object and
    // not to the single component.
    center.AddObserver(a, PORTAL);
    center.PostNotification(&sender, PORTAL);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "twin"}));
}

TEST_F(NotificationCenterTest, AnObserverLeavingInItsHandlerStillLetsTheOthersReceive)
{
    PortalWatcher& a = Watcher("a");
    a.UnregisterOnReceive = true;
    center.AddObserver(a, PORTAL);
    center.AddObserver(Watcher("b"), PORTAL);
    center.PostNotification(&sender, PORTAL);
    center.PostNotification(&sender, PORTAL);
    // The first post gives a and b, the second only b. If a's removal disturbed the running
    // delivery, the first b would be lost.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, ObserversOfAnEndedSceneAreDroppedAtTheNextPosting)
{
    center.AddObserver(Watcher("a"), PORTAL);
    LoadScene();
    EXPECT_EQ(&NotificationCenter::DefaultCenter(), &center);
    // The ended observer is still counted here, because nothing clears it out until a post goes
    // through the list.
    EXPECT_EQ(center.ObserverCount(PORTAL), 1U);
    // The sender went with the scene too.
    center.PostNotification(nullptr, PORTAL);
    EXPECT_TRUE(trace.empty());
    // The name stays known with a count of zero, unlike after an explicit removal of the last
    // observer, where the count has no value at all.
    EXPECT_EQ(center.ObserverCount(PORTAL), 0U);
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverRemovesTheName)
{
    PortalWatcher& a = Watcher("a");
    center.AddObserver(a, PORTAL);
    center.RemoveObserver(a, PORTAL);
    EXPECT_FALSE(center.ObserverCount(PORTAL).has_value());
    center.PostNotification(&sender, PORTAL);
    EXPECT_TRUE(trace.empty());
}

TEST_F(NotificationCenterTest, EmptyNamesAreRefusedWithALogLine)
{
    engine::log::Capture capture;
    center.AddObserver(Watcher("a"), "");
    center.PostNotification(&sender, "");
    center.PostNotification(&sender, "NobodyListens");
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "Null name specified for notification in AddObserver."),
              1);
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "Null name sent to PostNotification."), 1);
    // Three calls but two lines: a post that nobody listens to is no fault and logs nothing.
    EXPECT_EQ(capture.Lines().size(), 2U);
}

TEST_F(NotificationCenterTest, ANewCenterIsMadeAfterTheOldOneWasDestroyed)
{
    world.Destroy(center.gameObject());
    // The lookup must notice that the center it knew is destroyed and make another one.
    NotificationCenter& fresh = NotificationCenter::DefaultCenter();
    EXPECT_FALSE(fresh.IsDestroyed());
    EXPECT_EQ(fresh.gameObject().Name(), "Default Notification Center");
}

}  // namespace
