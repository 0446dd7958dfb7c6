/*
 * Checks the parser that turns replay text into a list of commands and the loader that reads such
 * text from disk. The parser tests pass strings with a made-up file name, which serves only for
 * messages; the loader tests pass real or absent paths. Both give a result holding either the
 * commands or one error text, so each test settles which it has before it looks inside.
 */
#include "app/replay/ReplayScript.h"

#include "tests/support/TempFolder.h"

#include "tests/support/BrowserBuild.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace pw::app {
namespace {

TEST(ReplayScript, ReadsEveryCommandWithItsArguments) {
    const auto parsed = ReplayScript::parse("# a comment line\n"
                                            "\n"
                                            "wait 12\n"
                                            "wait 1.5s\r\n"
                                            "tap BtnTapToPlay   # trailing comment\n"
                                            "press \"Drag Control LeftHand\"\n"
                                            "drag Canvas/UIGameStart/TapToFinish 12\n"
                                            "drag Head\n"
                                            "drag-by -40 25.5 8\n"
                                            "release\n"
                                            "key W\n"
                                            "expect Saved transform: \n"
                                            "expect \"a # inside quotes\"\n"
                                            "screenshot shots/title.png\n",
                                            "t.replay");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& c = parsed.value();
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, ReplayKind::WaitFrames);
    EXPECT_EQ(c[0].frames, 12);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, ReplayKind::WaitSeconds);
    EXPECT_FLOAT_EQ(c[1].seconds, 1.5f);
    EXPECT_EQ(c[2].kind, ReplayKind::Tap);
    EXPECT_EQ(c[2].text, "BtnTapToPlay");
    EXPECT_EQ(c[3].text, "Drag Control LeftHand");
    EXPECT_EQ(c[4].kind, ReplayKind::Drag);
    EXPECT_EQ(c[4].text, "Canvas/UIGameStart/TapToFinish");
    EXPECT_EQ(c[4].frames, 12);
    // "drag Head" gives no frame count, so the default stands in.
    EXPECT_EQ(c[5].frames, ReplayScript::DEFAULT_DRAG_FRAMES);
    EXPECT_EQ(c[6].kind, ReplayKind::DragBy);
    EXPECT_FLOAT_EQ(c[6].delta.x, -40.0f);
    EXPECT_FLOAT_EQ(c[6].delta.y, 25.5f);
    EXPECT_EQ(c[6].frames, 8);
    EXPECT_EQ(c[7].kind, ReplayKind::Release);
    EXPECT_EQ(c[8].kind, ReplayKind::Key);
    EXPECT_EQ(c[8].key, pw::Key::W);
    // Unquoted text for expect runs to the end of the line, inner spaces included, and loses its
    // trailing space. Quotes keep a "#" that would otherwise begin a comment.
    EXPECT_EQ(c[9].text, "Saved transform:");
    EXPECT_EQ(c[10].text, "a # inside quotes");
    EXPECT_EQ(c[11].kind, ReplayKind::Screenshot);
    EXPECT_EQ(c[11].text, "shots/title.png");
}

TEST(ReplayScript, BadLinesFailWithTheirLineNumber) {
    // Each entry breaks one command: an argument missing, left over, malformed or out of range. A
    // drag of 0 frames is refused, and so is "key a", although "key W" is accepted above.
    const std::vector<std::string> bad = {
        "wait", "wait -1", "wait 2x", "wait -1s", "wait s", "wait 1 2", "tap", "tap a b", "tap \"\"",
        "press \"open quote", "drag", "drag Hand 0", "drag Hand 3.5", "drag-by 1", "drag-by x 2", "drag-by 1 2 0",
        "release now", "key", "key Hyper", "key a", "wait 1e30s", "wait 2e7s", "expect", "screenshot", "jump 3",
    };
    for (const std::string& line : bad) {
        // The bad line stands third, after a comment and between good commands, so one fault must
        // fail the whole script and the comment must be counted.
        const auto parsed = ReplayScript::parse("wait 1\n# comment\n" + line + "\nwait 1\n", "bad.replay");
        ASSERT_FALSE(parsed.ok()) << line;
        // rfind from position 0 matches only at the start, which makes this a prefix test.
        EXPECT_EQ(parsed.error().rfind("replay: [bad.replay line 3] ", 0), 0u) << parsed.error();
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos);
    }
}

TEST(ReplayScript, MissingFileIsAnError) {
    const auto parsed = ReplayScript::load("/nonexistent/posewise.replay");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("/nonexistent/posewise.replay"), std::string::npos);
}

// Only a regular file of a sensible size is a script: a folder is not an empty script, and neither
// /dev/zero nor a FIFO without a writer is read for ever.
TEST(ReplayScript, SpecialFilesAreRefusedAtOnce) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("no special files");
    const pw::test::TempFolder temp("posewise-replay");
    const std::string fifo = (temp / "script.fifo").string();
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {temp.path().string(), std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        const auto parsed = ReplayScript::load(path);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().rfind("replay: [" + path + "] cannot be read: ", 0), 0u) << parsed.error();
    }
    const std::string large = (temp / "large.replay").string();
    // Five MiB of blank lines would parse as an empty script, so size is the only ground for
    // refusal. The temporary stream closes at the end of the statement, before the load.
    std::ofstream(large) << std::string(5u * 1024 * 1024, '\n');
    EXPECT_EQ(ReplayScript::load(large).error(), "replay: [" + large + "] cannot be read: file too large");
}

} // namespace
} // namespace pw::app
