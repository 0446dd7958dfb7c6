/*
 * Turns the argument list into a CommandLineOptions value or one error line, and builds the usage
 * and help text from the same option table. parseCommandLine looks each argument up with
 * findOption, settles where its value comes from, and lets the option's apply function check and
 * store it. Rules between options are tested after the loop, so they hold whatever order the
 * arguments came in. The first fault ends the parse, and the options gathered so far are dropped
 * with it.
 */
#include "app/CommandLine.h"

#include "app/CommandLineTable.h"

#include <string_view>

namespace pw::app {
namespace {

CommandLineError fail(std::string_view what) {
    return CommandLineError{std::string("posewise: ").append(what).append("; ").append(usageLine())};
}

// The description column of the help and the width its lines wrap at.
constexpr std::size_t HELP_COLUMN = 20;
constexpr std::size_t HELP_WIDTH = 79;

std::string term(const CommandLineOption& option) {
    std::string text = option.alias.empty() ? std::string() : std::string(option.alias).append(", ");
    text.append(option.name);
    if (!option.value.empty()) text.append(" ").append(option.value);
    return text;
}

// Words of `text` filled into lines from HELP_COLUMN; the first line goes after `line`.
void wrapInto(std::string& help, std::string line, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(start, space == std::string_view::npos ? space : space - start);
        start = space == std::string_view::npos ? text.size() : space + 1;
        // Two spaces in a row give an empty word, which is dropped so that the gap does not widen.
        if (word.empty()) continue;
        // A line of 70 characters still takes an 8-letter word, as 70 + 1 + 8 is 79; a 9-letter
        // word starts a new line. The first test keeps a line that has not reached the column from
        // being broken off, so an overlong word is written whole on its own line.
        if (line.size() >= HELP_COLUMN && line.size() + 1 + word.size() > HELP_WIDTH) {
            help.append(line).append("\n");
            line.clear();
        }
        // Pads a term or a fresh line up to the column: "  -h, --help" grows from 12 characters to
        // 20.
        if (line.size() < HELP_COLUMN) {
            line.resize(HELP_COLUMN, ' ');
        } else {
            line.append(" ");
        }
        line.append(word);
    }
    help.append(line).append("\n");
}

} // namespace

CommandLineResult parseCommandLine(std::span<const char* const> args) {
    CommandLineOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Both "--frames 10" and "--frames=10" are accepted.
        const std::size_t equals = arg.find('=');
        const CommandLineOption* option = findOption(arg.substr(0, equals));
        // A switch refuses even an empty value, so "--headless=" is reported as unknown.
        if (!option || (option->value.empty() && equals != std::string_view::npos)) {
            return fail(std::string("unknown option '").append(arg).append("'"));
        }
        std::string_view value;
        // A value after the equals sign may be empty, as in "--daily="; apply decides whether that
        // is accepted.
        if (option->value.empty() || equals != std::string_view::npos) {
            value = equals == std::string_view::npos ? std::string_view() : arg.substr(equals + 1);
        } else if (option->valueOptional && (i + 1 >= args.size() || std::string_view(args[i + 1]).rfind('-', 0) == 0)) {
            value = std::string_view();
        } else if (i + 1 < args.size()) {
            // Steps past the value so that the loop does not read it as an option. A leading dash
            // is not looked at here: "--frames -5" hands "-5" to apply, which refuses it.
            value = args[++i];
        } else {
            return fail(std::string(option->name).append(" needs a value"));
        }
        if (auto error = option->apply(options, value)) return fail(*error);
    }
    if (options.headless && options.screenshot) {
        return fail("--screenshot needs the window, not --headless");
    }
    if (options.audioOut && !options.headless) {
        return fail("--audio-out records a --headless run");
    }
    if (options.replay && options.autoplay) {
        return fail("--replay and --autoplay cannot be used together");
    }
    if (options.levels && !options.autoplay) {
        return fail("--levels only counts with --autoplay");
    }
    if (options.aimError && !options.autoplay) {
        return fail("--aim-error only counts with --autoplay");
    }
    // Naming the scene "game" is allowed, since that is the one the autoplay plays.
    if (options.autoplay && options.scene && *options.scene != "game") {
        return fail("--autoplay plays the game, not the scene '" + *options.scene + "'");
    }
    if (options.shots && (!options.autoplay || options.headless)) {
        return fail("--shots needs --autoplay in the window");
    }
    if (options.playCode && options.daily) {
        return fail("--play-code and --daily each play one pose: give one of them");
    }
    if ((options.playCode || options.daily) && (options.replay || options.levels || options.scene)) {
        return fail(std::string(options.daily ? "--daily" : "--play-code") +
                    " plays one pose: not with --replay, --levels or --scene");
    }
    if (options.edit && (options.autoplay || options.playCode || options.daily || (options.scene && *options.scene != "game"))) {
        return fail("--edit opens the studio of the game: not with --autoplay, --play-code, --daily or another --scene");
    }
    return options;
}

std::string usageLine() { return usageLine(commandLineTable()); }

std::string usageText() { return usageText(commandLineTable()); }

std::string usageLine(std::span<const CommandLineOption> table) {
    std::string line = "usage: posewise";
    for (const CommandLineOption& option : table) {
        // An option with a host is printed inside the host's brackets, as in "[--autoplay
        // [--levels N]]". Its `within` must equal the host's name exactly, and the host must
        // itself have none, or it does not appear in the line.
        if (!option.within.empty()) continue;
        line.append(" [").append(option.name);
        if (!option.value.empty()) line.append(" ").append(option.value);
        for (const CommandLineOption& part : table) {
            if (part.within != option.name) continue;
            line.append(" [").append(part.name);
            if (!part.value.empty()) line.append(" ").append(part.value);
            line.append("]");
        }
        line.append("]");
    }
    return line;
}

std::string usageText(std::span<const CommandLineOption> table) {
    std::string help = usageLine(table).append("\n\n");
    for (const CommandLineOption& option : table) {
        std::string line = std::string("  ").append(term(option));
        // A term that fills the column puts its description on the next line.
        if (line.size() >= HELP_COLUMN) {
            help.append(line).append("\n");
            line.clear();
        }
        wrapInto(help, line, option.help);
    }
    return help;
}

} // namespace pw::app
