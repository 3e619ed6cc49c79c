/*
 * Checks that log listeners do not disturb one another: one that throws or unsubscribes during a
 * message costs the others nothing. Listeners have run by the time Write returns, so their lists
 * can be compared directly. Subscriptions are static and would outlast a test, hence the ids the
 * fixture keeps.
 */
#include "platform/core/PlatformLog.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

using ::testing::ElementsAre;

class PlatformLogTest : public ::testing::Test {
protected:
    PlatformLogTest() { PlatformLog::SetEcho(false); }
    ~PlatformLogTest() override {
        for (int id : ids) PlatformLog::Unsubscribe(id);
        PlatformLog::SetEcho(true);
    }
    /// A listener that writes what it hears into `into`, and throws if told to.
    void Listen(std::vector<std::string>& into, bool throws = false) {
        // `into` is held by reference, so it must outlive the last message written while this
        // listener is subscribed.
        ids.push_back(PlatformLog::Subscribe([&into, throws](std::string_view m, std::string_view, PlatformLog::Type) {
            // Recorded before the throw, so a failing listener still shows what it heard.
            into.emplace_back(m);
            if (throws) throw std::runtime_error("deaf");
        }));
    }
    std::vector<int> ids;
};

TEST_F(PlatformLogTest, AListenerThatThrowsSilencesNobodyAndIsToldOfToTheOthers) {
    std::vector<std::string> before;
    std::vector<std::string> thrower;
    std::vector<std::string> after;
    Listen(before);
    Listen(thrower, /*throws=*/true);
    Listen(after);

    PlatformLog::Write(PlatformLog::Type::Log, "one");
    PlatformLog::Write(PlatformLog::Type::Warning, "two");

    const std::string note = "A log listener threw: std::runtime_error: deaf";
    // The note follows each message because the listener throws each time. It also reaches
    // `before`, which had its copy of the message before the throw.
    EXPECT_THAT(before, ElementsAre("one", note, "two", note));
    EXPECT_THAT(after, ElementsAre("one", note, "two", note));
    EXPECT_THAT(thrower, ElementsAre("one", "two")) << "the failing listener keeps hearing, but not of itself";
}

TEST_F(PlatformLogTest, AListenerMayUnsubscribeItselfWithoutTheNextOneMissingTheMessage) {
    std::vector<std::string> heard;
    // The id is known only after Subscribe returns, so the listener captures the variable by
    // reference.
    int self = 0;
    self = PlatformLog::Subscribe([&self](std::string_view, std::string_view, PlatformLog::Type) {
        PlatformLog::Unsubscribe(self);
    });
    Listen(heard);
    PlatformLog::Write(PlatformLog::Type::Log, "one");
    PlatformLog::Write(PlatformLog::Type::Log, "two");
    EXPECT_THAT(heard, ElementsAre("one", "two"));
}

}  // namespace
}  // namespace bs
