#pragma once

#include "animation/UITextMiscAnimateAndPool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "world/PoolData.h"
#include "world/PoolParticleData.h"

#include <string_view>
#include <utility>
#include <vector>

namespace bs {

class GameObject;
class RectTransform;

/// Every object that comes and goes during play, made in advance and lent out: play itself never
/// creates or destroys objects unless a pool has to grow. Pools never shrink.
///
/// Set the two tables (AddPool, AddParticlePool) on an inactive object, then activate it: the
/// pools are built at creation, in the tables' order.
class PoolController : public Component, public SingleInstance<PoolController> {
public:
    enum class PoolType { Text, Coin, Dungeon, Enemy, GameCoin, Projectile, Obstacle };
    enum class PoolParticleType { GhostDeath, PlayerDeath };

    static std::string_view Name(PoolType type);
    static std::string_view Name(PoolParticleType type);

    /// Only before creation; a type added twice keeps its first entry.
    void AddPool(PoolType type, PoolData data);
    void AddParticlePool(PoolParticleType type, PoolParticleData data);

    void OnCreate() override;

    /// A free object, inactive and still under its container; the caller re-parents and activates
    /// it (until then the next call answers the same object). Null when the pool is exhausted and
    /// may not grow, or the type has no pool (logged).
    GameObject* GetPooledObject(PoolType poolType);
    /// Makes the object free again: last in its pool's queue, inactive, world position kept.
    void ReturnPooledObject(PoolType poolType, GameObject* object);
    /// Returns every object of the pool that is active in the scene (floating texts stop their
    /// animation first). Objects under a parent that is already inactive are left where they are.
    void ReturnAllPooledObjects(PoolType poolType);
    void ReturnAllPooledObjects();

    /// Plays the first system that is not playing at `targetPosition` (world units). With every
    /// system busy this request shows nothing and one more system is made for the next one.
    void PlayParticleSystemAtLocation(PoolParticleType type, Vector3 targetPosition);
    /// Stops every system of the type and clears its particles.
    void ReturnAllPooledParticleSystems(PoolParticleType type);
    void ReturnAllPooledParticleSystems();
    void ReturnEverything();

    /// Shows a floating text from the Text pool over `targetPosition` (a world point), under
    /// `parentTransform` (a UI rectangle of the main canvas), and lets it float as `animationType`
    /// says; it comes back to the pool by itself. `textSize` is canvas units.
    void DisplayText(std::string_view textContent, int textSize, Color textColor, Transform* parentTransform,
                     Vector2 targetPosition, UITextMiscAnimateAndPool::AnimationType animationType);
    /// The main canvas's rectangle: its size turns screen fractions into canvas positions.
    RectTransform* uiCanvasRect() const { return uiCanvasRect_; }
    void SetUiCanvasRect(RectTransform* rect) { uiCanvasRect_ = rect; }

    /// The pool's record; null for a type without a pool.
    const PoolData* Pool(PoolType type) const;
    const PoolParticleData* ParticlePool(PoolParticleType type) const {
        return const_cast<PoolController*>(this)->FindParticlePool(type);
    }

private:
    PoolData* FindPool(PoolType type);
    PoolParticleData* FindParticlePool(PoolParticleType type);
    Transform* MakeContainer(std::string name);
    GameObject* MakeObject(PoolType type, PoolData& pool);
    void MakeParticleSystem(PoolParticleType type, PoolParticleData& pool);

    std::vector<std::pair<PoolType, PoolData>> poolDictionary_;
    std::vector<std::pair<PoolParticleType, PoolParticleData>> poolParticleDictionary_;
    bool built_ = false;
    RectTransform* uiCanvasRect_ = nullptr;
};

}  // namespace bs
