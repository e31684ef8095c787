#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace foundation_test
{

using clearway::test::STEP;

// Reads the size from a PNG header and nothing else; counts what it decoded, by name.
class SizeOnlyRenderer final : public engine::Renderer
{
public:
    std::map<std::string, int> Loads;

    std::shared_ptr<engine::Texture> LoadTexture(const std::filesystem::path& file, std::string name) override
    {
        const auto bytes = engine::ReadWholeFile(file);
        return bytes ? TextureFromBytes(*bytes, std::move(name)) : nullptr;
    }

    std::shared_ptr<engine::Texture> TextureFromBytes(const std::string& bytes, std::string name) override
    {
        static const std::string SIGNATURE = "\x89PNG\r\n\x1a\n";
        constexpr std::size_t HEADER_END = 24;
        if (bytes.size() < HEADER_END || bytes.compare(0, SIGNATURE.size(), SIGNATURE) != 0)
        {
            return nullptr;
        }
        ++Loads[name];
        auto texture = std::make_shared<engine::Texture>();
        texture->Name = std::move(name);
        texture->Width = BigEndian(bytes, 16);
        texture->Height = BigEndian(bytes, 20);
        return texture;
    }

private:
    static int BigEndian(const std::string& bytes, std::size_t at)
    {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    }
};

// Hands out clips without decoding them; counts loads by name.
class RecordingAudioDevice final : public engine::AudioDevice
{
public:
    std::map<std::string, int> Loads;

    std::shared_ptr<engine::AudioClip> LoadClip(const std::filesystem::path& file, std::string name) override
    {
        ++Loads[name];
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Name = std::move(name);
        clip->File = file;
        return clip;
    }
};

// The component a test set up on the object; a missing one fails the test loudly.
template <typename T>
T& Need(const engine::GameObject& object)
{
    T* component = object.GetComponent<T>();
    if (component == nullptr)
    {
        throw std::logic_error("the test object \"" + object.Name() + "\" lacks a component it needs");
    }
    return *component;
}

// The start of a PNG file as far as a size reader needs it: signature and IHDR.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {width, height})
    {
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes += static_cast<char>((value >> shift) & 0xFFU);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// A world with packaged data and assets in a scratch folder, the game's component types and
// the test doubles of the renderer and the audio device.
class FoundationTest : public clearway::test::WorldTest
{
protected:
    FoundationTest()
        : WorldTest(clearway::test::Packages::Scratch)
    {
        world.Provide<engine::Renderer>(&renderer);
        world.Provide<engine::AudioDevice>(&audio);
    }

    SizeOnlyRenderer renderer;
    RecordingAudioDevice audio;
};

}  // namespace foundation_test
