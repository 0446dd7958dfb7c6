#include "app/ManualPage.h"

#include "app/CommandLine.h"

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
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The lines between ".SH NAME" and the next section, without the .TP markers.
std::string section(const std::string& page, const std::string& name) {
    const std::size_t start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return {};
    const std::size_t body = start + name.size() + 5;
    const std::size_t end = page.find("\n.SH ", body);
    return std::regex_replace(page.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body),
                              std::regex(R"(^\.TP\n)", std::regex::multiline), "");
}

TEST(ManualPage, SaysWordForWordWhatTheHelpSays) {
    const std::string help = usageText();
    const std::string page = manualPage(help, "1.2.3");
    EXPECT_EQ(page.rfind(".TH POSEWISE 6 \"\" \"posewise 1.2.3\" \"Games\"\n", 0), 0u) << page;

    const std::string usage = usageLine();
    EXPECT_EQ(plain(section(page, "SYNOPSIS")), ".B posewise\n" + usage.substr(usage.find("posewise") + 9) + "\n");
    EXPECT_EQ(words(plain(section(page, "OPTIONS"))), words(help.substr(help.find('\n'))));

    // Each option of the help is an entry of its own: its line begins with the option in bold.
    for (const char* option : {"\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n", "\\fB\\-\\-assets\\fR \\fIDIR\\fR\n",
                               "\\fB\\-\\-screenshot\\fR \\fIPATH\\fR\nwrite the last frame"}) {
        EXPECT_NE(page.find(".TP\n" + std::string(option)), std::string::npos) << option;
    }
}

TEST(ManualPage, EscapesWhatRoffWouldTakeAsMarkup) {
    const std::string page = manualPage("usage: posewise [--x N]\n"
                                        "\n"
                                        "  --x N     .starts like a request\n"
                                        "            and has a \\back slash\n"
                                        "  --long-option-name-without-room\n"
                                        "            described below it\n",
                                        "0.1");
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-x\\fR \\fIN\\fR\n\\&.starts like a request and has a \\eback slash\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-long\\-option\\-name\\-without\\-room\\fR\ndescribed below it\n"),
              std::string::npos)
        << page;
    // No text line of the page may begin with a control character of its own.
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\.(TH|SH|TP|B|I)( .*)?)"))) << line;
    }
}

} // namespace
} // namespace pw::app
