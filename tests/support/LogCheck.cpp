/*
 * Turns unexpected error lines of the engine log into test failures. Filters put themselves on a
 * shared list while they live, and the sink offers each error line to them from the newest back
 * until one takes it; a line nobody takes fails the running test. ExpectErrors also remembers
 * which fragments it has met and reports the others when its scope ends.
 */
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace clearway::test
{
namespace
{

// The filters in scope, oldest first. Tests run on one thread; the log may be written from
// others, which only read this list.
std::vector<ErrorFilter*>& Filters()
{
    static std::vector<ErrorFilter*> filters;
    return filters;
}

bool Holds(std::string_view line, const std::string& fragment)
{
    return line.find(fragment) != std::string_view::npos;
}

}  // namespace

FailOnErrorSink::FailOnErrorSink()
{
    // The log is given a bare pointer, so the destructor has to clear it before this object goes.
    engine::log::SetSink(this);
}

FailOnErrorSink::~FailOnErrorSink()
{
    engine::log::SetSink(nullptr);
}

void FailOnErrorSink::Write(engine::log::Level level, double gameTime, std::string_view message)
{
    if (level == engine::log::Level::Debug)
    {
        return;
    }
    // Written before the filters are asked, so an expected error still shows on stderr.
    m_stderr.Write(level, gameTime, message);
    if (level != engine::log::Level::Error)
    {
        return;
    }
    auto& filters = Filters();
    for (auto it = filters.rbegin(); it != filters.rend(); ++it)
    {
        if ((*it)->Take(message))
        {
            // The first taker ends the search, so an outer ExpectErrors with the same fragment
            // does not see the line and still misses it.
            return;
        }
    }
    ADD_FAILURE() << "error logged that the test did not expect: " << message;
}

ErrorFilter::ErrorFilter()
{
    Filters().push_back(this);
}

ErrorFilter::~ErrorFilter()
{
    auto& filters = Filters();
    filters.erase(std::remove(filters.begin(), filters.end(), this), filters.end());
}

ExpectErrors::ExpectErrors(std::initializer_list<std::string_view> fragments, std::source_location where)
    : m_fragments(fragments.begin(), fragments.end())
    , m_seen(m_fragments.size(), false)
    , m_where(where)
{
}

ExpectErrors::~ExpectErrors()
{
    for (std::size_t i = 0; i < m_fragments.size(); ++i)
    {
        if (!m_seen[i])
        {
            ADD_FAILURE_AT(m_where.file_name(), static_cast<int>(m_where.line()))
                << "no error line held \"" << m_fragments[i] << "\"";
        }
    }
}

bool ExpectErrors::Take(std::string_view line)
{
    bool taken = false;
    for (std::size_t i = 0; i < m_fragments.size(); ++i)
    {
        if (Holds(line, m_fragments[i]))
        {
            m_seen[i] = true;
            // The loop goes on after a match, because one line may satisfy several fragments.
            taken = true;
        }
    }
    return taken;
}

AllowErrors::AllowErrors(std::initializer_list<std::string_view> fragments)
    : m_fragments(fragments.begin(), fragments.end())
{
}

bool AllowErrors::Take(std::string_view line)
{
    return std::any_of(m_fragments.begin(), m_fragments.end(),
                       [line](const std::string& fragment) { return Holds(line, fragment); });
}

}  // namespace clearway::test
