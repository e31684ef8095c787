/*
 * Checks that a result holds either a value or a reason for failure, and that a failure given an
 * empty reason still reports a default text.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

TEST(Result, CarriesAValueOrAReason)
{
    // A unique_ptr cannot be copied, so this compiles just while Success moves the value in.
    auto value = engine::Result<std::unique_ptr<int>>::Success(std::make_unique<int>(7));
    ASSERT_TRUE(value.Ok());
    EXPECT_EQ(*value.Get(), 7);
    EXPECT_TRUE(value.Error().empty());

    const auto failure = engine::Result<int>::Failure("the file is missing");
    EXPECT_FALSE(failure.Ok());
    EXPECT_EQ(failure.Error(), "the file is missing");
}

TEST(Result, AFailureAlwaysHasAReasonToLog)
{
    EXPECT_EQ(engine::Result<int>::Failure("").Error(), "unknown error");
    const auto failed = engine::Result<void>::Failure("");
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error(), "unknown error");
    EXPECT_TRUE(engine::Result<void>::Success().Ok());
}

}  // namespace
