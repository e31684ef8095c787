#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Decodes UTF-8; every malformed or overlong sequence becomes one U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// Encodes one code point (used by tests and the text entry path).
[[nodiscard]] std::string EncodeUtf8(char32_t codepoint);

}  // namespace engine
