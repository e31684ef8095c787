#pragma once

#include <filesystem>

namespace clearway::test
{

// The packaged data folder tests read: the project's data/ with the sample levels the tests rely
// on kept as test data, so a change to the shipped campaign leaves them as they are. Tests about
// the shipped campaign itself read the project's data/ instead.
[[nodiscard]] std::filesystem::path TestDataRoot();

}  // namespace clearway::test
