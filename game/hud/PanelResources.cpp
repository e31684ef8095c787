/*
 * Shows the level's resource stock and score as counters and gives feedback on growth and
 * shortage. UpdateData sums the stock by type, writes each sum into its ResourceBlock and pulses
 * those that grew; CheckExistResource asks the game manager about each entry of a cost and blinks
 * the counter of what is short through RedFade. Gold has two blocks: isGemBlockExist decides which
 * one GoldBlock returns at once, but which one is visible only when ApplyLayout runs, so call that
 * after changing the flag.
 */
#include "game/hud/PanelResources.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Scaller.h"
#include "game/level/GameManager.h"

#include <array>
#include <string>

namespace game::hud
{

using level::Resource;

void RedFade::StartPing()
{
    // Two blinks running together would both write the tint of the same image, so the old one is
    // stopped first.
    if (m_ping.Valid())
    {
        StopRoutine(m_ping);
    }
    m_ping = StartRoutine(Ping());
}

engine::Routine RedFade::Ping()
{
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr)
    {
        co_return;
    }
    int halves = 0;
    bool rising = true;
    const engine::Color kept = image->Tint;
    float alpha = kept.A;
    // Each turn at 1 or 0 counts as one half, so a countPing of 4 means up, down, up, down. At a
    // speedFade of 3 a half takes about a third of a second, and a blink from clear about 1.3
    // seconds.
    while (halves < countPing)
    {
        const float step = speedFade * world().GetClock().DeltaTime();
        alpha += rising ? step : -step;
        if (rising && alpha >= 1.0F)
        {
            rising = false;
            ++halves;
        }
        else if (!rising && alpha <= 0.0F)
        {
            rising = true;
            ++halves;
        }
        image->Tint = {kept.R, kept.G, kept.B, alpha};
        co_await engine::NextFrame();
    }
    // The last step can leave the alpha a little below 0, or near 1 when countPing is odd, so it
    // is set to exactly 0 here.
    image->Tint = {1.0F, 1.0F, 1.0F, 0.0F};
}

bool ResourceBlock::SetValue(int value)
{
    // Compared before m_value is overwritten. It starts at 0, so a first positive number counts as
    // growth; an equal or smaller number does not.
    const bool grew = value > m_value;
    m_value = value;
    if (engine::Text* label = Text.Get(*this))
    {
        label->Content = std::to_string(value);
    }
    return grew;
}

void ResourceBlock::PlayScale()
{
    engine::Text* label = Text.Get(*this);
    if (auto* scaller = label != nullptr ? label->GetComponent<foundation::Scaller>() : nullptr)
    {
        scaller->Play();
    }
}

void ResourceBlock::Ping()
{
    engine::Image* image = RedImage.Get(*this);
    if (auto* fade = image != nullptr ? image->GetComponent<RedFade>() : nullptr)
    {
        fade->StartPing();
    }
}

ResourceBlock* PanelResources::GoldBlock()
{
    return isGemBlockExist ? goldBlock.Get(*this) : sideGoldBlock.Get(*this);
}

void PanelResources::Start()
{
    // Overwrites whatever the flag held before Start, so the panel begins with gold at the side.
    isGemBlockExist = false;
    ApplyLayout();
}

void PanelResources::ApplyLayout()
{
    const auto show = [](ResourceBlock* block, bool shown)
    {
        if (block != nullptr)
        {
            block->gameObject().SetActive(shown);
        }
    };
    show(goldBlock.Get(*this), isGemBlockExist);
    show(gemBlock.Get(*this), isGemBlockExist);
    show(sideGoldBlock.Get(*this), !isGemBlockExist);
}

void PanelResources::UpdateData(std::span<const Resource> resources)
{
    // ORDER and blocks run in parallel: index i must stand for the same type in both, so a new
    // type needs an entry in each at the same place.
    constexpr std::array<Resource::Types, 5> ORDER{Resource::Types::Food, Resource::Types::Wood,
                                                   Resource::Types::Stone, Resource::Types::Gold,
                                                   Resource::Types::Gem};
    const std::array<ResourceBlock*, 5> blocks{FoodBlock(), WoodBlock(), StoneBlock(), GoldBlock(),
                                               GemBlock()};
    std::array<bool, 5> grew{};
    for (std::size_t i = 0; i < ORDER.size(); ++i)
    {
        // Entries of one type add up: Food 3 and Food 2 show 5. A type without an entry shows 0
        // rather than keeping its old number.
        int sum = 0;
        for (const Resource& entry : resources)
        {
            if (entry.Type == ORDER[i])
            {
                sum += entry.Count;
            }
        }
        grew[i] = blocks[i] != nullptr && blocks[i]->SetValue(sum);
    }
    // A second pass, so that all numbers are written before the first pulse starts. grew[i] is
    // true only where blocks[i] is not null, so the pointer needs no further check.
    for (std::size_t i = 0; i < ORDER.size(); ++i)
    {
        if (grew[i])
        {
            blocks[i]->PlayScale();
        }
    }
}

void PanelResources::CheckExistResource(std::span<const Resource> resource)
{
    if (!level::GameManager::Inited())
    {
        return;
    }
    const level::GameManager& manager = level::GameManager::I();
    for (const Resource& entry : resource)
    {
        ResourceBlock* block = nullptr;
        switch (entry.Type)
        {
            case Resource::Types::Food:
                block = FoodBlock();
                break;
            case Resource::Types::Wood:
                block = WoodBlock();
                break;
            case Resource::Types::Stone:
                block = StoneBlock();
                break;
            case Resource::Types::Gold:
                block = GoldBlock();
                break;
            case Resource::Types::Gem:
                block = GemBlock();
                break;
            default:
                continue;
        }
        // Each entry is tested alone, as a span of one, so a single short resource does not make
        // the counters of the others blink.
        if (block != nullptr && !manager.RequiredResourcesExist(std::span(&entry, 1)))
        {
            block->Ping();
        }
    }
}

void PanelScore::UpdateScores(int newScore)
{
    engine::Text* label = scoreText.Get(*this);
    if (label == nullptr)
    {
        return;
    }
    label->Content = std::to_string(newScore);
    if (auto* scaller = label->GetComponent<foundation::Scaller>())
    {
        scaller->Play();
    }
}

}  // namespace game::hud
