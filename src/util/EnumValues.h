#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace bs {

/// The declared values of an enumeration, found at compile time: the compiler names a declared
/// value in a function signature ("E::Bats") and writes an undeclared one as a cast ("(E)7").
/// Values 0 to kEnumProbeLimit - 1 are probed, which covers every enumeration of the game (they
/// count from 0 in declaration order).
inline constexpr int kEnumProbeLimit = 256;

namespace enum_detail {
template <auto V>
constexpr bool IsDeclared() {
    constexpr std::string_view name = __PRETTY_FUNCTION__;
    // "... [with auto V = Ns::E::Bats]" or "... [with auto V = (Ns::E)7]".
    constexpr std::size_t eq = name.rfind("= ");
    return eq != std::string_view::npos && name[eq + 2] != '(';
}

template <class E, int... I>
constexpr int CountDeclared(std::integer_sequence<int, I...>) {
    return (0 + ... + (IsDeclared<static_cast<E>(I)>() ? 1 : 0));
}

template <class E, int N, int... I>
constexpr std::array<E, N> CollectDeclared(std::integer_sequence<int, I...>) {
    std::array<E, N> out{};
    std::size_t k = 0;
    ((IsDeclared<static_cast<E>(I)>() ? (out[k++] = static_cast<E>(I), 0) : 0), ...);
    return out;
}
}  // namespace enum_detail

/// The declared values of `E` in ascending order (declaration order for the game's enumerations).
template <class E>
requires std::is_enum_v<E>
constexpr auto EnumValues() {
    using Probe = std::make_integer_sequence<int, kEnumProbeLimit>;
    constexpr int count = enum_detail::CountDeclared<E>(Probe{});
    return enum_detail::CollectDeclared<E, count>(Probe{});
}

}  // namespace bs
