#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfValue.h"

#include <string>

namespace engine::nrbf
{

// Writes `root` (a class, an array or text) as one stream, header to MessageEnd, laid out as the
// runtime's own serializer does: object ids from one counter in the order objects are met
// (negative for value types written inside their holder), referenced objects after their holder
// in the order first referenced, a class layout written once and reused (ClassWithId), runs of
// nulls folded. An object held more than once is written once and referred to.
// Fails, writing nothing, for content the format or the reader's bounds cannot hold: a value that
// does not fit its declared type, text that is not UTF-8, a reference cycle, nesting deeper or
// more slots than `bounds` allow.
[[nodiscard]] Result<std::string> Write(const Value& root, const Limits& bounds = {});

}  // namespace engine::nrbf
