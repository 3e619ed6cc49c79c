#pragma once

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

#include <string>
#include <string_view>

namespace bs {

class BoxCollider2D;
class Collider2D;
class Dungeon;
class SpriteRenderer;

/// One of a room's two doors; its role comes from its tag. Open: a trigger that reports the hero
/// passing. Closed: solid, so it blocks the hero (and reports nothing).
class Door : public Component {
public:
    static constexpr std::string_view kTopDoorTag = "TopDoor";
    static constexpr std::string_view kBottomDoorTag = "BottomDoor";
    static constexpr std::string_view kPlayerTag = "Player";

    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    /// Fresh for a new use: the bottom door open, the top door closed, silently.
    void ResetDoor();
    /// Open, silently (the room plays the unlock sound).
    void Open();
    /// Closed, with the lock sound.
    void Close();
    /// The bottom door shutting behind the hero; the same as Close.
    void CloseDoorAfterAnimation();

    /// The door's own pictures (assets paths), for art that differs between the top and the bottom
    /// door; a door without them shows the registry's OpenedDoorSprite and ClosedDoorSprite.
    void SetSprites(std::string openedSprite, std::string closedSprite);

    BoxCollider2D* boxCollider2D() const { return boxCollider2D_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }
    Dungeon* parentDungeon() const { return parentDungeon_; }
    bool doorInteractedWith() const { return doorInteractedWith_; }
    /// Open means passable: the collider is a trigger.
    bool isOpen() const;

private:
    void FindParts();
    void Show(bool open);
    bool IsTopDoor() const;
    const Sprite& DoorSprite(bool open);

    BoxCollider2D* boxCollider2D_ = nullptr;
    SpriteRenderer* spriteRenderer_ = nullptr;
    Dungeon* parentDungeon_ = nullptr;
    bool doorInteractedWith_ = false;
    std::string openedSprite_;
    std::string closedSprite_;
    Sprite opened_;
    Sprite closed_;
    bool spritesLoaded_ = false;
};

}  // namespace bs
