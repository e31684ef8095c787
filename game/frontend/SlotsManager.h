#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/foundation/RandomBlock.h"
#include "game/foundation/SlotPrizeType.h"
#include "game/frontend/SlotItem.h"
#include "game/frontend/SlotPrizeProgressItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// The slot-machine scene: a spin costs one slot-machine gem; the reels speed up, run, brake and
// stop on the outcome. A win shows one kind on every reel and pays 3 points of that tool or
// 3 gems; a loss a different kind on every reel. Wins come from a bag of 4 in 10 made for each
// visit, and a player's first spin always wins.
class SlotsManager final : public foundation::LocalSingletonBehaviour<SlotsManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "SlotsManager";
    static constexpr std::string_view HINT_WINDOW = "PanelSlotsHint";
    static constexpr int SPIN_COST = 1;
    static constexpr int PRIZE_AMOUNT = 3;
    static constexpr int BAG_WINS = 4;
    static constexpr int BAG_LOSSES = 6;
    static constexpr float WIN_SHOW_SECONDS = 0.3F;
    static constexpr float INCOME_FLIGHT_DELAY = 0.5F;

    enum class SpinIteration
    {
        Ready = 0,
        Acceleration = 1,
        Work = 2,
        Brake = 3,
        Finish = 4
    };

    // Set in the scene.
    std::string SlotPrizePrefab;
    engine::ComponentLink<engine::RectTransform> canvas;
    engine::ComponentLink<engine::ParticleSystem> gemCountEffect;
    engine::ComponentLink<engine::ParticleSystem> addGemCountEffect;
    engine::ComponentLink<engine::RectTransform> incomeGemIcon;
    engine::ComponentLink<engine::RectTransform> gemCountIcon;
    engine::ComponentLink<engine::GameObject> incomePanel;
    engine::ComponentLink<engine::GameObject> maxValuePanel;
    engine::ComponentLink<SlotTempGem> tempGem;
    engine::ComponentLink<engine::Text> incomeText;
    engine::ComponentLink<engine::Button> spinButton;
    engine::ComponentLink<engine::Button> closeButton;
    engine::ComponentLink<engine::Text> gemCountText;
    std::vector<engine::ComponentLink<SlotPrizeProgressItem>> slotPrizeProgressItems;
    std::vector<frontend::SlotPrizePrefab> PrizePrefabs;
    std::vector<engine::ComponentLink<SlotItem>> slots;
    float speed = 2400.0F;
    float minSpeed = 500.0F;
    float accelerationDuration = 0.5F;
    float spinDuration = 1.0F;
    float brakeDuration = 0.8F;
    std::vector<engine::ComponentLink<engine::Tweener>> tweeners;

    // The paid spin; refused without a gem or while the reels run.
    void Spin();
    // Free spins with a fixed outcome, for the tester tools; only while Ready.
    void SpinWithPrize(foundation::SlotPrizeType prize);
    void SpinWithLose();
    // Back to the scene the machine was opened from.
    void Close();

    void UpdateGemCount(bool incomeEffect, bool onlyAddEffect);
    [[nodiscard]] engine::Routine UpdateGemCountWithEffect(bool incomeEffect, bool onlyAddEffect);
    // Every tool row shows its stored points.
    void LoadData(bool withEffects);
    void UpdateSpinButton();
    // The income countdown, "mm:ss".
    [[nodiscard]] std::string GetTimeFormat() const;
    [[nodiscard]] static std::string FormatCountdown(float secondsLeft);
    void OpenSlotsHintPanel();

    [[nodiscard]] SlotPrizeProgressItem* GetProgressItem(foundation::SlotPrizeType prizeType);
    [[nodiscard]] const frontend::SlotPrizePrefab* GetPrizePrefab(foundation::SlotPrizeType type) const;
    [[nodiscard]] static bool IsLeftPrizeFly(foundation::SlotPrizeType prizeType);
    [[nodiscard]] bool AnyItemPassed();
    void SetItemsInSlots();

    [[nodiscard]] SpinIteration State() const { return spinIteration; }

    [[nodiscard]] const foundation::RandomBlock<bool>& WinBag() const { return random; }

    // The count the counter shows; it is kept here, never read back from the label.
    [[nodiscard]] int ShownGems() const { return m_shownGems; }

    // A prize is won and its symbols are on their way.
    [[nodiscard]] bool PrizeInFlight() const { return m_prizeInFlight; }

    // The loss pattern: reel j shows (first + 2 j) mod 7.
    [[nodiscard]] static foundation::SlotPrizeType LossKind(int first, int reel);

protected:
    void DoAwake() override;
    void DoDestroy() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] engine::Routine SceneStart();
    [[nodiscard]] engine::Routine HandlePrize(bool won, foundation::SlotPrizeType prizeType);
    void BeginSpin();
    void MoveReels(float offset);
    void DecideOutcome();
    void StopReels();
    void LaunchCopies(foundation::SlotPrizeType prizeType);
    void WriteGemCount(int count);
    void StepIncomePanel();
    [[nodiscard]] static int StoredGems();

    foundation::RandomBlock<bool> random;
    SpinIteration spinIteration = SpinIteration::Ready;
    float timeDown = 0.0F;
    float currentSpeed = 0.0F;
    bool win = false;
    std::vector<engine::WeakRef<SlotPrize>> endItems;
    foundation::SlotPrizeType mustPrizeType = foundation::SlotPrizeType::Boots;
    bool mustWin = false;
    bool mustLose = false;

    bool m_paidSpin = false;
    bool m_prizeInFlight = false;
    bool m_outcomeDecided = false;
    int m_shownGems = 0;
    bool m_set = false;
    int m_returnScene = 2;
    std::vector<engine::WeakRef<SlotPrize>> m_flying;
};

}  // namespace game::frontend
