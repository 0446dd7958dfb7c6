#pragma once
// The manual page posewise(6), written from the --help text so that the two say the same: the
// usage line becomes the synopsis and each option of the help its own entry. The build writes the
// installed page with this (tools/make_manpage.cpp).

#include <string>
#include <string_view>

namespace pw::app {

/// The page in man(7) markup for a help text shaped like usageText(): the usage line, a blank line,
/// then options indented by two spaces with their descriptions in one column.
std::string manualPage(std::string_view usage, std::string_view version);

} // namespace pw::app
