// UTF-8 as the wire and the logs need it: checked, mended, and made safe to echo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rvz {

bool Utf8Gecerli(std::string_view s);
// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string Utf8Onar(std::string_view s);
// A caller's text made safe to echo in a message or a log line: valid UTF-8, control
// characters as '?', cut on a letter boundary after at most `enCok` bytes ("…" marks the cut).
std::string Gorunur(std::string_view s, std::size_t enCok = 80);

} // namespace rvz
