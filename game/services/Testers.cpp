/*
 * Finds out whether this device belongs to a tester and removes tester-only objects when it does
 * not. The first TestersFeatures to wake registers itself for the run, subscribes to the
 * configuration event and starts a routine that brings up the services, signs in and fetches. The
 * fetched values arrive through the event, where the tester list is parsed and compared with the
 * device id. TesterOnly reads the outcome once, when it wakes.
 */
#include "game/services/Testers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Clipboard.h"
#include "game/foundation/PerRun.h"
#include "game/services/GameServices.h"
#include "game/services/TestersDevice.h"

#include <nlohmann/json.hpp>

namespace game::services
{

namespace
{

struct TestersInstanceTag;

[[nodiscard]] engine::Ref<TestersFeatures>& Registered()
{
    return foundation::PerRun<TestersInstanceTag, engine::Ref<TestersFeatures>>();
}

// The wait condition of StartUp. It also drives the services by ticking them at each check, and
// turns false on failure as well as on success.
[[nodiscard]] bool ServicesStarting()
{
    GameServices& services = GameServices::I();
    services.Tick();
    return services.GetState() == GameServices::State::Initializing;
}

}  // namespace

TestersFeatures* TestersFeatures::Instance()
{
    // The slot belongs to a run, so it is not touched while no world exists.
    if (engine::World::CurrentOrNull() == nullptr)
    {
        return nullptr;
    }
    return Registered().live();
}

void TestersFeatures::Awake()
{
    engine::Ref<TestersFeatures>& registered = Registered();
    // A duplicate leaves before m_registered is set, so its OnDestroy does not touch the event.
    if (registered.alive() && !registered.Is(this))
    {
        world().Destroy(gameObject());
        return;
    }
    registered = this;
    m_registered = true;
    m_isAvailable = false;
    if (transform().Parent() != nullptr)
    {
        transform().SetParent(nullptr, true);
    }
    world().SurviveSceneLoads(gameObject());
    // Subscribing comes before the routine starts, so the answer to its own fetch cannot be
    // missed. The second argument is the owner key that OnDestroy uses to remove the handler,
    // which captures this.
    RemoteConfig::I().FetchCompleted.Add(
        [this](const RemoteConfig::ConfigResponse& response) { OnConfigReceived(response); }, this);
    StartRoutine(StartUp());
}

void TestersFeatures::OnDestroy()
{
    if (m_registered)
    {
        RemoteConfig::I().FetchCompleted.RemoveAll(this);
    }
}

engine::Routine TestersFeatures::StartUp()
{
    if (GameServices::I().GetState() != GameServices::State::Initialized)
    {
        GameServices::I().Initialize();
        co_await engine::WaitWhile(&ServicesStarting);
        // The wait ends on any state other than Initializing, so success has to be checked again.
        // Giving up here means no fetch, and the device stays unknown as a tester's.
        if (GameServices::I().GetState() != GameServices::State::Initialized)
        {
            engine::log::Info("Testers: the game services did not start");
            co_return;
        }
    }
    // An existing sign-in is kept; the anonymous one is tried only without it.
    if (!GameServices::I().IsSignedIn() && !GameServices::I().SignInAnonymously())
    {
        engine::log::Info("Testers: the anonymous sign-in failed");
        co_return;
    }
    // The answer comes through FetchCompleted.
    const bool fromFile = co_await RemoteConfig::I().FetchConfigs();
    static_cast<void>(fromFile);
}

// The origin is not needed: with defaults only, the flag reads false and the list reads empty, so
// nothing happens.
void TestersFeatures::OnConfigReceived(const RemoteConfig::ConfigResponse& /*configResponse*/)
{
    const RemoteConfig& config = RemoteConfig::I();
    if (config.GetBool(COPY_DEVICE_ID_BOOL_NAME, false))
    {
        auto* clipboard = world().Service<engine::Clipboard>();
        if (clipboard == nullptr || !clipboard->SetText(TestersDevice::DeviceUniqueIdentifier()))
        {
            engine::log::Warning("Testers: the device id could not be copied");
        }
    }
    const std::string testers = config.GetJson(TESTERS_JSON_NAME, "");
    if (!testers.empty())
    {
        InitializeIsAvailable(ParseTesters(testers));
    }
}

void TestersFeatures::InitializeIsAvailable(const std::optional<std::vector<Tester>>& testers)
{
    if (!testers)
    {
        return;
    }
    const std::string& device = TestersDevice::DeviceUniqueIdentifier();
    for (const Tester& tester : *testers)
    {
        if (tester.DeviceID == device)
        {
            // Nothing but Awake sets this back to false, so a later list without this device does
            // not withdraw it.
            m_isAvailable = true;
            return;
        }
    }
}

std::optional<std::vector<Tester>> TestersFeatures::ParseTesters(std::string_view json)
{
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (list.is_discarded() || !list.is_array())
    {
        // The list names people and devices: it never reaches the log.
        engine::log::Warning("Testers: the tester list is not a JSON array; ignored");
        return std::nullopt;
    }
    std::vector<Tester> testers;
    for (const nlohmann::json& entry : list)
    {
        // The order matters: at throws on an entry that is not an object or lacks the key, so both
        // are ruled out first.
        const auto isText = [&entry](const char* key)
        { return entry.is_object() && entry.contains(key) && entry.at(key).is_string(); };
        if (!isText("FullName") || !isText("DeviceID"))
        {
            // The count of entries accepted so far is the zero-based index of the bad one: after
            // two good entries it reports 2.
            engine::log::Warning("Testers: entry {} of the tester list lacks a FullName or DeviceID text; "
                                 "the list is ignored",
                                 testers.size());
            return std::nullopt;
        }
        testers.emplace_back(entry.at("FullName").get<std::string>(),
                             entry.at("DeviceID").get<std::string>());
    }
    return testers;
}

void TesterOnly::Awake()
{
    // The check is not repeated. A fetch takes at least a frame, so an object waking together with
    // the first TestersFeatures is removed even on a tester's device.
    const TestersFeatures* features = TestersFeatures::Instance();
    if (features == nullptr || !features->IsAvailable())
    {
        world().Destroy(gameObject());
    }
}

}  // namespace game::services
