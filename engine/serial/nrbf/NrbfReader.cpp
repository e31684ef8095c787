/*
 * Runs the two passes in order, first parsing the bytes into a table of records and then resolving
 * that table into values. A ReadError or a failed allocation in either pass becomes a failed
 * Result, so no partly filled Document is handed out.
 */
#include "engine/serial/nrbf/NrbfReader.h"

#include "engine/serial/nrbf/NrbfRawRecords.h"

#include <fmt/format.h>

#include <new>

namespace engine::nrbf
{

Result<Document> Read(std::string_view bytes, const ReadOptions& options)
{
    try
    {
        if (bytes.size() > options.Bounds.MaxBytes)
        {
            return Result<Document>::Failure(fmt::format("the stream is {} bytes, more than the {} allowed",
                                                         bytes.size(), options.Bounds.MaxBytes));
        }
        const detail::RawStream stream = detail::ParseRecords(bytes, options.Bounds);
        Document document;
        document.EndOffset = stream.EndOffset;
        // For example, 120 bytes with MessageEnd finishing at offset 100 give 20.
        document.TrailingBytes = bytes.size() - stream.EndOffset;
        document.Root = detail::ResolveRecords(stream, options);
        return Result<Document>::Success(std::move(document));
    }
    catch (const detail::ReadError& error)
    {
        return Result<Document>::Failure(fmt::format("byte {}: {}", error.Offset, error.Message));
    }
    catch (const std::bad_alloc&)
    {
        return Result<Document>::Failure("out of memory while reading");
    }
}

}  // namespace engine::nrbf
