#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tween.h"
#include "world/RealSceneFixture.h"
#include "world/RoomFixture.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using ::testing::ElementsAre;
using Room = Dungeon::RoomType;

/// One room at the origin, set up as a later room (bottom door open, top door closed).
class DoorTest : public test::RoomTest {
protected:
    DoorTest() {
        room = SpawnRoom(Room::AllGhosts, false);
        top = room->topDoor();
        bottom = room->bottomDoor();
        Frames(1);
    }
    /// The open top door's trigger spans y 9.625 to 11.625 in the gap.
    void HeroIntoTopDoor() {
        PutHero({0.0f, 10.5f});
        Frames(1);
        // The test places the hero itself from here on, not the walk.
        Tween::KillTarget(hero->transform());
    }
    void HeroBackIntoTheRoom() {
        PutHero({0.0f, 5.0f});
        Frames(1);
    }

    Dungeon* room = nullptr;
    Door* top = nullptr;
    Door* bottom = nullptr;
};

TEST_F(DoorTest, EachDoorKnowsItsRoomAndItsCollider) {
    for (Door* door : {top, bottom}) {
        EXPECT_EQ(door->parentDungeon(), room);
        ASSERT_NE(door->boxCollider2D(), nullptr);
        EXPECT_NE(door->spriteRenderer(), nullptr);
    }
    EXPECT_FLOAT_EQ(top->boxCollider2D()->size().x, 3.0f);
}

TEST_F(DoorTest, ResetOpensTheBottomDoorAndClosesTheTopDoorSilently) {
    top->Open();
    bottom->Close();
    const std::size_t before = Sounds().size();
    for (Door* door : room->doorArray()) door->ResetDoor();
    EXPECT_EQ(Sounds().size(), before);
    EXPECT_FALSE(top->isOpen());
    EXPECT_TRUE(bottom->isOpen());
    EXPECT_FALSE(top->doorInteractedWith());
}

TEST_F(DoorTest, OpeningIsSilentAndClosingLocksAudibly) {
    struct Case {
        const char* name;
        void (*act)(Door&);
        bool open;
        int locks;
    };
    const Case cases[] = {
        {"Open", [](Door& d) { d.Open(); }, true, 0},
        {"Close", [](Door& d) { d.Close(); }, false, 1},
        {"CloseDoorAfterAnimation", [](Door& d) { d.CloseDoorAfterAnimation(); }, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int before = Count(Sfx::DoorLock);
        k.act(*top);
        EXPECT_EQ(top->isOpen(), k.open);
        EXPECT_EQ(Count(Sfx::DoorLock) - before, k.locks);
    }
}

TEST_F(DoorTest, AClosedTopDoorBlocksTheHero) {
    PutHero({0.0f, 7.0f});
    Frames(1);
    for (int i = 0; i < 120; ++i) {
        hero->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 6.0f});
        Frames(1);
    }
    // The door's lower face is at 9.625; the hero's circle is 0.5 across its centre.
    EXPECT_LT(hero->transform().position().y, 9.2f);
    EXPECT_FALSE(top->doorInteractedWith());
}

TEST_F(DoorTest, TheOpenTopDoorStartsTheWalkOncePerUse) {
    top->Open();
    HeroIntoTopDoor();
    EXPECT_TRUE(top->doorInteractedWith());
    EXPECT_TRUE(hero->nextRoomAnimation);

    // Back out and in again without the door being reset: the walk does not start again.
    hero->nextRoomAnimation = false;
    PutHero({0.0f, 2.0f});
    top->Open();  // the exit closed it; open it again as if nothing had happened
    Frames(1);
    HeroIntoTopDoor();
    EXPECT_FALSE(hero->nextRoomAnimation);

    // A new use starts afresh.
    for (Door* door : room->doorArray()) door->ResetDoor();
    EXPECT_FALSE(top->doorInteractedWith());
}

TEST_F(DoorTest, LeavingTheTopDoorAfterEnteringItClosesBothDoors) {
    top->Open();
    HeroIntoTopDoor();
    const int before = Count(Sfx::DoorLock);
    PutHero({0.0f, 14.0f});  // through, into the passage above
    Frames(1);
    EXPECT_EQ(Count(Sfx::DoorLock) - before, 2);
    EXPECT_FALSE(top->isOpen());
    EXPECT_FALSE(bottom->isOpen());
}

TEST_F(DoorTest, OnlyTheHeroCounts) {
    top->Open();
    hero->gameObject().SetTag("Untagged");
    HeroIntoTopDoor();
    EXPECT_FALSE(top->doorInteractedWith());
    HeroBackIntoTheRoom();
    EXPECT_TRUE(top->isOpen());
}

TEST_F(DoorTest, TheBottomDoorShutsBehindTheHero) {
    PutHero({0.0f, -11.0f});
    Frames(1);
    EXPECT_TRUE(bottom->isOpen()) << "entering it changes nothing";
    EXPECT_EQ(Count(Sfx::DoorLock), 0);
    PutHero({0.0f, -8.0f});
    Frames(1);
    EXPECT_FALSE(bottom->isOpen());
    EXPECT_THAT(Sounds(), ElementsAre(Sfx::DoorLock));
    EXPECT_FALSE(top->isOpen()) << "the top door stays as it was";
}

/// The real hero's trigger circle reaches 0.35 beyond its body, and touching a solid door counts
/// as a trigger contact for it: neither may start the walk. Only the body, in an open doorway, does.
class RealDoorTest : public test::RealSceneTest {};

TEST_F(RealDoorTest, OnlyTheHerosBodyInAnOpenTopDoorStartsTheWalk) {
    struct Case {
        const char* name;
        bool cleared;  // the room's enemies are dead and its top door open
    };
    for (const Case c : {Case{"enemies left, door closed", false}, Case{"room cleared, door open", true}}) {
        SCOPED_TRACE(c.name);
        world->StartGame();
        PlayUntilTheRunStarts();
        Dungeon& room = Room(0);
        Door& top = test::Need(room.topDoor());
        if (c.cleared) {
            ClearRoom(room);
        } else {
            ParkEnemies(room);
        }
        ASSERT_EQ(top.isOpen(), c.cleared);
        PutHero({0.0f, 7.0f});
        float walkStartedAt = -1.0f;
        for (int i = 0; i < 100 && walkStartedAt < 0.0f; ++i) {
            Steer({0.0f, 1.0f});
            Frames(1, kDt);
            if (hero->RoomAnimation()) walkStartedAt = HeroAt().y;
        }
        LetGo();
        if (c.cleared) {
            // The doorway begins at 9.625; the body (0.5) touches it from 9.125, the trigger from 8.775.
            EXPECT_GE(walkStartedAt, 9.0f) << "the walk began before the body reached the doorway";
            EXPECT_TRUE(top.doorInteractedWith());
        } else {
            EXPECT_LT(walkStartedAt, 0.0f) << "walked through a closed door from y " << walkStartedAt;
            EXPECT_LT(HeroAt().y, 9.2f);
            EXPECT_FALSE(top.doorInteractedWith());
            EXPECT_EQ(save->SaveGameData().Score, 1);
        }
    }
}

}  // namespace
}  // namespace bs
