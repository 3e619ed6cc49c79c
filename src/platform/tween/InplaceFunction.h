/*
 * Stores a callable in a fixed buffer and reaches it through two plain function pointers, one to
 * call it and one to copy, move or destroy it. The constructor sets both while it still knows the
 * callable's type; afterwards only those pointers know it. Both are null when the object is empty,
 * and both are set when the buffer holds a live callable.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace bs {

template <class Signature, std::size_t Capacity>
class InplaceFunction;

/// A callable kept inside the object itself, never on the heap: what the tween engine stores
/// for completion callbacks and setters, so that starting a tween in play allocates nothing.
/// A capture larger than `Capacity` bytes is refused at compile time (capture a pointer to a
/// component rather than copies of its state).
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}  // NOLINT: null reads naturally

    // Leaves out InplaceFunction itself, so that copying a non-const one picks the copy
    // constructor instead of wrapping it as a callable.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        InplaceFunction(F&& f) {  // NOLINT: implicit, like std::function
        using Stored = std::remove_cvref_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "capture too large for an in-place callback: capture a pointer instead");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "over-aligned capture");
        // The move operations are noexcept, so a throwing move would end the program.
        static_assert(std::is_nothrow_move_constructible_v<Stored>, "captures must move without throwing");
        ::new (static_cast<void*>(buffer_)) Stored(std::forward<F>(f));
        invoke_ = [](void* self, Args... args) -> R {
            return (*std::launder(static_cast<Stored*>(self)))(std::forward<Args>(args)...);
        };
        manage_ = [](Op op, void* dst, void* src) {
            auto* from = std::launder(static_cast<Stored*>(src));
            switch (op) {
                // Compiled for every stored type, so a move-only capture is refused even if it is
                // never copied.
                case Op::Copy: ::new (dst) Stored(*from); break;
                case Op::Move:
                    ::new (dst) Stored(std::move(*from));
                    // A move also ends the source's life, which is why MoveFrom just clears the
                    // source's pointers.
                    from->~Stored();
                    break;
                case Op::Destroy: from->~Stored(); break;
            }
        };
    }

    InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            reset();
            CopyFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InplaceFunction() { reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    // The object must not be empty: invoke_ is called without a null check.
    R operator()(Args... args) const { return invoke_(buffer_, std::forward<Args>(args)...); }
    void reset() {
        if (manage_ != nullptr) manage_(Op::Destroy, nullptr, buffer_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    enum class Op { Copy, Move, Destroy };

    // The pointers are set after the copy, so if the capture's copy throws, an assignment leaves
    // this object empty.
    void CopyFrom(const InplaceFunction& other) {
        if (other.manage_ != nullptr) other.manage_(Op::Copy, buffer_, other.buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }
    void MoveFrom(InplaceFunction& other) {
        if (other.manage_ != nullptr) other.manage_(Op::Move, buffer_, other.buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    // Mutable because the const call operator hands the callable out as non-const, so a mutable
    // lambda can change its state.
    alignas(std::max_align_t) mutable unsigned char buffer_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(Op, void*, void*) = nullptr;
};

}  // namespace bs
