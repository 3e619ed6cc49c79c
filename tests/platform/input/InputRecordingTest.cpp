#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

class InputRecordingTest : public test::EngineTest {
protected:
    ~InputRecordingTest() override { InputRecording::Stop(); }

    /// What the game sees each frame, as one line per frame.
    std::string Seen() const {
        std::string line;
        if (Input::GetKeyDown(KeyCode::Space)) line += "space-down ";
        if (Input::GetKeyUp(KeyCode::Space)) line += "space-up ";
        for (const Touch& t : Input::touches()) {
            line += "touch" + std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x)) +
                    " ";
        }
        return line;
    }

    /// Eight frames with input injected between frames and inside them (as the pilot does).
    std::vector<std::string> Session(Engine& running) {
        std::vector<std::string> seen;
        Input::InjectKeyPress(KeyCode::Space);  // before the first frame
        for (int frame = 1; frame <= 8; ++frame) {
            if (frame == 3) Input::InjectTouchDown(9, {100.0f, 50.0f});
            if (frame == 4) {
                // A press and a release in one frame: the release waits for the next.
                Input::InjectTouchMove(9, {120.0f, 50.0f});
                Input::InjectTouchUp(9, {120.0f, 50.0f});
            }
            running.Frame(1.0f / 60.0f);
            seen.push_back(Seen());
        }
        return seen;
    }
};

TEST_F(InputRecordingTest, PlaybackShowsTheGameTheRecordedFramesAndNothingLive) {
    InputRecording::StartRecording();
    const std::vector<std::string> live = Session(engine);
    InputRecording::Stop();
    const std::vector<RecordedInput> recorded = InputRecording::recorded();
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded.front().frame, 1u);  // queued before the first frame: seen by the first
    EXPECT_EQ(recorded.back().frame, 4u);   // queued between frames 3 and 4
    EXPECT_EQ(live[0], "space-down ");
    EXPECT_EQ(live[1], "space-up ");

    // A new engine, the same frames: live input is left out, the recording speaks.
    Engine again;
    InputRecording::StartPlayback(recorded);
    std::vector<std::string> replayed;
    for (int frame = 1; frame <= 8; ++frame) {
        Input::InjectKeyPress(KeyCode::Return);  // not in the recording: dropped
        if (frame == 2) Input::InjectTouchDown(5, {1.0f, 1.0f});
        again.Frame(1.0f / 60.0f);
        replayed.push_back(Seen());
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    }
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(InputRecording::pendingPlayback(), 0u);
}

}  // namespace
}  // namespace bs
