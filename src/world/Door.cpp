#include "world/Door.h"

#include "platform/physics/BoxCollider2D.h"

namespace bs {

void Door::OnCreate() {}
void Door::OnTriggerEnter(Collider2D&) {}
void Door::OnTriggerExit(Collider2D&) {}
void Door::ResetDoor() {}
void Door::Open() {}
void Door::Close() {}
void Door::CloseDoorAfterAnimation() {}
bool Door::isOpen() const { return boxCollider2D_ != nullptr && boxCollider2D_->isTrigger(); }
void Door::FindParts() {}
void Door::Show(bool) {}

}  // namespace bs
