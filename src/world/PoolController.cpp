/*
 * Builds pools of scene objects and particle effects once at creation, then lends them out and
 * takes them back. For scene objects the scene tree itself is the free list: a child of the pool's
 * container is free, and lending means moving it elsewhere. Particle systems stay under their
 * container, and their playing state tells whether they are free. The tables must be filled before
 * creation, since the containers are made only then. Floating texts use the object pool too, with
 * a callback that brings each one back.
 */
#include "world/PoolController.h"

#include "animation/UITextMiscAnimateAndPool.h"
#include "debug/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>
#include <array>

namespace bs {

// The array is indexed by the enumerator's value, so its entries must keep the order and number of
// PoolType; a new enumerator needs its name here, or the lookup runs past the end.
std::string_view PoolController::Name(PoolType type) {
    static constexpr std::array<std::string_view, 7> kNames = {"Text",     "Coin",       "Dungeon", "Enemy",
                                                               "GameCoin", "Projectile", "Obstacle"};
    return kNames[static_cast<std::size_t>(type)];
}

std::string_view PoolController::Name(PoolParticleType type) {
    static constexpr std::array<std::string_view, 2> kNames = {"GhostDeath", "PlayerDeath"};
    return kNames[static_cast<std::size_t>(type)];
}

// Late additions are refused because only OnCreate makes containers, so such an entry would never
// have one. It also keeps the table from reallocating after the build, which would invalidate
// record pointers handed out by Pool.
void PoolController::AddPool(PoolType type, PoolData data) {
    if (built_) {
        Debug::LogError(fmt::format("PoolController: pool {} added after the pools were built", Name(type)));
        return;
    }
    if (FindPool(type) == nullptr) poolDictionary_.emplace_back(type, std::move(data));
}

void PoolController::AddParticlePool(PoolParticleType type, PoolParticleData data) {
    if (built_) {
        Debug::LogError(fmt::format("PoolController: particle pool {} added after the pools were built", Name(type)));
        return;
    }
    if (FindParticlePool(type) == nullptr) poolParticleDictionary_.emplace_back(type, std::move(data));
}

// When the instance claim fails nothing is built and built_ stays false. Containers come before
// their objects because MakeObject and MakeParticleSystem instantiate straight into them.
void PoolController::OnCreate() {
    if (!ClaimInstance()) return;
    built_ = true;
    for (auto& [type, pool] : poolDictionary_) {
        pool.ContainerTransform = MakeContainer(fmt::format("{} Container", Name(type)));
        pool.PooledObjectList.clear();
        for (int i = 0; i < pool.Amount; ++i) MakeObject(type, pool);
    }
    for (auto& [type, pool] : poolParticleDictionary_) {
        pool.ContainerTransform = MakeContainer(fmt::format("{} Particle Container", Name(type)));
        pool.ParticleSystemList.clear();
        pool.ParticleTransformList.clear();
        for (int i = 0; i < pool.Amount; ++i) MakeParticleSystem(type, pool);
    }
}

Transform* PoolController::MakeContainer(std::string name) {
    GameObject* container = gameObject().scene().CreateObject(name, &transform());
    container->transform().SetAsLastSibling();
    return &container->transform();
}

// The new object starts as a child of the container and is therefore free at once. Returns null,
// with the list unchanged, when the template yields nothing.
GameObject* PoolController::MakeObject(PoolType type, PoolData& pool) {
    GameObject* object = gameObject().scene().Instantiate(pool.ObjectTemplate, pool.ContainerTransform);
    if (object == nullptr) {
        Debug::LogError(fmt::format("PoolController: pool {} has no template", Name(type)));
        return nullptr;
    }
    // The list size is read before the object is appended, so numbering starts at 0: the third
    // coin is "Pool Coin (2)".
    object->SetName(fmt::format("Pool {} ({})", Name(type), pool.PooledObjectList.size()));
    object->SetActive(false);
    pool.PooledObjectList.push_back(object);
    return object;
}

void PoolController::MakeParticleSystem(PoolParticleType type, PoolParticleData& pool) {
    GameObject* object = gameObject().scene().Instantiate(pool.ObjectTemplate, pool.ContainerTransform);
    ParticleSystem* system = object != nullptr ? object->GetComponent<ParticleSystem>() : nullptr;
    if (system == nullptr) {
        Debug::LogError(fmt::format("PoolController: particle pool {} has no template with a particle system", Name(type)));
        // The object has already been created under the container, so it is destroyed here instead
        // of lingering there unlisted.
        if (object != nullptr) Destroy(object);
        return;
    }
    object->SetName(fmt::format("Pool Particle System {} ({})", Name(type), pool.ParticleSystemList.size()));
    std::vector<ParticleSystem*> systems;
    object->GetComponentsInChildren<ParticleSystem>(systems, /*includeInactive=*/true);
    // Cleared on nested systems too, and before the activation below, so that waking the object
    // does not set off the effect.
    for (ParticleSystem* s : systems) s->SetPlayOnAwake(false);
    object->SetActive(true);
    // Both lists grow together, which keeps index i pointing at a system and its own transform;
    // PlayParticleSystemAtLocation relies on that.
    pool.ParticleSystemList.push_back(system);
    pool.ParticleTransformList.push_back(&object->transform());
}

PoolData* PoolController::FindPool(PoolType type) {
    for (auto& [t, pool] : poolDictionary_) {
        if (t == type) return &pool;
    }
    return nullptr;
}

PoolParticleData* PoolController::FindParticlePool(PoolParticleType type) {
    for (auto& [t, pool] : poolParticleDictionary_) {
        if (t == type) return &pool;
    }
    return nullptr;
}

const PoolData* PoolController::Pool(PoolType type) const { return const_cast<PoolController*>(this)->FindPool(type); }

GameObject* PoolController::GetPooledObject(PoolType poolType) {
    PoolData* pool = FindPool(poolType);
    if (pool == nullptr || pool->ContainerTransform == nullptr) {
        Debug::LogError(fmt::format("PoolController: no pool {} in this scene", Name(poolType)));
        return nullptr;
    }
    // Being free is judged by parentage, not by the active flag, so an object that is activated
    // but left under the container would be lent again.
    if (pool->ContainerTransform->childCount() > 0) return &pool->ContainerTransform->GetChild(0)->gameObject();
    if (!pool->CanGrow) return nullptr;
    return MakeObject(poolType, *pool);
}

// The type must be the one the object was borrowed under: it is not checked, and the object joins
// whichever container the type selects. Null objects and pools not yet built are ignored silently.
void PoolController::ReturnPooledObject(PoolType poolType, GameObject* object) {
    PoolData* pool = FindPool(poolType);
    if (object == nullptr || pool == nullptr || pool->ContainerTransform == nullptr) return;
    object->transform().SetParent(pool->ContainerTransform, /*worldPositionStays=*/true);
    object->SetActive(false);
}

void PoolController::ReturnAllPooledObjects(PoolType poolType) {
    PoolData* pool = FindPool(poolType);
    if (pool == nullptr) return;
    // Walks the list of all objects made, not the container's children: lent objects are elsewhere
    // in the scene, and returning one changes the children but leaves this list alone.
    for (GameObject* object : pool->PooledObjectList) {
        if (!object->activeInHierarchy()) continue;
        if (poolType == PoolType::Text) {
            if (auto* text = object->GetComponent<UITextMiscAnimateAndPool>()) text->StopAnimation();
        }
        ReturnPooledObject(poolType, object);
    }
}

void PoolController::ReturnAllPooledObjects() {
    for (auto& entry : poolDictionary_) ReturnAllPooledObjects(entry.first);
}

void PoolController::PlayParticleSystemAtLocation(PoolParticleType type, Vector3 targetPosition) {
    PoolParticleData* pool = FindParticlePool(type);
    if (pool == nullptr || pool->ContainerTransform == nullptr) {
        Debug::LogError(fmt::format("PoolController: no particle pool {} in this scene", Name(type)));
        return;
    }
    for (std::size_t i = 0; i < pool->ParticleSystemList.size(); ++i) {
        ParticleSystem* system = pool->ParticleSystemList[i];
        // A playing system is passed over so that an effect still on screen is not moved to the
        // new place.
        if (system->isPlaying()) continue;
        pool->ParticleTransformList[i]->SetPosition(targetPosition);
        system->Play(/*withChildren=*/true);
        return;
    }
    // With three systems all busy, this adds a fourth at index 3, idle until a later request finds
    // it.
    MakeParticleSystem(type, *pool);
}

void PoolController::ReturnAllPooledParticleSystems(PoolParticleType type) {
    PoolParticleData* pool = FindParticlePool(type);
    if (pool == nullptr) return;
    for (ParticleSystem* system : pool->ParticleSystemList) {
        system->Stop(/*withChildren=*/true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

void PoolController::ReturnAllPooledParticleSystems() {
    for (auto& entry : poolParticleDictionary_) ReturnAllPooledParticleSystems(entry.first);
}

void PoolController::ReturnEverything() {
    ReturnAllPooledObjects();
    ReturnAllPooledParticleSystems();
}

void PoolController::DisplayText(std::string_view textContent, int textSize, Color textColor, Transform* parentTransform,
                                 Vector2 targetPosition, UITextMiscAnimateAndPool::AnimationType animationType) {
    GameObject* object = GetPooledObject(PoolType::Text);
    auto* rect = object != nullptr ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
    auto* label = object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
    auto* floating = object != nullptr ? object->GetComponent<UITextMiscAnimateAndPool>() : nullptr;
    // Checked before anything is changed, so an unsuitable object stays inactive under its
    // container. A null object is not logged here, since GetPooledObject has reported a missing
    // pool or template, and an exhausted pool is an ordinary outcome.
    if (rect == nullptr || label == nullptr || floating == nullptr) {
        if (object != nullptr) Debug::LogError("PoolController: the Text pool's objects are not floating texts");
        return;
    }
    // The object may have shown an earlier text, so scale, content, size and colour are all set
    // anew.
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    label->SetText(textContent);
    label->SetFontSize(static_cast<float>(textSize));
    label->SetAlpha(1.0f);
    label->SetColor(textColor);
    object->SetActive(true);
    // The local placement stays: under a scaled canvas a kept world scale would shrink the text.
    rect->SetParent(parentTransform, /*worldPositionStays=*/false);
    const Camera* camera = Camera::main();
    const Vector3 viewport = camera != nullptr ? camera->WorldToViewportPoint({targetPosition.x, targetPosition.y, 0.0f})
                                               : Vector3{0.5f, 0.5f, 0.0f};
    const Vector2 size = uiCanvasRect_ != nullptr ? Vector2{uiCanvasRect_->rect().width, uiCanvasRect_->rect().height}
                                                  : Vector2{};
    if (uiCanvasRect_ == nullptr) Debug::LogWarning("PoolController: no uiCanvasRect; the text shows at the centre");
    // Viewport fractions become offsets from the canvas centre: on a 1000 by 600 canvas, a point
    // at (0.75, 0.25) lands at (250, -150). Without a camera the fractions are 0.5, and without a
    // canvas the size is zero; both give (0, 0).
    rect->SetAnchoredPosition({viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f, 0.0f});
    // The callback is set once per object and survives reuse. It holds a handle instead of a bare
    // pointer, so a text that finishes after the controller is gone does nothing.
    if (!floating->hasReturnToPool()) {
        Handle<PoolController> self = this;
        floating->SetReturnToPool([self](GameObject& text) {
            if (PoolController* pools = self.get()) pools->ReturnPooledObject(PoolType::Text, &text);
        });
    }
    floating->StartAnimationAndPool(animationType);
}

}  // namespace bs
