#pragma once

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace bs::test {

/// Walks both loaded scenes from their roots and checks that the tree holds together: every
/// child names its parent, every object sits in the scene whose list holds it, and no object
/// is reached twice. Returns how many objects it reached; a whole tree reaches exactly the
/// engine's object count, so an object the engine owns but no scene reaches (or one a scene
/// reaches after the engine freed it) shows up as a difference.
inline std::size_t CheckSceneGraph(Engine& engine) {
    struct Walk {
        static std::size_t From(const Transform& t, const Scene& scene, const Transform* parent) {
            EXPECT_EQ(t.parent(), parent) << "'" << t.gameObject().name() << "' names another parent";
            EXPECT_EQ(&t.gameObject().scene(), &scene) << "'" << t.gameObject().name() << "' is in another scene";
            std::size_t n = 1;
            for (const Transform* child : t.children()) n += From(*child, scene, &t);
            return n;
        }
    };
    std::size_t reached = 0;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const Transform* root : scene->rootObjects()) reached += Walk::From(*root, *scene, nullptr);
    }
    EXPECT_EQ(reached, engine.objectCount()) << "the scenes and the engine disagree about which objects exist";
    return reached;
}

}  // namespace bs::test
