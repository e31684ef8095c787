#pragma once

#include <filesystem>
#include <string>

namespace clearway::test
{

// A fresh folder of a unique name under the system temporary folder, removed with everything in
// it at the end. Every test takes its own, so tests never share a file name.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes the text to a file at the relative path, making the folders above it.
    void Write(const std::filesystem::path& relative, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

}  // namespace clearway::test
