#include "app/ManualPage.h"

#include <sstream>
#include <vector>

namespace pw::app {
namespace {

struct OptionEntry {
    std::string term;
    std::string description;
};

// Backslashes and hyphens are roff's own; a line must not start with a control character.
std::string escaped(std::string_view text) {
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
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Options in bold, their values in italics: "--frames N" -> \fB\-\-frames\fR \fIN\fR.
std::string styledTerm(std::string_view term) {
    std::string out;
    std::istringstream words{std::string(term)};
    std::string word;
    while (words >> word) {
        if (!out.empty()) out += ' ';
        std::string comma;
        if (word.back() == ',') {
            word.pop_back();
            comma = ",";
        }
        out += (word.front() == '-' ? "\\fB" : "\\fI") + escaped(word) + "\\fR" + comma;
    }
    return out;
}

// The description column is where continuation lines start; an option line's term ends before it.
// Option lines start with '-' after at most two spaces.
std::vector<OptionEntry> optionsOf(const std::vector<std::string>& lines) {
    std::size_t column = std::string::npos;
    for (const std::string& line : lines) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && indent > 2 && indent < column) column = indent;
    }
    std::vector<OptionEntry> entries;
    for (const std::string& line : lines) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        if (indent <= 2 && line[indent] == '-') {
            // A term longer than the column pushes its description onto the next line.
            const bool room = column < line.size() && line[column - 1] == ' ';
            const std::size_t split = room ? column : line.find("  ", indent);
            entries.push_back({std::string(trimmed(std::string_view(line).substr(indent, split - indent))),
                               split < line.size() ? std::string(trimmed(std::string_view(line).substr(split))) : ""});
        } else if (!entries.empty()) {
            std::string& description = entries.back().description;
            description += (description.empty() ? "" : " ") + std::string(trimmed(line));
        }
    }
    return entries;
}

} // namespace

std::string manualPage(std::string_view usage, std::string_view version) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(usage)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string synopsis = lines.empty() ? "" : lines.front();
    if (const std::size_t name = synopsis.find("posewise"); name != std::string::npos) synopsis.erase(0, name + 8);

    std::ostringstream page;
    page << ".TH POSEWISE 6 \"\" \"posewise " << escaped(version) << "\" \"Games\"\n"
         << ".SH NAME\nposewise \\- a posing puzzle in 3D\n"
         << ".SH SYNOPSIS\n.B posewise\n" << escaped(trimmed(synopsis)) << "\n"
         << ".SH DESCRIPTION\n"
         << "A character stands on the stage with round handles on its hands, feet, head and hips.\n"
         << "Drag a handle and the limb bends to follow it; a bar shows how close the pose is to a\n"
         << "hidden target pose, and from 80\\ % the level may be finished.\n"
         << ".SH OPTIONS\n";
    for (const OptionEntry& entry : optionsOf({lines.begin() + (lines.empty() ? 0 : 1), lines.end()})) {
        page << ".TP\n" << styledTerm(entry.term) << "\n" << escaped(entry.description) << "\n";
    }
    page << ".SH EXIT STATUS\n"
         << "0 when the run succeeded; 1 when the game could not run (for example without its assets)\n"
         << "or the autoplay could not finish a level; 2 for a bad command line or replay script;\n"
         << "3 when an expect line of a replay failed; 4 when another Posewise is using the data folder.\n"
         << ".SH FILES\n"
         << ".TP\n.I /usr/share/posewise/\n"
         << "the game's scenes, levels and pictures: \\fI../share/posewise/\\fR from the program's own\n"
         << "folder, so an installed tree may be moved as a whole\n"
         << ".TP\n.I $XDG_DATA_HOME/posewise/\n"
         << "preferences and saves (default \\fI~/.local/share/posewise/\\fR), owner-only; \\fIposewise.log\\fR\n"
         << "there holds the latest lines of the game's log (at most 1 MiB, and one older file), \\fIposewise.lock\\fR\n"
         << "keeps a second game from using the folder at the same time\n";
    return page.str();
}

} // namespace pw::app
