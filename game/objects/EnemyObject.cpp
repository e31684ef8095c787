/*
 * Gives a monster its cost and fight time from the actions table, then runs the fight. `Awake`
 * starts the fetch, and its routine fills the fields that the tooltips and `Use` read later; until
 * then, or if the row is missing, the template's values count. Each character of the crew runs its
 * own `Use`, and the one that `FinishStage` lets through settles the victory, frees the node and
 * removes the monster. Hover and tap only read the state: they build a text key from `keyAction`
 * and hand the cost to the interface.
 */
#include "game/objects/EnemyObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/LocalizationManager.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/CostBonus.h"
#include "game/objects/WorkPointCheck.h"

#include <optional>
#include <vector>

namespace game::objects
{

namespace
{
using level::GameManager;

constexpr int SCORE_PER_UNIT = 10;
// The idle animation starts this many clip lengths in, at most.
constexpr float MAX_IDLE_PHASE = 10.0F;
constexpr std::string_view IDLE_CLIP = "Idle";
constexpr std::string_view ATTACK_BOOL = "Attack";

// Empty parts are kept: "a__b" gives "a", "" and "b". A key without '_' comes back whole as the
// only part, so the result has at least one entry.
std::vector<std::string> SplitKey(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true)
    {
        const std::size_t next = key.find('_', from);
        parts.push_back(key.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos)
        {
            return parts;
        }
        from = next + 1;
    }
}

// "title" and "_" with each part of the key after the first.
std::string HoverTitleKey(const std::string& key)
{
    // "a_b_c" becomes "title_b_c"; a key of one part gives plain "title".
    const std::vector<std::string> parts = SplitKey(key);
    std::string title = "title";
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        title += "_" + parts[i];
    }
    return title;
}

// "title_kill_" and the monster's name, the key's third part; a key without one keeps the hover's.
std::string TapTitleKey(const std::string& key)
{
    const std::vector<std::string> parts = SplitKey(key);
    // "a_b_c_d" gives "title_kill_c", dropping the parts after the third, while "a_b" has no third
    // part and gives "title_b".
    return parts.size() > 2 ? "title_kill_" + parts[2] : HoverTitleKey(key);
}

int Units(const level::BaseInObject::ResourceList& list)
{
    int units = 0;
    for (const level::Resource& r : list)
    {
        units += r.Count;
    }
    return units;
}
}  // namespace

const char* EnemyObject::DeathSound(EnemyTypes type)
{
    return type == EnemyTypes::Ghost ? "ghost_die" : "enemy_die";
}

void EnemyObject::Awake()
{
    level::BaseInObject::Awake();
    GetAction();
}

void EnemyObject::Start()
{
    level::BaseInObject::Start();
    CheckWorkPoints(*this);
}

void EnemyObject::GetAction()
{
    StartRoutine(FetchAction());
}

engine::Routine EnemyObject::FetchAction()
{
    // The routine is suspended while the row is fetched. The copy keeps the row, the duration and
    // the log message on one key even if the field changes meanwhile.
    const std::string key = keyAction;
    level::ConfigManager& config = level::ConfigManager::Instance();
    std::optional<level::PlayerAction> action = co_await config.GetPlayerActionAsync(key);
    if (!action)
    {
        engine::log::Error("{}: no row \"{}\" in the actions table; the template's cost and fight time stay",
                           Name(), key);
        co_return;
    }
    RequiredResources = action->NeedResources;
    // The discount edits the list in place, so it must follow the assignment, which would wipe it
    // out. The score in `Use` is counted from this lowered cost too.
    UpdateRequiredResourcesWithBonus(RequiredResources);
    CountStages = CountCharacters();
    DurationWork = config.GetDurationAction(key);
    actionFetched = true;
    StartIdle();
}

void EnemyObject::UpdateRequiredResourcesWithBonus(ResourceList& resources)
{
    // The bonus is asked for at the moment of the call. The lowered counts stay in the list, so a
    // bonus that ends later does not bring the old cost back.
    if (level::BonuseIsActive(level::GameBonusTypes::EnemyCost))
    {
        ReduceCostByQuarter(resources);
    }
}

engine::Animator* EnemyObject::AnimatorOrNull() const
{
    return GetComponent<engine::Animator>();
}

void EnemyObject::StartIdle()
{
    engine::Animator* animator = AnimatorOrNull();
    if (animator == nullptr)
    {
        return;
    }
    for (const engine::AnimationClip& clip : animator->Clips)
    {
        if (clip.Name == IDLE_CLIP)
        {
            // With a clip of 2 seconds and a draw of 3.5 the animator moves on 7 seconds. The
            // first clip of that name is used, and without one the animator is left as it was.
            animator->Advance(world().Rng().Range(0.0F, MAX_IDLE_PHASE) * clip.Length());
            return;
        }
    }
}

float EnemyObject::DeltaTimeWork() const
{
    // The fight's timer subtracts this value, so a multiplier of 2 would end a 5 second fight in
    // about 2.5 seconds of work time.
    return level::BaseInObject::DeltaTimeWork() * level::GetSlotPrizeValue(level::SlotPrizeType::Sword);
}

void EnemyObject::Update()
{
    if (!CanPing)
    {
        return;
    }
    engine::SpriteRenderer* overlay = Overlay().live();
    auto* own = GetComponent<engine::SpriteRenderer>();
    if (overlay != nullptr && own != nullptr)
    {
        // An animation changes the object's own sprite as it plays, so the overlay needs the
        // current one again each frame while `CanPing` holds; otherwise its outline would lag
        // behind the monster.
        overlay->SetSprite(own->CurrentSprite());
    }
}

void EnemyObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (!Available)
    {
        return;
    }
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->ShowActionInfo(foundation::LocalizationManager::GetLocalizedString(HoverTitleKey(keyAction)),
                            RequiredResources, {}, this);
    }
}

void EnemyObject::OnPointerClick(const engine::PointerEvent& event)
{
    // The base handles the click even when the monster is unavailable; only the tooltip below
    // depends on `Available`.
    level::BaseInObject::OnPointerClick(event);
    if (!Available)
    {
        return;
    }
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->OnObjectClickedMobile(
            foundation::LocalizationManager::GetLocalizedString(TapTitleKey(keyAction)), RequiredResources,
            {}, this);
    }
}

engine::Routine EnemyObject::Use(ResourcesCallback /*callback*/)
{
    co_await WaitForCrew();
    // Never set back: the monster does not survive the fight.
    if (engine::Animator* animator = AnimatorOrNull(); animator != nullptr && animator->HasBool(ATTACK_BOOL))
    {
        animator->SetBool(ATTACK_BOOL, true);
    }
    float timer = DurationWork;
    // The test includes zero, so a fight of 0 seconds still takes one frame. While `DeltaTimeWork`
    // gives 0 the timer stands still and the fight waits.
    while (timer >= 0.0F)
    {
        timer -= DeltaTimeWork();
        co_await engine::NextFrame();
    }
    // The characters turned away here end their routine without touching the score, the task or
    // the node, so the victory is settled once for the whole crew.
    if (!FinishStage())
    {
        co_return;
    }
    if (Node != nullptr)
    {
        // Freed before `OnDestroyed` is raised below, so that a handler looking at the node
        // already finds it passable.
        Node->IsFree = true;
    }
    if (level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().UpdateTask(keyAction, 1);
    }
    level::UpdateAward("award_victory", 1);
    if (GameManager::Inited())
    {
        GameManager::I().AddScores(transform().Position(), SCORE_PER_UNIT * Units(RequiredResources));
    }
    PlayOnEndUse();
    foundation::AudioWrapper::I().PlaySfx(DeathSound(enemyType));
    OnDestroyed(Node);
    // Out of the scene at once; the crew's counters are still reset on its data.
    world().Destroy(gameObject());
    ResetWork();
}

}  // namespace game::objects
