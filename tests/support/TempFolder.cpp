/*
 * Ties a folder on disk to an object's lifetime: the constructor makes it, Write fills it and the
 * destructor deletes the whole tree.
 */
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace clearway::test
{

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "clearway-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        // Going on without a folder would write the test's files into the working folder.
        throw std::runtime_error("cannot make a temporary folder from " + pattern + ": "
                                 + std::strerror(errno));
    }
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, a failed delete is ignored instead of throwing out of the destructor,
    // which would end the program.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const
{
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace clearway::test
