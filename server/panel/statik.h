// The back office's own style sheet and script, compiled in: the page loads nothing from elsewhere.
#pragma once

#include <optional>
#include <string_view>

namespace rvz::sunucu {

struct StatikDosya {
    std::string_view icerik;
    std::string_view tur; // its Content-Type
};

// "panel.css", "panel.js"; nothing for any other name.
std::optional<StatikDosya> StatikDosyaBul(std::string_view ad);

} // namespace rvz::sunucu
