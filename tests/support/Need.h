#pragma once

#include <stdexcept>

namespace bs::test {

/// A part of the scene a test goes on to use: missing, the test fails with a message instead of
/// dereferencing null (and the compiler's null-dereference warning knows the pointer is good).
template <class T>
T& Need(T* part) {
    if (part == nullptr) throw std::logic_error("the scene lacks a part the test needs");
    return *part;
}

}  // namespace bs::test
