#pragma once
// The manual page posewise(6), written from the table of command-line options that the parser and
// --help read too: the usage line becomes the synopsis and each option its own entry. The build
// writes the installed page with this (tools/make_manpage.cpp).

#include <span>
#include <string>
#include <string_view>

namespace pw::app {

struct CommandLineOption;

/// The page in man(7) markup.
std::string manualPage(std::span<const CommandLineOption> options, std::string_view version);

} // namespace pw::app
