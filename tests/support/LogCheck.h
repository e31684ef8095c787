#pragma once

#include "engine/core/Log.h"

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace clearway::test
{

// The sink every test runs under, installed while it lives: lines go to stderr as usual, and an
// error line fails the running test with the line shown, unless an ExpectErrors or AllowErrors
// in scope takes it, or an engine::log::Capture catches it first.
class FailOnErrorSink final : public engine::log::Sink
{
public:
    FailOnErrorSink();
    ~FailOnErrorSink() override;
    FailOnErrorSink(const FailOnErrorSink&) = delete;
    FailOnErrorSink& operator=(const FailOnErrorSink&) = delete;

    void Write(engine::log::Level level, double gameTime, std::string_view message) override;

private:
    engine::log::StderrSink m_stderr;
};

// Error lines that a scope takes from the test sink; scopes nest, the newest asks first.
class ErrorFilter
{
public:
    ErrorFilter();
    virtual ~ErrorFilter();
    ErrorFilter(const ErrorFilter&) = delete;
    ErrorFilter& operator=(const ErrorFilter&) = delete;

    // True when the line is one this scope expects or allows.
    virtual bool Take(std::string_view line) = 0;
};

// Expects error lines while it lives: each fragment must appear in at least one error line before
// the scope ends, or the test fails. Errors holding none of the fragments still fail the test.
class ExpectErrors final : public ErrorFilter
{
public:
    ExpectErrors(std::initializer_list<std::string_view> fragments,
                 std::source_location where = std::source_location::current());
    ~ExpectErrors() override;
    ExpectErrors(const ExpectErrors&) = delete;
    ExpectErrors& operator=(const ExpectErrors&) = delete;

    bool Take(std::string_view line) override;

private:
    std::vector<std::string> m_fragments;
    std::vector<bool> m_seen;
    std::source_location m_where;
};

// Allows error lines holding one of the fragments while it lives, whether or not they come: for a
// fixture whose hand-made world lacks data the game reports as missing. Say why at each use.
class AllowErrors final : public ErrorFilter
{
public:
    AllowErrors(std::initializer_list<std::string_view> fragments);

    bool Take(std::string_view line) override;

private:
    std::vector<std::string> m_fragments;
};

}  // namespace clearway::test
