/*
 * Turns the table of parsed records into values by depth-first recursion. Resolve looks up an id
 * and hands a class or array body to ResolveClass or ResolveArray; these pass their slots to
 * ResolveSlot, which calls Resolve again when a slot is a reference. The calls share one running
 * byte total, one table of finished objects and one set of ids in progress, so a Resolver serves a
 * single stream. The first problem found is thrown as a ReadError and ends the whole pass.
 */
#include "engine/serial/nrbf/NrbfRawRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace engine::nrbf::detail
{

namespace
{

// Holds the stream and options by reference, so both must outlive it. A throw leaves ids behind in
// m_inProgress, so an instance can't be used again after a failure.
class Resolver
{
public:
    Resolver(const RawStream& stream, const ReadOptions& options)
        : m_stream(stream)
        , m_options(options)
    {
    }

    Value ResolveAll(std::int32_t rootId)
    {
        const auto root = m_stream.Objects.find(rootId);
        if (root == m_stream.Objects.end())
        {
            Fail(fmt::format("the root object {} is never defined", rootId));
        }
        if (const auto* c = std::get_if<RawClass>(&root->second.Body); c != nullptr && c->Inline)
        {
            FailAt(root->second, "the root object is written inside another record");
        }
        // The root goes first so that depth is counted from it. Classes and arrays it reaches are
        // then in m_resolved, and the loop below pays only a lookup for them.
        Value rootValue = Resolve(rootId, 0);
        std::vector<std::int32_t> ids;
        ids.reserve(m_stream.Objects.size());
        for (const auto& [id, object] : m_stream.Objects)
        {
            // A string holds no references to check, and resolving it here would charge its text
            // to the byte total for a value nobody keeps.
            if (!std::holds_alternative<RawString>(object.Body))
            {
                ids.push_back(id);
            }
        }
        // The hash map's order is unspecified; sorting makes the lowest faulty starting id the one
        // reported.
        std::sort(ids.begin(), ids.end());
        // Objects the root does not reach are still checked: a dangling reference is damage too.
        for (const std::int32_t id : ids)
        {
            (void)Resolve(id, 0);
        }
        return rootValue;
    }

private:
    [[noreturn]] void FailAt(const RawObject& object, std::string message) const
    {
        throw ReadError{object.Offset, std::move(message)};
    }

    const std::string& LibraryName(std::int32_t id, const RawObject& where) const
    {
        const auto found = m_stream.Libraries.find(id);
        if (found == m_stream.Libraries.end())
        {
            FailAt(where, fmt::format("library {} is never defined", id));
        }
        return found->second;
    }

    TypeInfo ToTypeInfo(const RawType& raw, const RawObject& where)
    {
        TypeInfo info;
        info.Kind = raw.Kind;
        info.Primitive = raw.Primitive;
        ChargeText(raw.ClassName.size(), where);
        info.ClassName = raw.ClassName;
        if (raw.Kind == BinaryType::Class)
        {
            const std::string& library = LibraryName(raw.LibraryId, where);
            ChargeText(library.size(), where);
            info.Library = library;
        }
        return info;
    }

    // Text and names are copied into every value that holds them; a stream that shares them
    // widely could otherwise ask for far more memory than its size.
    void ChargeText(std::size_t bytes, const RawObject& where)
    {
        // The total never exceeds the limit, so this subtraction can't wrap, whereas adding first
        // could overflow. With a limit of 100 and 90 used, 10 more bytes pass and 11 fail. Callers
        // charge before they copy, so an oversized text is refused before its memory is taken.
        if (bytes > m_options.Bounds.MaxValueBytes - m_valueBytes)
        {
            FailAt(where, fmt::format("more than {} bytes of text and names in all",
                                      m_options.Bounds.MaxValueBytes));
        }
        m_valueBytes += bytes;
    }

    Value Resolve(std::int32_t id, int depth)
    {
        if (const auto done = m_resolved.find(id); done != m_resolved.end())
        {
            return done->second;
        }
        const auto found = m_stream.Objects.find(id);
        if (found == m_stream.Objects.end())
        {
            Fail(fmt::format("a reference to object {}, which is never defined", id));
        }
        const RawObject& object = found->second;
        // The root has depth 0, so with a limit of 64 an object at depth 64 passes and one at 65
        // fails. Strings reached by reference count as a level too.
        if (depth > m_options.Bounds.MaxDepth)
        {
            FailAt(object, fmt::format("objects nested more than {} deep", m_options.Bounds.MaxDepth));
        }
        // An id stays in this set while its own slots are being resolved, so meeting it again
        // means it contains itself: 1 holds 2, 2 holds 1, and the second visit to 1 fails here
        // instead of recursing on.
        if (!m_inProgress.insert(id).second)
        {
            FailAt(object, fmt::format("a reference cycle through object {}", id));
        }
        Value value;
        if (const auto* text = std::get_if<RawString>(&object.Body))
        {
            ChargeText(text->Text.size(), object);
            value = text->Text;
        }
        else if (const auto* raw = std::get_if<RawClass>(&object.Body))
        {
            value = ResolveClass(*raw, object, depth);
        }
        else
        {
            value = ResolveArray(std::get<RawArray>(object.Body), object, depth);
        }
        m_inProgress.erase(id);
        // Classes and arrays are held by pointer, so later references share the one result.
        // Strings are copied into each holder, so they are left out of the table and every use is
        // charged again.
        if (!std::holds_alternative<std::string>(value))
        {
            m_resolved.emplace(id, value);
        }
        return value;
    }

    ClassPtr ResolveClass(const RawClass& raw, const RawObject& object, int depth)
    {
        auto result = std::make_shared<Class>();
        ChargeText(raw.Meta->Name.size(), object);
        result->Name = raw.Meta->Name;
        if (!raw.Meta->System)
        {
            const std::string& library = LibraryName(raw.Meta->LibraryId, object);
            ChargeText(library.size(), object);
            result->Library = library;
        }
        // The filter runs before any member is resolved, so a refused class stops the pass without
        // its contents being built.
        if (m_options.AcceptClass && !m_options.AcceptClass(result->Name, result->Library))
        {
            FailAt(object, fmt::format("class \"{}\" is not one this reader accepts", result->Name));
        }
        result->IsValueType = raw.Inline;
        result->Members.reserve(raw.Slots.size());
        for (std::size_t i = 0; i < raw.Slots.size(); ++i)
        {
            Member member;
            // Names, types and slots are parallel lists: entry i of each describes the same
            // member, so the first two must be at least as long as Slots.
            ChargeText(raw.Meta->MemberNames[i].size(), object);
            member.Name = raw.Meta->MemberNames[i];
            member.Type = ToTypeInfo(raw.Meta->Types[i], object);
            member.Data = ResolveSlot(raw.Slots[i], member.Type, object, depth);
            result->Members.push_back(std::move(member));
        }
        return result;
    }

    ArrayPtr ResolveArray(const RawArray& raw, const RawObject& object, int depth)
    {
        auto result = std::make_shared<Array>();
        result->Shape = raw.Shape;
        result->Lengths = raw.Lengths;
        result->LowerBounds = raw.LowerBounds;
        result->Element = ToTypeInfo(raw.Element, object);
        result->Items.reserve(raw.Items.size());
        for (const Slot& slot : raw.Items)
        {
            result->Items.push_back(ResolveSlot(slot, result->Element, object, depth));
        }
        return result;
    }

    Value ResolveSlot(const Slot& slot, const TypeInfo& declared, const RawObject& holder, int depth)
    {
        // Values stored directly in the slot, null included, are returned without a type check
        // here; only referenced objects are compared with the declared type, since their kind is
        // known only once they are resolved.
        if (const auto* direct = std::get_if<Value>(&slot))
        {
            return *direct;
        }
        Value value = Resolve(std::get<Ref>(slot).Id, depth + 1);
        if (!FitsDeclaredType(value, declared))
        {
            FailAt(holder, fmt::format("object {} is not a {} value", std::get<Ref>(slot).Id,
                                       KindName(declared.Kind)));
        }
        return value;
    }

    [[noreturn]] void Fail(std::string message) const
    {
        // For an id with no record there is no object offset to report, so the end of the stream
        // is given instead.
        throw ReadError{m_stream.EndOffset, std::move(message)};
    }

    const RawStream& m_stream;
    const ReadOptions& m_options;
    std::size_t m_valueBytes = 0;
    std::unordered_map<std::int32_t, Value> m_resolved;
    std::unordered_set<std::int32_t> m_inProgress;
};

}  // namespace

Value ResolveRecords(const RawStream& stream, const ReadOptions& options)
{
    return Resolver(stream, options).ResolveAll(stream.RootId);
}

}  // namespace engine::nrbf::detail
