#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/objects/BuildObject.h"

#include <string>
#include <vector>

namespace game::objects
{

// The home marker of a hero or of a captive worker.
class CharacterHomeObject : public level::BaseInObject
{
};

// The level's workers' camp: the building the workers live at and the level's source of
// characters. It creates workers when an order needs them, reuses idle ones out on the map,
// creates the heroes at their homes, keeps the stock's hero marks in step and removes each worker
// that comes home.
class CampObject : public BuildObject, public level::ICamp
{
public:
    engine::Vec2 startPositionHeads;
    // The workers this level of the camp houses (set on the template).
    int countCharacters = 1;
    std::string workerPrefab;
    std::string fakeWorkerPrefab;
    std::string jasonPrefab;
    std::string medeaPrefab;
    std::string workerHeadPrefab;
    std::string workerHeadAvailableSprite;
    std::string workerHeadUnavailableSprite;
    // Template child names of the places where released workers celebrate.
    std::vector<std::string> happyPointNames;
    // Its own list for the upgrade event, which it raises itself.
    engine::Event<int> OnSuccessUpgrade;

    // The camp's capacity: its own workers, the rescued ones and the worker bonus's.
    [[nodiscard]] int MaxCharacters() const override;
    // Workers that are out on an order: ready, on the way, working, or coming back with a load.
    [[nodiscard]] int BusyCharacters() const;
    // The workers the camp can still give. Hides the object's own count of the characters its
    // cost names, as the camp's count is what the level asks a camp for.
    [[nodiscard]] int CountCharacters() const override;

    [[nodiscard]] engine::Task<CharacterList> GetFreeCharacters(int countWorkers,
                                                                level::NodePtr target,
                                                                std::vector<level::Resource> needResources,
                                                                bool jaison,
                                                                bool medea) override;
    // The same choice at once.
    [[nodiscard]] CharacterList TakeFreeCharacters(int countWorkers,
                                                   const std::vector<level::Resource>& needResources,
                                                   bool jaison,
                                                   bool medea);

    void UpdateWorkerIcons() override;
    void SpawnJason(level::BaseInObject& jasonHome) override;
    void SpawnMedea(level::BaseInObject& medeaHome) override;
    void SpawnMedea(engine::Vec2 position);
    void SpawnWorker(level::BaseInObject& workerHome) override;
    void SpawnFakeWorker(engine::Vec2 position, level::NodePtr node);
    void ReleaseWorkers() override;
    [[nodiscard]] engine::Ref<engine::GameObject> GetHappyPoint() override;
    void OnUpgrade(int upgrade) override;
    void SubscribeOnSuccessUpgrade(UpgradeHandler handler, const void* key) override;
    void UnsubscribeOnSuccessUpgrade(const void* key) override;
    void OnObjectDestroyedEvent(const level::NodePtr& obj);
    void OnStageChange(level::BaseCharacter& worker);
    void OnStageJasonChange(level::BaseCharacter& jason);
    void OnStageMedeaChange(level::BaseCharacter& medea);
    void OnArrivalToHomeBlockedWorker(bool success);

    [[nodiscard]] level::ICamp* AsCamp() override { return this; }

    [[nodiscard]] const level::ICamp* AsCamp() const override { return this; }

    // Its pin waits for the camp level the task names.
    [[nodiscard]] bool PinWaitsForLevel() const override { return true; }

    // The head row: how many heads show, and how many of them show the idle picture.
    [[nodiscard]] int ShownHeads() const;
    [[nodiscard]] int AvailableHeads() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] engine::Routine CampDelayStart();
    void Unsubscribe();
    // A character from the template at `position`, the camp's stage handler subscribed; null
    // without the template.
    level::BaseCharacter* CreateCharacter(const std::string& prefab, engine::Vec2 position);
    [[nodiscard]] engine::Vec2 FirstWorkPointPosition() const;
    void SubscribeStage(level::BaseCharacter& character, void (CampObject::*handler)(level::BaseCharacter&));
    void SpawnHero(level::Resource::Types type,
                   const std::string& prefab,
                   engine::Vec2 position,
                   level::BaseInObject* home);

    engine::Ref<engine::GameObject> workerHeadContainer;
    std::vector<engine::Ref<engine::GameObject>> workerHeads;
    std::vector<engine::Ref<engine::GameObject>> happyPoints;
    std::vector<engine::Ref<engine::GameObject>> usedHappyPoints;
};

}  // namespace game::objects
