// A crowd: the real game, headless, played by the autoplay pilot on the program's own course,
// with N enemies let loose into the first room at once. What a frame costs as the crowd grows
// says whether the physics' pair search keeps up: each enemy is a body and two hero-only trigger
// circles, and what a frame costs should grow with the enemies, not with their pairs.
//   bench_crowd [enemies=1000] [--frames N (60)] [--seed N (7)] [--spacing UNITS (1.5)]
// Instructions: run under `valgrind --tool=callgrind --collect-atstart=no`; only the N frames
// after the crowd arrives are counted. It also prints their wall time and how many are still alive.
#include "Scenes.h"
#include "platform/core/Engine.h"
#include "support/ProgramCourse.h"
#include "world/Dungeon.h"
#include "world/Enemy.h"
#include "world/PlayerController.h"
#include "world/WorldController.h"

#include <valgrind/callgrind.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The pilot is in the first room by then (the first-room window of bench_play starts there too).
constexpr int kArrivalFrame = 600;
// The crowd stands in a square around the hero, this far apart (units): the bodies (1.2 across)
// start clear of each other, the chase circles (radius 5) overlapping, and those that see the
// hero come for it, so they move and the pair search has work every step.
// --spacing 0.35 packs them as a room full of enemies would be, bodies pressed together.
constexpr float kSpacing = 1.5f;

}  // namespace

int main(int argc, char** argv) {
    int enemies = 1000;
    int frames = 60;
    std::uint64_t seed = 7;
    float spacing = kSpacing;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--spacing") == 0 && i + 1 < argc) {
            spacing = static_cast<float>(std::atof(argv[++i]));
        } else {
            enemies = std::atoi(argv[i]);
        }
    }
    bs::bench::ProgramCourse course(seed, /*debugBuild=*/false);
    int alive = 0;
    double wall = 0.0;
    {
        bs::bench::HeadlessEngine headless;
        bs::Engine& engine = headless.engine;
        engine.LoadScene(bs::app::RegisterScenes(engine, course.options));
        for (int f = 0; f < kArrivalFrame; ++f) engine.Frame(1.0f / 60.0f);
        const bs::WorldController* world = bs::WorldController::Instance;
        bs::Dungeon* room = world != nullptr ? world->currentDungeon() : nullptr;
        const bs::PlayerController* hero = bs::PlayerController::Instance;
        if (room == nullptr || hero == nullptr) {
            std::fprintf(stderr, "no room in play at frame %d\n", kArrivalFrame);
            return 1;
        }
        const bs::Vector3 centre = hero->transform().position();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
        for (int i = 0; i < enemies; ++i) {
            const float x = centre.x + (static_cast<float>(i % side) - side / 2.0f) * spacing;
            const float y = centre.y + (static_cast<float>(i / side) - side / 2.0f) * spacing;
            room->SpawnEnemy(static_cast<bs::Enemy::EnemyType>(i % 3), {x, y});
        }
        // One frame for them all to come alive and find each other, then the counted ones.
        engine.Frame(1.0f / 60.0f);
        CALLGRIND_TOGGLE_COLLECT;
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) engine.Frame(1.0f / 60.0f);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CALLGRIND_TOGGLE_COLLECT;
        for (const bs::Enemy* e : room->enemyList()) alive += e != nullptr && e->gameObject().activeInHierarchy() ? 1 : 0;
    }
    std::printf("%d enemies let loose, %d frames: %.3f ms a frame wall, %d still about at the end\n", enemies, frames,
                wall * 1000.0 / frames, alive);
    return 0;
}
