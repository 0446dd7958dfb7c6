#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// A clipboard that answers when told to, as a browser's does.
struct LateClipboard final : Clipboard {
    void copy(const std::string&, Reply done) override { waiting.push_back(done); }
    void read(Reply done) override { waiting.push_back(done); }
    // Gives every waiting reply the same result, then forgets them so that none runs twice.
    void answer(Result<std::string> result) {
        for (Reply& reply : waiting) reply(result);
        waiting.clear();
    }
    std::vector<Reply> waiting;
};

TEST(ClipboardAccess, RepliesArriveInTheNextFrameWhateverThePlatformDoes) {
    World world;
    ClipboardAccess& access = world.system<ClipboardAccess>();
    std::vector<std::string> seen;
    access.copy("BCode");
    access.read([&](Result<std::string> r) { seen.push_back(r ? r.value() : "refused: " + r.error()); });
    EXPECT_TRUE(seen.empty()) << "the memory clipboard answers at once, but the reply waits for the frame";
    world.step(1.0f / 120.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"BCode"});

    // Shared, so the test can still answer through it after handing it to access.
    auto late = std::make_shared<LateClipboard>();
    access.setClipboard(late);
    access.read([&](Result<std::string> r) { seen.push_back(r ? r.value() : "refused: " + r.error()); });
    world.step(1.0f / 120.0f);
    // A step without an answer adds nothing: the request simply stays open.
    EXPECT_EQ(seen.size(), 1u);
    late->answer(Error{"clipboard: [page] reading was not allowed"});
    world.step(1.0f / 120.0f);
    EXPECT_EQ(seen.back(), "refused: clipboard: [page] reading was not allowed");
}

} // namespace
} // namespace pw
