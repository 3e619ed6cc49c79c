#pragma once

#include <memory>

namespace bs {

/// Shared between an engine object and every handle to it; outlives the object so that handles
/// can tell it is gone.
struct LifeToken {
    bool alive = true;
};

/// Base of everything the scene owns (scene objects and components). Gives out weak handles.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

/// A weak reference to a scene object or component. Yields null once the object is destroyed
/// (at the end of the frame in which it was destroyed). Copying never allocates.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}                                                           // NOLINT: null handles read naturally
    Handle(T* object) : ptr_(object), life_(object ? object->lifeToken() : nullptr) {}  // NOLINT

    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    /// True when the handle once pointed at something (even if it is gone now).
    bool wasSet() const { return life_ != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace bs
