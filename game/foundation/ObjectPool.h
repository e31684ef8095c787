#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::foundation
{

// The scene's pool of template instances by type number (a template's index in `Templates`).
// It never destroys an instance: freed ones wait inactive, oldest first, and a request with
// none free makes one more.
class ObjectPool final : public LocalSingletonBehaviour<ObjectPool>
{
public:
    static constexpr std::string_view TYPE_NAME = "ObjectPool";

    // Packaged template names ("Objects/cloud01"), set in the scene; an empty name is a gap.
    std::vector<std::string> Templates;

    // Makes a free, inactive instance of the type under `parent` (the pool's object when none),
    // keeping the template's local placement.
    void AddItem(int type, engine::Transform* parent = nullptr);
    // Hands out the oldest free instance, active; with a parent it moves there keeping its world
    // placement. None for a type without a template.
    engine::GameObject* GetItem(int type, engine::Transform* parent = nullptr);
    // Takes back an instance it handed out: under `parent` (the pool's object when none), keeping
    // its world placement, inactive. Anything else is ignored.
    void FreeItem(engine::GameObject* item, engine::Transform* parent = nullptr);
    void FreeAll(int type);
    void FreeAll();

    [[nodiscard]] std::size_t FreeCount(int type) const;

protected:
    void DoAwake() override;

private:
    [[nodiscard]] bool HasTemplate(int type) const;
    void Release(engine::GameObject& item, int type, engine::Transform* parent);

    std::map<int, std::deque<engine::Ref<engine::GameObject>>> m_freeItems;
    // In hand-out order, so freeing them all is deterministic.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> m_usedItems;
};

}  // namespace game::foundation
