#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
// Set while a canvas lays out a tree it has just placed: every transform then already sits where
// its rectangle puts it, so a child whose rectangle keeps its values needs no placing again.
thread_local bool t_treePlaced = false;

struct Child
{
    RectTransform* Rect = nullptr;
    Vec2 Size;
};

bool TakesPart(const GameObject& object)
{
    if (!object.ActiveSelf() || object.IsDestroyed())
    {
        return false;
    }
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element == nullptr || !element->Enabled() || !element->IgnoreLayout;
}

// Where along a free span the content starts: 0 at the start, 0.5 centred, 1 at the end.
float AlongFraction(TextAnchor anchor, bool vertical)
{
    const int index = static_cast<int>(anchor);
    const int part = vertical ? index / 3 : index % 3;
    return static_cast<float>(part) * 0.5F;
}
}  // namespace

Vec2 LayoutGroup::PreferredSize(const RectTransform& element)
{
    Vec2 size = element.Size();
    const GameObject& object = element.gameObject();
    if (const LayoutGroup* group = object.GetComponent<LayoutGroup>())
    {
        size = group->ContentSize();
    }
    else if (Text* text = object.GetComponent<Text>())
    {
        size = {text->PreferredWidth(), text->PreferredHeight()};
    }
    if (const LayoutElement* layout = object.GetComponent<LayoutElement>();
        layout != nullptr && layout->Enabled())
    {
        if (layout->PreferredWidth >= 0.0F)
        {
            size.X = layout->PreferredWidth;
        }
        if (layout->PreferredHeight >= 0.0F)
        {
            size.Y = layout->PreferredHeight;
        }
    }
    return size;
}

Vec2 LayoutGroup::ContentSize() const
{
    const bool vertical = IsVertical();
    float along = 0.0F;
    float across = 0.0F;
    int count = 0;
    for (const Transform* child : transform().Children())
    {
        const RectTransform* rect = child->Owner().GetComponent<RectTransform>();
        if (rect == nullptr || !TakesPart(child->Owner()))
        {
            continue;
        }
        const Vec2 preferred = PreferredSize(*rect);
        const Vec2 size{ChildControlWidth ? preferred.X : rect->Size().X,
                        ChildControlHeight ? preferred.Y : rect->Size().Y};
        along += vertical ? size.Y : size.X;
        across = std::max(across, vertical ? size.X : size.Y);
        ++count;
    }
    along += Spacing * static_cast<float>(std::max(count - 1, 0));
    const float horizontal = Padding.Left + Padding.Right;
    const float verticalPad = Padding.Top + Padding.Bottom;
    return vertical ? Vec2{across + horizontal, along + verticalPad}
                    : Vec2{along + horizontal, across + verticalPad};
}

void LayoutGroup::RebuildNow()
{
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr)
    {
        return;
    }
    const bool vertical = IsVertical();
    const Vec2 area = own->Size();
    std::vector<Child> children;
    for (const Transform* child : transform().Children())
    {
        RectTransform* rect = child->Owner().GetComponent<RectTransform>();
        if (rect == nullptr || !TakesPart(child->Owner()))
        {
            continue;
        }
        const Vec2 preferred = ChildControlWidth || ChildControlHeight ? PreferredSize(*rect) : Vec2{};
        // The child's Size() from this rectangle's, without walking up the parents again.
        const Vec2 span = rect->AnchorMax() - rect->AnchorMin();
        const Vec2 current = Vec2{span.X * area.X, span.Y * area.Y} + rect->SizeDelta();
        children.push_back(
            {rect,
             {ChildControlWidth ? preferred.X : current.X, ChildControlHeight ? preferred.Y : current.Y}});
    }
    const Vec2 inner{area.X - Padding.Left - Padding.Right, area.Y - Padding.Top - Padding.Bottom};
    // The content size as ContentSize works it out, from the sizes read above.
    float along = 0.0F;
    float across = 0.0F;
    for (const Child& child : children)
    {
        along += vertical ? child.Size.Y : child.Size.X;
        across = std::max(across, vertical ? child.Size.X : child.Size.Y);
    }
    along += Spacing * static_cast<float>(std::max(static_cast<int>(children.size()) - 1, 0));
    const float horizontalPad = Padding.Left + Padding.Right;
    const float verticalPad = Padding.Top + Padding.Bottom;
    const Vec2 content = vertical ? Vec2{across + horizontalPad, along + verticalPad}
                                  : Vec2{along + horizontalPad, across + verticalPad};
    const Vec2 contentInner{content.X - Padding.Left - Padding.Right,
                            content.Y - Padding.Top - Padding.Bottom};
    const float alongFree = vertical ? inner.Y - contentInner.Y : inner.X - contentInner.X;
    // Offsets from the top-left corner of the padded area, x to the right and y downwards.
    float cursor = std::max(alongFree, 0.0F) * AlongFraction(ChildAlignment, vertical);
    const float acrossFraction = AlongFraction(ChildAlignment, !vertical);
    for (const Child& child : children)
    {
        const float acrossFree = vertical ? inner.X - child.Size.X : inner.Y - child.Size.Y;
        const float acrossOffset = std::max(acrossFree, 0.0F) * acrossFraction;
        const float x = Padding.Left + (vertical ? acrossOffset : cursor);
        const float y = Padding.Top + (vertical ? cursor : acrossOffset);
        RectTransform& rect = *child.Rect;
        const Vec2 pivot = rect.Pivot();
        const Vec2 position{x + pivot.X * child.Size.X, -(y + (1.0F - pivot.Y) * child.Size.Y)};
        if (t_treePlaced)
        {
            rect.Place({0.0F, 1.0F}, {0.0F, 1.0F}, child.Size, position);
        }
        else
        {
            rect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
            rect.SetSizeDelta(child.Size);
            rect.SetAnchoredPosition(position);
        }
        cursor += (vertical ? child.Size.Y : child.Size.X) + Spacing;
    }
}

void ContentSizeFitter::Fit()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || (HorizontalFit == FitMode::Unconstrained && VerticalFit == FitMode::Unconstrained))
    {
        return;
    }
    const Vec2 preferred = LayoutGroup::PreferredSize(*rect);
    Vec2 size = rect->Size();
    if (HorizontalFit == FitMode::PreferredSize)
    {
        size.X = preferred.X;
    }
    if (VerticalFit == FitMode::PreferredSize)
    {
        size.Y = preferred.Y;
    }
    if (size != rect->Size())
    {
        rect->SetSize(size);
    }
}

void RebuildPlacedLayout(const GameObject& root)
{
    t_treePlaced = true;
    RebuildLayoutImmediate(root);
    t_treePlaced = false;
}

namespace
{
// `object` is active in the hierarchy: a child is when it is active itself.
void RebuildActiveTree(const GameObject& object)
{
    for (const Transform* child : object.transform().Children())
    {
        const GameObject& owner = child->Owner();
        if (owner.ActiveSelf() && !owner.IsDestroyed())
        {
            RebuildActiveTree(owner);
        }
    }
    // Fitters first, then groups, each in component order; most objects have neither, so the
    // components are read in place rather than gathered.
    const auto& components = object.Components();
    const std::size_t count = components.size();
    bool anyGroup = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = components[i].get();
        if (component->IsDestroyed())
        {
            continue;
        }
        if (auto* fitter = ComponentAs<ContentSizeFitter>(component))
        {
            if (fitter->Enabled())
            {
                fitter->Fit();
            }
        }
        else if (ComponentAs<LayoutGroup>(component) != nullptr)
        {
            anyGroup = true;
        }
    }
    if (!anyGroup)
    {
        return;
    }
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
    {
        if (group->Enabled())
        {
            group->RebuildNow();
        }
    }
}
}  // namespace

void RebuildLayoutImmediate(const GameObject& root)
{
    if (root.ActiveInHierarchy())
    {
        RebuildActiveTree(root);
    }
}

}  // namespace engine
