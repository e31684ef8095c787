/*
 * Runs the slot-machine scene as a state machine driven by Update: a spin goes from Acceleration
 * through Work and Brake to Finish, and back to Ready when the reels stop. The outcome is decided
 * in the first Finish frame and written into the end symbols, from which StopReels reads the prize
 * and stores it. HandlePrize plays the win afterwards, so the stored values can run ahead of the
 * counter and the tool rows until the copies have landed. SpinWithPrize and SpinWithLose take the
 * same path but cost no gem. SceneStart must have set up the reels before a spin is accepted.
 */
#include "game/frontend/SlotsManager.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/SlotIncomeManager.h"

#include <fmt/format.h>

#include <cmath>

namespace game::frontend
{

using foundation::SlotPrizeType;
using foundation::UserData;

namespace
{

constexpr int PRIZE_KINDS = 7;
constexpr float FADE_SPEED = 2.0F;

bool HasProfile()
{
    return foundation::PlayerProfileManager::I().GetCurrentProfile(false) != nullptr;
}

void Restart(engine::ParticleSystem* effect)
{
    if (effect != nullptr)
    {
        effect->Stop(true);
        effect->Play();
    }
}

void PlaySfx(const char* name)
{
    foundation::AudioWrapper::I().PlaySfx(name);
}

engine::Vec2 SizeOf(engine::GameObject& object)
{
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->Size() : engine::Vec2{0.0F, 0.0F};
}

}  // namespace

// Steps of 2 around 7 kinds do not repeat before the eighth reel, so a loss on up to seven reels
// shows no pair. With first = 5 the reels show 5, (5 + 2) mod 7 = 0 and (5 + 4) mod 7 = 2.
SlotPrizeType SlotsManager::LossKind(int first, int reel)
{
    return static_cast<SlotPrizeType>((first + 2 * reel) % PRIZE_KINDS);
}

int SlotsManager::StoredGems()
{
    return UserData::I().GetSlotPrizeValue(SlotPrizeType::Gem);
}

void SlotsManager::DoAwake()
{
    foundation::BindButton(*this, spinButton, [this] { Spin(); });
    foundation::BindButton(*this, closeButton, [this] { Close(); });
    // The handler is registered under this object so that DoDestroy can remove it; it captures
    // this and must not outlive it.
    if (SlotIncomeManager::Inited())
    {
        SlotIncomeManager::I().OnIncome.Add([this] { UpdateGemCount(true, false); }, this);
    }
}

// A gem goes back only between BeginSpin and StopReels. After that the state is Ready again and
// the outcome is stored, so leaving during the win flights gives no gem on top of the prize.
void SlotsManager::DoDestroy()
{
    if (SlotIncomeManager::Inited())
    {
        SlotIncomeManager::I().OnIncome.RemoveAll(this);
    }
    if (!HasProfile())
    {
        return;
    }
    // A spin cut short gives its gem back; a free spin took none, so it gives none.
    if (spinIteration != SpinIteration::Ready && m_paidSpin)
    {
        UserData::I().AddSlotPrizeValue(SlotPrizeType::Gem, SPIN_COST);
    }
}

void SlotsManager::Start()
{
    StartRoutine(SceneStart());
}

engine::Routine SlotsManager::SceneStart()
{
    if (foundation::FadeManager::Inited())
    {
        foundation::FadeManager::I().ForceFadeIn();
    }
    random = foundation::RandomBlock<bool>();
    random.AddTemplateItem(true, BAG_WINS);
    random.AddTemplateItem(false, BAG_LOSSES);
    if (!HasProfile())
    {
        co_return;
    }
    LoadData(false);
    UpdateGemCount(false, false);
    UpdateSpinButton();
    for (auto* effect : {&gemCountEffect, &addGemCountEffect})
    {
        if (engine::ParticleSystem* particles = effect->Get(*this))
        {
            particles->Stop(true);
        }
    }
    for (auto& reel : slots)
    {
        if (SlotItem* item = reel.Get(*this))
        {
            item->SetUp(SlotPrizePrefab);
        }
    }
    // From here on spins are accepted: the reels have been set up, even though the fade is still
    // to come. Without a profile this line is not reached and every spin is refused.
    m_set = true;
    if (foundation::FadeManager::Inited())
    {
        co_await foundation::FadeManager::I().FadeOut(FADE_SPEED);
    }
    if (!UserData::I().SlotsHintPanelShown())
    {
        OpenSlotsHintPanel();
    }
    for (auto& link : tweeners)
    {
        if (engine::Tweener* tween = link.Get(*this))
        {
            tween->PlayForward();
        }
    }
}

// The gem is taken before the reels move, and m_paidSpin remembers it for DoDestroy. The counter
// then drops without an effect, because UpdateGemCount animates only a rise.
void SlotsManager::Spin()
{
    if (!m_set || spinIteration != SpinIteration::Ready || StoredGems() < SPIN_COST)
    {
        return;
    }
    UserData::I().SubtractSlotPrizeValue(SlotPrizeType::Gem, SPIN_COST);
    if (foundation::KSW_WindowManager::Inited()
        && foundation::KSW_WindowManager::I().IsOpenOrOpening(HINT_WINDOW))
    {
        foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, HINT_WINDOW, false, false);
    }
    m_paidSpin = true;
    BeginSpin();
    LoadData(false);
    UpdateGemCount(false, false);
    UpdateSpinButton();
}

// mustWin and mustPrizeType wait until DecideOutcome reads them, and StopReels clears the flag.
// m_paidSpin is off because no gem was taken, so none may come back.
void SlotsManager::SpinWithPrize(SlotPrizeType prize)
{
    if (!m_set || spinIteration != SpinIteration::Ready)
    {
        return;
    }
    mustPrizeType = prize;
    mustWin = true;
    m_paidSpin = false;
    BeginSpin();
    UpdateSpinButton();
}

void SlotsManager::SpinWithLose()
{
    if (!m_set || spinIteration != SpinIteration::Ready)
    {
        return;
    }
    mustLose = true;
    m_paidSpin = false;
    BeginSpin();
    UpdateSpinButton();
}

void SlotsManager::BeginSpin()
{
    PlaySfx("slots_start");
    for (auto& reel : slots)
    {
        if (SlotItem* item = reel.Get(*this))
        {
            item->SetActiveWinBack(false);
        }
    }
    // The last win may have left its symbols swinging; they are set upright before the reels carry
    // them off.
    for (const auto& end : endItems)
    {
        if (SlotPrize* prize = end.live())
        {
            prize->StopSwing();
            prize->transform().LocalRotation = 0.0F;
        }
    }
    endItems.clear();
    m_outcomeDecided = false;
    spinIteration = SpinIteration::Acceleration;
    timeDown = 0.0F;
}

void SlotsManager::Close()
{
    for (auto& link : tweeners)
    {
        if (engine::Tweener* tween = link.Get(*this))
        {
            tween->PlayReverse();
        }
    }
    foundation::TransitionManager::I().LoadMap();
}

void SlotsManager::MoveReels(float offset)
{
    for (auto& reel : slots)
    {
        if (SlotItem* item = reel.Get(*this))
        {
            item->DoSpinStep(offset);
        }
    }
}

// timeDown counts up in Acceleration and Brake and down in Work, so each change of phase sets its
// own start value. The frame that changes from one of these phases to the next does not move the
// reels.
void SlotsManager::Update()
{
    const float dt = world().GetClock().DeltaTime();
    StepIncomePanel();
    // Finish is left out: UpdateSpinButton counts it as idle, so a call there could turn the
    // button on while the reels still move.
    if (spinIteration == SpinIteration::Acceleration || spinIteration == SpinIteration::Work
        || spinIteration == SpinIteration::Brake)
    {
        UpdateSpinButton();
    }
    switch (spinIteration)
    {
        case SpinIteration::Ready:
            break;
        case SpinIteration::Acceleration:
            if (timeDown < accelerationDuration)
            {
                // The speed grows evenly from 0: with the default 0.5 seconds and 2400, 0.25
                // seconds in gives 0.25 / 0.5 * 2400 = 1200.
                currentSpeed = timeDown / accelerationDuration * speed;
                MoveReels(currentSpeed * dt);
                timeDown += dt;
            }
            else
            {
                timeDown = spinDuration;
                spinIteration = SpinIteration::Work;
            }
            break;
        case SpinIteration::Work:
            if (timeDown > 0.0F)
            {
                MoveReels(currentSpeed * dt);
                timeDown -= dt;
            }
            else
            {
                spinIteration = SpinIteration::Brake;
                timeDown = 0.0F;
            }
            break;
        case SpinIteration::Brake:
            if (timeDown < brakeDuration)
            {
                // The floor keeps the reels moving, since Finish goes on with this speed until an
                // end symbol passes; at zero it could wait forever. With the defaults, 0.4 seconds
                // in gives 0.5 * 2400 = 1200, and 0.7 seconds in gives 300, raised to 500.
                currentSpeed = std::max(minSpeed, (1.0F - timeDown / brakeDuration) * speed);
                MoveReels(currentSpeed * dt);
                timeDown += dt;
            }
            else
            {
                spinIteration = SpinIteration::Finish;
                timeDown = 0.0F;
            }
            break;
        case SpinIteration::Finish:
            if (!m_outcomeDecided)
            {
                DecideOutcome();
            }
            if (AnyItemPassed())
            {
                StopReels();
            }
            else
            {
                MoveReels(currentSpeed * dt);
            }
            break;
    }
}

// The two panels exclude each other: with a cap of 10, nine gems show the income panel and the
// tenth switches to the maximum panel.
void SlotsManager::StepIncomePanel()
{
    if (!SlotIncomeManager::Inited())
    {
        return;
    }
    const float maxValue = SlotIncomeManager::I().MaxValue();
    const bool atMax = maxValue <= static_cast<float>(StoredGems());
    if (engine::Text* label = incomeText.Get(*this))
    {
        label->Content = GetTimeFormat();
    }
    if (engine::GameObject* panel = incomePanel.Get(*this))
    {
        panel->SetActive(!atMax);
    }
    if (engine::GameObject* panel = maxValuePanel.Get(*this))
    {
        panel->SetActive(atMax);
    }
}

// Collects the end symbols first and then fixes what they show. A player's first spin comes before
// a forced win, a forced win before a forced loss, and the bag is asked only when none of these
// applies.
void SlotsManager::DecideOutcome()
{
    m_outcomeDecided = true;
    endItems.clear();
    for (auto& reel : slots)
    {
        if (SlotItem* item = reel.Get(*this))
        {
            endItems.emplace_back(item->GetEndItem());
        }
    }
    UserData& user = UserData::I();
    bool forcedWin = mustWin;
    SlotPrizeType prize = mustPrizeType;
    if (user.FirstSlotsSpin())
    {
        // A player's first spin always wins, whatever was asked for.
        forcedWin = true;
        prize = RandomPrizeType(*this);
        user.SetFirstSlotsSpin(false);
    }
    else if (!forcedWin && !mustLose)
    {
        // Drawn only for an ordinary spin, so first and forced spins do not use up the bag's wins
        // and losses.
        win = random.Next(world().Rng());
        if (win)
        {
            prize = RandomPrizeType(*this);
        }
    }
    if (forcedWin)
    {
        win = true;
    }
    else if (mustLose)
    {
        win = false;
    }
    if (win)
    {
        // StopReels reads the prize back from the first of these symbols, so the kind must be
        // written before the reels stop.
        for (const auto& end : endItems)
        {
            if (SlotPrize* symbol = end.live())
            {
                symbol->UpdatePrizeType(prize);
            }
        }
        return;
    }
    const int first = world().Rng().Range(0, PRIZE_KINDS);
    for (std::size_t j = 0; j < endItems.size(); ++j)
    {
        if (SlotPrize* symbol = endItems[j].live())
        {
            symbol->UpdatePrizeType(LossKind(first, static_cast<int>(j)));
        }
    }
}

// One passed end symbol is enough to stop all reels, as they move by the same offset.
bool SlotsManager::AnyItemPassed()
{
    for (const auto& end : endItems)
    {
        const SlotPrize* symbol = end.live();
        if (symbol != nullptr && SlotItem::ItemPassed(*symbol))
        {
            return true;
        }
    }
    // Without end symbols there is nothing to wait for.
    return endItems.empty();
}

// Pairs reel j with end symbol j, so endItems must hold one entry per reel in the order of slots.
// The correction takes the symbol's distance from zero, whichever side it is on.
void SlotsManager::SetItemsInSlots()
{
    for (std::size_t j = 0; j < slots.size(); ++j)
    {
        SlotItem* item = slots[j].Get(*this);
        const SlotPrize* end = j < endItems.size() ? endItems[j].live() : nullptr;
        if (item != nullptr && end != nullptr)
        {
            item->CorrectItemSlots(std::abs(end->Y()));
        }
    }
}

void SlotsManager::StopReels()
{
    PlaySfx("slots_stop");
    mustWin = false;
    mustLose = false;
    SetItemsInSlots();
    // If the first end symbol is gone, nothing is paid even when win is set, and HandlePrize then
    // makes no use of the kind.
    const SlotPrize* first = endItems.empty() ? nullptr : endItems.front().live();
    const SlotPrizeType prize = first != nullptr ? first->PrizeType() : SlotPrizeType::Gem;
    const bool won = win && first != nullptr;
    // Stored before anything flies: leaving or quitting during the flights loses nothing.
    if (won)
    {
        UserData::I().AddSlotPrizeValue(prize, PRIZE_AMOUNT);
    }
    // The spin is closed as soon as the prize is stored; the button is left to HandlePrize, which
    // refreshes it at once after a loss and after the flights on a win.
    spinIteration = SpinIteration::Ready;
    m_paidSpin = false;
    StartRoutine(HandlePrize(won, prize));
}

engine::Routine SlotsManager::HandlePrize(bool won, SlotPrizeType prizeType)
{
    if (!won)
    {
        UpdateSpinButton();
        win = false;
        co_await engine::NextFrame();
        co_return;
    }
    m_prizeInFlight = true;
    PlaySfx("slots_win");
    for (auto& reel : slots)
    {
        if (SlotItem* item = reel.Get(*this))
        {
            item->SetActiveWinBack(true);
        }
    }
    for (const auto& end : endItems)
    {
        if (SlotPrize* symbol = end.live())
        {
            symbol->StartSwing();
        }
    }
    co_await engine::WaitSeconds(WIN_SHOW_SECONDS);
    LaunchCopies(prizeType);
    // Each copy's landing callback removes its entry, so an empty list means that all have landed.
    // If LaunchCopies sent none, the loop ends at once.
    while (!m_flying.empty())
    {
        co_await engine::NextFrame();
    }
    if (prizeType == SlotPrizeType::Gem)
    {
        UpdateGemCount(false, true);
    }
    // The rows are updated only now, so that a bar fills after the symbols have reached it.
    LoadData(true);
    UpdateSpinButton();
    m_prizeInFlight = false;
    win = false;
    co_await engine::NextFrame();
}

// A missing template library, canvas or target costs only the show: the prize is already stored
// and HandlePrize goes on.
void SlotsManager::LaunchCopies(SlotPrizeType prizeType)
{
    auto* templates = world().Service<engine::TemplateLibrary>();
    engine::RectTransform* parent = canvas.Get(*this);
    engine::RectTransform* target = nullptr;
    if (prizeType == SlotPrizeType::Gem)
    {
        target = gemCountIcon.Get(*this);
    }
    else if (SlotPrizeProgressItem* row = GetProgressItem(prizeType))
    {
        target = row->PrizeTarget.Get(*row);
    }
    if (templates == nullptr || parent == nullptr || target == nullptr)
    {
        return;
    }
    const engine::Vec2 to = target->transform().Position();
    const engine::Vec2 toSize = target->Size();
    const bool tool = prizeType != SlotPrizeType::Gem;
    for (const auto& end : endItems)
    {
        SlotPrize* symbol = end.live();
        if (symbol == nullptr)
        {
            continue;
        }
        engine::GameObject* copy = templates->Instantiate(world(), SlotPrizePrefab, &parent->transform());
        SlotPrize* flying = copy != nullptr ? copy->GetComponent<SlotPrize>() : nullptr;
        if (flying == nullptr)
        {
            continue;
        }
        const engine::Vec2 from = symbol->transform().Position();
        const engine::Vec2 fromSize = SizeOf(symbol->gameObject());
        // The copy takes over the place, tilt and size of the swinging symbol, so it leaves the
        // reel without a visible jump.
        copy->transform().SetPosition(from);
        copy->transform().LocalRotation = symbol->transform().Rotation();
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
        {
            rect->SetSize(fromSize);
        }
        flying->UpdatePrizeType(prizeType);
        flying->StopSwing();
        const engine::WeakRef<SlotPrize> handle(flying);
        // Listed before the flight starts: a flight that ended at once would otherwise leave its
        // entry behind and keep HandlePrize waiting.
        m_flying.push_back(handle);
        flying->StartRoutine(flying->DoFly(
            from, to, fromSize, toSize,
            [this, handle]
            {
                std::erase_if(m_flying,
                              [&handle](const engine::WeakRef<SlotPrize>& f) { return f.Is(handle.live()); });
                if (SlotPrize* landed = handle.live())
                {
                    landed->Hide();
                }
            },
            tool && IsLeftPrizeFly(prizeType), tool));
    }
}

// Only a rise over the shown count goes through the routine; a fall or an equal count is written
// at once. When a spin takes one of 5 gems, 5 < 4 is false and the counter goes straight to 4.
void SlotsManager::UpdateGemCount(bool incomeEffect, bool onlyAddEffect)
{
    if (!HasProfile())
    {
        return;
    }
    if (m_shownGems < StoredGems())
    {
        StartRoutine(UpdateGemCountWithEffect(incomeEffect, onlyAddEffect));
        return;
    }
    WriteGemCount(StoredGems());
}

engine::Routine SlotsManager::UpdateGemCountWithEffect(bool incomeEffect, bool onlyAddEffect)
{
    if (incomeEffect)
    {
        Restart(gemCountEffect.Get(*this));
        co_await engine::WaitSeconds(INCOME_FLIGHT_DELAY);
        // The links are looked up after the wait, because their objects may have gone in the
        // meantime. A missing one skips the flight but not the new count.
        SlotTempGem* gem = tempGem.Get(*this);
        engine::RectTransform* fromIcon = incomeGemIcon.Get(*this);
        engine::RectTransform* toIcon = gemCountIcon.Get(*this);
        if (gem != nullptr && fromIcon != nullptr && toIcon != nullptr)
        {
            gem->gameObject().SetActive(true);
            co_await gem->DoFly(fromIcon->transform().Position(), toIcon->transform().Position(),
                                fromIcon->Size(), toIcon->Size());
            if (SlotTempGem* flown = tempGem.Get(*this))
            {
                flown->gameObject().SetActive(false);
            }
        }
        // Read only now, since gems can be spent or won during the wait and the flight.
        WriteGemCount(StoredGems());
        Restart(addGemCountEffect.Get(*this));
    }
    else
    {
        WriteGemCount(StoredGems());
        if (onlyAddEffect)
        {
            Restart(addGemCountEffect.Get(*this));
        }
    }
    if (spinIteration == SpinIteration::Ready)
    {
        UpdateSpinButton();
    }
}

// The label and m_shownGems change together; UpdateGemCount compares against the field, so a label
// written elsewhere would go unnoticed.
void SlotsManager::WriteGemCount(int count)
{
    m_shownGems = count;
    if (engine::Text* label = gemCountText.Get(*this))
    {
        label->Content = std::to_string(count);
    }
}

void SlotsManager::LoadData(bool withEffects)
{
    for (auto& link : slotPrizeProgressItems)
    {
        if (SlotPrizeProgressItem* row = link.Get(*this))
        {
            row->UpdateView(UserData::I().GetSlotPrizeValue(row->PrizeType), withEffects);
        }
    }
}

void SlotsManager::UpdateSpinButton()
{
    if (engine::Button* button = spinButton.Get(*this))
    {
        const bool idle = spinIteration == SpinIteration::Ready || spinIteration == SpinIteration::Finish;
        button->SetInteractable(StoredGems() > 0 && idle);
    }
}

// 125.4 seconds give 125, shown as 02:05, and a time already past is held at 00:00. Minutes are
// not turned into hours: 3600 seconds give 60:00.
std::string SlotsManager::FormatCountdown(float secondsLeft)
{
    // Halves go to the even neighbour.
    const int seconds = std::max(0, static_cast<int>(std::nearbyint(secondsLeft)));
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string SlotsManager::GetTimeFormat() const
{
    if (!SlotIncomeManager::Inited())
    {
        return FormatCountdown(0.0F);
    }
    const SlotIncomeManager& income = SlotIncomeManager::I();
    return FormatCountdown(income.IncomeDuration() - income.TimeDown());
}

void SlotsManager::OpenSlotsHintPanel()
{
    if (foundation::KSW_WindowManager::Inited())
    {
        foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, HINT_WINDOW, false, true, false);
    }
}

// Null for a kind that no row shows; LaunchCopies then sends nothing.
SlotPrizeProgressItem* SlotsManager::GetProgressItem(SlotPrizeType prizeType)
{
    for (auto& link : slotPrizeProgressItems)
    {
        SlotPrizeProgressItem* row = link.Get(*this);
        if (row != nullptr && row->PrizeType == prizeType)
        {
            return row;
        }
    }
    return nullptr;
}

// The pointer leads into PrizePrefabs and holds only until that list changes.
const frontend::SlotPrizePrefab* SlotsManager::GetPrizePrefab(SlotPrizeType type) const
{
    for (const auto& picture : PrizePrefabs)
    {
        if (picture.Type == type)
        {
            return &picture;
        }
    }
    return nullptr;
}

bool SlotsManager::IsLeftPrizeFly(SlotPrizeType prizeType)
{
    return prizeType == SlotPrizeType::Boots || prizeType == SlotPrizeType::Axe
           || prizeType == SlotPrizeType::Shovel;
}

}  // namespace game::frontend
