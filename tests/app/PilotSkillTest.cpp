// The pilot's skills in the real program: each plays its own sessions, every one replays to the
// summary it recorded, and the continue offer gets one answer per showing.
#include "GameProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace bs::app {
namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

nlohmann::json Session(const test::TempDir& dir, const std::string& name, const std::string& args) {
    const auto r = test::RunBuiltGame("--headless --frames 20000 --data-dir " + dir.file(name) + " --summary " +
                                      dir.file(name + ".json") + " " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadJson(dir.file(name + ".json"));
}

TEST(PilotSkillTest, EverySkillPlaysItsOwnSessionAndReplaysIt) {
    test::TempDir dir;
    nlohmann::json runsOf[3];
    const char* skills[] = {"beginner", "average", "expert"};
    for (int i = 0; i < 3; ++i) {
        const std::string skill = skills[i];
        nlohmann::json recorded = Session(dir, skill,
                                          "--autoplay --seed 5 --pilot-skill " + skill + " --record " +
                                              dir.file(skill + ".replay"));
        nlohmann::json replayed = Session(dir, skill + "-again", "--replay " + dir.file(skill + ".replay"));
        EXPECT_EQ(recorded["pilot_skill"], skill);
        ASSERT_FALSE(recorded["runs"].empty()) << skill;
        for (const char* clock : {"wall_seconds", "peak_rss_kb"}) {
            recorded.erase(clock);
            replayed.erase(clock);
        }
        EXPECT_EQ(replayed, recorded) << skill;
        runsOf[i] = recorded["runs"];
    }
    EXPECT_NE(runsOf[0], runsOf[1]) << "the beginner plays as the average pilot";
    EXPECT_NE(runsOf[2], runsOf[1]) << "the expert plays as the average pilot";
    EXPECT_TRUE(Session(dir, "person", "")["pilot_skill"].is_null());
}

TEST(PilotSkillTest, TheContinueOfferIsAnsweredOnceAsTheSeedSays) {
    // The No button shows a little after Yes: a pilot that drew again at every frame until then
    // took nearly every offer. One draw per offer takes about half.
    test::TempDir dir;
    int taken = 0;
    int declined = 0;
    for (const char* seed : {"1", "2", "3"}) {
        const nlohmann::json summary = Session(dir, std::string("s") + seed,
                                               std::string("--autoplay --frames 36000 --seed ") + seed);
        for (const auto& run : summary["runs"]) {
            taken += run["continue"] == "taken" ? 1 : 0;
            declined += run["continue"] == "declined" ? 1 : 0;
        }
    }
    EXPECT_GE(taken, 2);
    EXPECT_GE(declined, 2);
}

}  // namespace
}  // namespace bs::app
