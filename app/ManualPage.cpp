/*
 * Writes the page top to bottom into one string stream, mixing fixed prose with text taken from
 * the arguments. Text from the arguments is escaped first and gets its font markup afterwards,
 * while the fixed prose already carries its own roff markup and goes in untouched. The option list
 * and the closing sections share one entry layout, so they come out indented alike.
 */
#include "app/ManualPage.h"

#include "app/CommandLine.h"
#include "app/CommandLineTable.h"

#include <sstream>

namespace pw::app {
namespace {

// Backslashes and hyphens are roff's own; a line must not start with a control character.
std::string escaped(std::string_view text) {
    // One pass over the input, so a backslash added here is never escaped a second time: "a-b\"
    // becomes "a\-b\e".
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // \& prints nothing but takes the first column, so text such as ".5" is set as words instead
    // of being read as a request.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string bold(std::string_view text) { return std::string("\\fB").append(escaped(text)).append("\\fR"); }

// Options in bold, their values in italics: "--frames N" -> \fB\-\-frames\fR \fIN\fR.
std::string styledTerm(const CommandLineOption& option) {
    // With an alias "-h" and the name "--help" this gives \fB\-h\fR, \fB\-\-help\fR. Each piece is
    // escaped on its own because the result holds live font markup.
    std::string out = option.alias.empty() ? std::string() : bold(option.alias).append(", ");
    out.append(bold(option.name));
    if (!option.value.empty()) out.append(" \\fI").append(escaped(option.value)).append("\\fR");
    return out;
}

// The terms of the page's last sections with what they say, each a .TP entry.
void entry(std::ostringstream& page, std::string_view term, std::string_view text) {
    // .TP takes the one line after it as the tag and what follows as the indented body, so the
    // term must not contain a newline. Both arguments are written as they come: callers escape
    // plain text themselves.
    page << ".TP\n" << term << "\n" << text << "\n";
}

} // namespace

std::string manualPage(std::span<const CommandLineOption> options, std::string_view version) {
    const std::string usage = usageLine(options);
    const std::size_t name = usage.find("posewise");
    // Skips the eight letters of "posewise" and the space behind them, since .B posewise below
    // prints the name in bold itself. At least one character must follow the name, or substr
    // throws.
    const std::string synopsis = name == std::string::npos ? usage : usage.substr(name + 9);

    std::ostringstream page;
    // The empty second-to-last pair before the version is the date field, left blank so that the
    // page does not change with the day it is built.
    page << ".TH POSEWISE 6 \"\" \"posewise " << escaped(version) << "\" \"Games\"\n"
         << ".SH NAME\nposewise \\- a posing puzzle in 3D\n"
         << ".SH SYNOPSIS\n.B posewise\n" << escaped(synopsis) << "\n"
         << ".SH DESCRIPTION\n"
         << "A character stands on the stage with round handles on its hands, feet, head and hips.\n"
         << "Drag a handle and the limb bends to follow it; a bar shows how close the pose is to the\n"
         << "target pose shown in blue, and from 80\\ % the level may be finished.\n"
         << "Without a display the game runs headless.\n"
         << ".SH OPTIONS\n";
    // Only the help text is escaped here; escaping the styled term again would print its \fB and
    // \fI as letters.
    for (const CommandLineOption& option : options) entry(page, styledTerm(option), escaped(option.help));
    page << ".SH EXIT STATUS\n"
         << "0 when the run succeeded; 1 when the game could not run (for example without its assets)\n"
         << "or the autoplay could not finish a level; 2 for a bad command line or replay script;\n"
         << "3 when an expect line of a replay failed; 4 when another Posewise is using the data folder.\n"
         << ".SH ENVIRONMENT\n";
    entry(page, ".B XDG_DATA_HOME",
          "where the folder of preferences, saves and the log goes (\\fI$XDG_DATA_HOME/posewise/\\fR);\n"
          "unset, empty or not an absolute path, \\fI~/.local/share\\fR");
    // .BR alternates bold and roman, so both names are bold and the quoted comma between them is
    // plain.
    entry(page, ".BR DISPLAY \", \" WAYLAND_DISPLAY",
          "the display the window opens on; with neither set, the game runs headless");
    page << ".SH FILES\n";
    entry(page, ".I /usr/share/posewise/",
          "the game's scenes, levels and pictures: \\fI../share/posewise/\\fR from the program's own\n"
          "folder, so an installed tree may be moved as a whole");
    entry(page, ".I $XDG_DATA_HOME/posewise/",
          "preferences and saves, owner-only; \\fIposewise.log\\fR there holds the latest lines of the\n"
          "game's log (at most 1 MiB, and one older file), \\fIposewise.lock\\fR keeps a second game from\n"
          "using the folder at the same time");
    page << ".SH SEE ALSO\n"
         << ".I /usr/share/doc/posewise/REPLAY.md\n"
         << "for the commands of a replay script, and\n"
         << ".I /usr/share/doc/posewise/changelog.gz\n"
         << "for what each release changed.\n";
    return page.str();
}

} // namespace pw::app
