/*
 * Checks the roff manual page built from the option table and a version string, both against the
 * command line's help text and against roff's own rules. One helper cuts a section out of the
 * page, one turns its markup back into readable text, and one splits text into words so that
 * layout does not matter when page and help are compared. The first three tests use the real
 * option table; the last passes in a small table whose texts would upset roff if they were not
 * escaped.
 */
#include "app/ManualPage.h"

#include "app/CommandLine.h"
#include "app/CommandLineTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

// What a reader sees of some roff text: fonts dropped, escapes turned back into their characters.
std::string plain(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\f[BIR])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    // This one comes last because it makes real backslashes: done earlier, "\e-" would become "\-"
    // and then lose its backslash to the hyphen rule.
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

// Splits at any white space, so line breaks and column padding do not count as differences.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The lines between ".SH NAME" and the next section, without the .TP markers.
std::string section(const std::string& page, const std::string& name) {
    const std::size_t start = page.find(".SH " + name + "\n");
    // A missing section comes back empty, which is what the section test checks for.
    if (start == std::string::npos) return {};
    // The 5 is ".SH " and the line break: for "NAME" the body begins 9 characters after the start.
    const std::size_t body = start + name.size() + 5;
    const std::size_t end = page.find("\n.SH ", body);
    // The `+ 1` keeps the body's last line break; the page's last section runs to the end of the
    // text.
    return std::regex_replace(page.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body),
                              std::regex(R"(^\.TP\n)", std::regex::multiline), "");
}

TEST(ManualPage, SaysWordForWordWhatTheHelpSays) {
    const std::string help = usageText();
    const std::string page = manualPage(commandLineTable(), "1.2.3");
    EXPECT_EQ(page.rfind(".TH POSEWISE 6 \"\" \"posewise 1.2.3\" \"Games\"\n", 0), 0u) << page;

    const std::string usage = usageLine();
    // Adding 9 skips the eight letters of "posewise" and the space after them, since the page puts
    // the name on a line of its own.
    EXPECT_EQ(plain(section(page, "SYNOPSIS")), ".B posewise\n" + usage.substr(usage.find("posewise") + 9) + "\n");
    // The help's first line is left out here, and the rest must match word for word and in order.
    EXPECT_EQ(words(plain(section(page, "OPTIONS"))), words(help.substr(help.find('\n'))));

    // Each option is an entry of its own: its line begins with the option in bold.
    for (const char* option : {"\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n", "\\fB\\-\\-assets\\fR \\fIDIR\\fR\n",
                               "\\fB\\-\\-screenshot\\fR \\fIPATH\\fR\nwrite the last frame"}) {
        EXPECT_NE(page.find(".TP\n" + std::string(option)), std::string::npos) << option;
    }
}

TEST(ManualPage, HasTheSectionsAnInstalledGameNeeds) {
    const std::string page = plain(manualPage(commandLineTable(), "1.2.3"));
    for (const char* name : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES", "SEE ALSO"}) {
        EXPECT_FALSE(section(page, name).empty()) << name;
    }
    EXPECT_NE(section(page, "ENVIRONMENT").find("XDG_DATA_HOME"), std::string::npos);
    // The installed documents, not the source tree's.
    EXPECT_NE(section(page, "SEE ALSO").find("/usr/share/doc/posewise/REPLAY.md"), std::string::npos);
    // The installed path has "doc/posewise/", not "docs/", so this search cannot hit it by
    // accident.
    EXPECT_EQ(page.find("docs/REPLAY.md"), std::string::npos);
    EXPECT_EQ(page.find("hidden"), std::string::npos) << "the target pose is drawn in blue";
}

// Each option's description ends its entry: one entry's sentence never runs on into the next's.
TEST(ManualPage, EveryOptionHasItsOwnParagraph) {
    const std::string page = manualPage(commandLineTable(), "1.2.3");
    for (const CommandLineOption& option : commandLineTable()) {
        // An entry leads with the alias when there is one, so "-h" is looked up as ".TP", a line
        // break and "\fB\-h".
        const std::string start = ".TP\n\\fB" + std::regex_replace(std::string(option.alias.empty() ? option.name : option.alias),
                                                                    std::regex("-"), "\\-");
        const std::size_t at = page.find(start);
        ASSERT_NE(at, std::string::npos) << option.name;
        // Adding 4 steps over ".TP" and its line break, so the next break found ends the option's
        // line and the help text starts right after it.
        const std::size_t text = page.find('\n', at + 4) + 1;
        EXPECT_EQ(plain(page.substr(text, page.find('\n', text) - text)), std::string(option.help)) << option.name;
    }
}

TEST(ManualPage, EscapesWhatRoffWouldTakeAsMarkup) {
    // The first text opens with a dot and holds a backslash, the second opens with an apostrophe;
    // roff would read each as markup. Only the second row has an alias, so both forms of the
    // option line are covered.
    const CommandLineOption table[] = {
        {"--x", "", "N", ".starts like a request and has a \\back slash", "", nullptr},
        {"--long-option-name", "-l", "", "'quoted at the start", "", nullptr},
    };
    const std::string page = manualPage(table, "0.1");
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-x\\fR \\fIN\\fR\n\\&.starts like a request and has a \\eback slash\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-l\\fR, \\fB\\-\\-long\\-option\\-name\\fR\n\\&'quoted at the start\n"),
              std::string::npos)
        << page;
    // The synopsis gives the long name without its alias, with the value inside the same brackets.
    EXPECT_NE(page.find(".SH SYNOPSIS\n.B posewise\n[\\-\\-x N] [\\-\\-long\\-option\\-name]\n"), std::string::npos) << page;
    // No text line of the page may begin with a control character of its own.
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
        // The whole line must match, so a text line that slipped through with a leading dot or
        // apostrophe fails unless it looks like one of these six requests.
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\.(TH|SH|TP|B|I|BR)( .*)?)"))) << line;
    }
}

} // namespace
} // namespace pw::app
