#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace clearway::test
{

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "clearway-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            m_path = pattern;
        }
    }

    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace clearway::test
