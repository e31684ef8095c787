/*
 * Loads window animation clips from packaged JSON and answers questions about their curves. Load
 * looks in a cache by name, reads the asset on a miss and gives the text to Parse, which builds
 * the clip entry by entry through ReadEntry, ReadProperty and ReadKey. Faults in single entries
 * are gathered into one problem text and the rest of the clip is kept; only text that is not a
 * JSON object yields no clip.
 */
#include "game/foundation/KSW_AnimationClip.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "game/foundation/PerRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>

namespace game::foundation
{

namespace
{
// The position in this list is the enumerator's number, since ReadProperty casts the index it
// finds: "Opasity" at index 12 becomes property 12. The order must therefore follow
// KSW_ClipProperty, and the spellings are the ones clip files have to use.
constexpr std::array<std::string_view, KSW_CLIP_PROPERTY_COUNT> PROPERTY_NAMES{
    "PositionX",         "PositionY",         "PositionZ",      "EulerAnglesX",   "EulerAnglesY",
    "EulerAnglesZ",      "localPositionX",    "localPositionY", "localPositionZ", "localEulerAnglesX",
    "localEulerAnglesY", "localEulerAnglesZ", "Opasity",        "Scale",          "AnchoredPositionX",
    "AnchoredPositionY", "FillAmount"};

// Carries no data; it only tells this PerRun slot apart by type.
struct ClipCacheTag
{
};

// Accepts a property by number or by exact name. A number is range-checked before the cast, so no
// value outside the enumeration gets into a clip.
std::optional<KSW_ClipProperty> ReadProperty(const nlohmann::json& value)
{
    if (value.is_number_integer())
    {
        const int number = value.get<int>();
        if (number >= 0 && number < KSW_CLIP_PROPERTY_COUNT)
        {
            return static_cast<KSW_ClipProperty>(number);
        }
        return std::nullopt;
    }
    if (value.is_string())
    {
        const auto name = value.get<std::string>();
        const auto it = std::find(PROPERTY_NAMES.begin(), PROPERTY_NAMES.end(), name);
        if (it != PROPERTY_NAMES.end())
        {
            return static_cast<KSW_ClipProperty>(it - PROPERTY_NAMES.begin());
        }
    }
    return std::nullopt;
}

// Reads a key as an object or as a short array. [0, 1] is time 0, value 1 with both tangents 0;
// [0, 1, 2, 3] adds an in tangent of 2 and an out tangent of 3. Other lengths throw, as do
// elements that are not numbers, and ReadEntry turns that into a failure.
engine::Keyframe ReadKey(const nlohmann::json& value)
{
    if (value.is_object())
    {
        return value.get<engine::Keyframe>();
    }
    const auto numbers = value.get<std::vector<float>>();
    if (numbers.size() != 2 && numbers.size() != 4)
    {
        throw std::invalid_argument("a key is [time, value] or [time, value, inTangent, outTangent]");
    }
    engine::Keyframe key{numbers[0], numbers[1], 0.0F, 0.0F};
    if (numbers.size() == 4)
    {
        key.InTangent = numbers[2];
        key.OutTangent = numbers[3];
    }
    return key;
}

// Reads one entry; the reason it cannot be read otherwise.
engine::Result<KSW_UCurveAnimationProperty> ReadEntry(const nlohmann::json& entry)
{
    // Establishes that both keys exist, so the at() calls further down cannot throw.
    if (!entry.is_object() || !entry.contains("Property") || !entry.contains("Curve"))
    {
        return engine::Result<KSW_UCurveAnimationProperty>::Failure(
            "an entry needs \"Property\" and \"Curve\"");
    }
    const auto property = ReadProperty(entry.at("Property"));
    if (!property)
    {
        return engine::Result<KSW_UCurveAnimationProperty>::Failure("unknown property "
                                                                    + entry.at("Property").dump());
    }
    const nlohmann::json& keys = entry.at("Curve");
    if (!keys.is_array() || keys.empty())
    {
        return engine::Result<KSW_UCurveAnimationProperty>::Failure("the curve has no keys");
    }
    std::vector<engine::Keyframe> frames;
    // One bad key rejects the whole entry, because a curve missing a key would animate differently
    // from what was written. JSON errors and the invalid_argument from ReadKey both derive from
    // std::exception.
    try
    {
        for (const auto& key : keys)
        {
            frames.push_back(ReadKey(key));
        }
    }
    catch (const std::exception& e)
    {
        return engine::Result<KSW_UCurveAnimationProperty>::Failure(std::string("a key cannot be read: ")
                                                                    + e.what());
    }
    return engine::Result<KSW_UCurveAnimationProperty>::Success(
        KSW_UCurveAnimationProperty(engine::AnimationCurve(std::move(frames)), *property));
}

int LineOfByte(std::string_view text, std::size_t byte)
{
    const std::size_t end = std::min(byte, text.size());
    return 1
           + static_cast<int>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}
}  // namespace

KSW_UCurveAnimationProperty::KSW_UCurveAnimationProperty(KSW_ClipProperty property)
    : Curve(DefaultCurve())
    , Property(property)
{
}

KSW_UCurveAnimationProperty::KSW_UCurveAnimationProperty(engine::AnimationCurve curve,
                                                         KSW_ClipProperty property)
    : Curve(std::move(curve))
    , Property(property)
{
}

engine::AnimationCurve KSW_UCurveAnimationProperty::DefaultCurve()
{
    return engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
}

// Discards the present curve for the default ease from 0 to 1 over one unit of time; Property is
// kept.
void KSW_UCurveAnimationProperty::Init()
{
    Curve = DefaultCurve();
}

float KSW_UCurveAnimationProperty::GetMaxTime() const
{
    return Curve.Length();
}

float KSW_UCurveAnimationProperty::Evaluate(float time) const
{
    return Curve.Evaluate(time);
}

bool KSW_AnimationClip::PropertyExist(KSW_ClipProperty prop) const
{
    return std::any_of(AnimationProperty.begin(), AnimationProperty.end(),
                       [prop](const KSW_UCurveAnimationProperty& entry) { return entry.Property == prop; });
}

// Returns those of the given properties that the clip does not animate yet, in input order. For a
// clip with only a Scale entry, an input of Scale and Opasity gives Opasity.
std::vector<KSW_ClipProperty>
KSW_AnimationClip::GetAvailableProperty(const std::vector<KSW_ClipProperty>& input) const
{
    std::vector<KSW_ClipProperty> available;
    for (const KSW_ClipProperty prop : input)
    {
        if (!PropertyExist(prop))
        {
            available.push_back(prop);
        }
    }
    return available;
}

// The longest curve decides; a clip without entries has length 0. TimeDuration plays no part in
// it.
float KSW_AnimationClip::Length() const
{
    float length = 0.0F;
    for (const KSW_UCurveAnimationProperty& entry : AnimationProperty)
    {
        length = std::max(length, entry.GetMaxTime());
    }
    return length;
}

// Has three outcomes: no clip with a problem, a clip with a problem, or a clip with an empty
// problem. Callers must look at both results, since a returned clip may lack entries.
std::optional<KSW_AnimationClip> KSW_AnimationClip::Parse(std::string_view text, std::string& problem)
{
    problem.clear();
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        problem = "line " + std::to_string(LineOfByte(text, e.byte)) + ": not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object())
    {
        problem = "line 1: a clip is a JSON object";
        return std::nullopt;
    }
    KSW_AnimationClip clip;
    // A missing or non-numeric duration is not reported; the clip keeps its default.
    if (const auto duration = json.find("TimeDuration"); duration != json.end() && duration->is_number())
    {
        clip.TimeDuration = duration->get<float>();
    }
    const auto entries = json.find("AnimationProperty");
    // The clip is still returned, with its duration but without curves.
    if (entries == json.end() || !entries->is_array())
    {
        problem = "no \"AnimationProperty\" list";
        return clip;
    }
    int skipped = 0;
    for (std::size_t i = 0; i < entries->size(); ++i)
    {
        if (auto entry = ReadEntry((*entries)[i]); entry.Ok())
        {
            clip.AnimationProperty.push_back(std::move(entry.Get()));
        }
        else if (skipped++ == 0)
        {
            // Only the first fault is spelled out, with the entry counted from 1; later ones are
            // just tallied.
            problem =
                "AnimationProperty entry " + std::to_string(i + 1) + ": " + entry.Error() + ", left out";
        }
    }
    // With three bad entries the text describes the first and adds that 2 more were left out.
    if (skipped > 1)
    {
        problem += " (" + std::to_string(skipped - 1) + " more entries left out)";
    }
    return clip;
}

// Returns the shared clip for a name, or null when it cannot be read. The name becomes a path, so
// "Open" reads Clips/Open.json. It needs a current World on a cache miss, to reach the packaged
// assets.
std::shared_ptr<const KSW_AnimationClip> KSW_AnimationClip::Load(std::string_view name)
{
    // std::less<> lets find compare the string_view directly, without building a string for each
    // lookup.
    auto& cache =
        PerRun<ClipCacheTag, std::map<std::string, std::shared_ptr<const KSW_AnimationClip>, std::less<>>>();
    if (const auto it = cache.find(name); it != cache.end())
    {
        return it->second;
    }
    const std::string file = "Clips/" + std::string(name) + ".json";
    std::shared_ptr<const KSW_AnimationClip> loaded;
    const auto* packaged = engine::World::Current().Service<engine::Packaged>();
    // A World without the Packaged service is treated like a missing asset.
    const std::optional<std::string> text = packaged != nullptr ? packaged->ReadAsset(file) : std::nullopt;
    if (!text)
    {
        engine::log::Error("{}: window clip not found", file);
    }
    else
    {
        std::string problem;
        std::optional<KSW_AnimationClip> clip = Parse(*text, problem);
        // Logged separately from the clip check, because a clip with some entries left out is
        // reported and still used.
        if (!problem.empty())
        {
            engine::log::Error("{}: {}", file, problem);
        }
        if (clip)
        {
            loaded = std::make_shared<const KSW_AnimationClip>(std::move(*clip));
        }
    }
    // A clip that cannot be read is remembered as missing, so its fault is logged once.
    cache.emplace(std::string(name), loaded);
    return loaded;
}

}  // namespace game::foundation
