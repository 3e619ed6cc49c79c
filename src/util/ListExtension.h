#pragma once

#include "platform/core/Random.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace bs {

/// Small in-place list helpers. The random ones use the game's one random source (one index
/// draw each). "Default" below is T{}: 0 for numbers, null for pointers.
struct ListExtension {
    /// A random element, the list unchanged; the default when empty.
    template <class T>
    static T GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[Draw(list)];
    }
    /// Removes a random element and returns it; the default when empty.
    template <class T>
    static T GetAndRemoveRandomItem(std::vector<T>& list) {
        if (list.empty()) return T{};
        const std::size_t i = Draw(list);
        T item = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }
    /// Removes a random element and returns where it was; 0 when empty (as for index 0).
    template <class T>
    static int GetIndexOfRemovedRandomItem(std::vector<T>& list) {
        if (list.empty()) return 0;
        const std::size_t i = Draw(list);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return static_cast<int>(i);
    }
    /// Puts `itemToReplace` in the place of a random element and returns the old one; an empty
    /// list stays empty and gives the default.
    template <class T>
    static T GetAndReplaceRandomItem(std::vector<T>& list, T itemToReplace) {
        if (list.empty()) return T{};
        const std::size_t i = Draw(list);
        T old = std::move(list[i]);
        list[i] = std::move(itemToReplace);
        return old;
    }
    template <class T>
    static void AddToFront(std::vector<T>& list, T item) {
        list.insert(list.begin(), std::move(item));
    }
    /// Only for 0 < index < count; any other index leaves the list alone.
    template <class T>
    static void MoveItemAtIndexToFront(std::vector<T>& list, int index) {
        if (index <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
        std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
    }
    /// Drops the last element. The list must not be empty.
    template <class T>
    static void RemoveAtEnd(std::vector<T>& list) {
        list.pop_back();
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    static void SortLowestToHighest(std::vector<T>& list) { std::sort(list.begin(), list.end()); }
    /// Ascending, then reversed.
    template <class T>
    requires std::is_arithmetic_v<T>
    static void SortHighestToLowest(std::vector<T>& list) {
        std::sort(list.begin(), list.end());
        std::reverse(list.begin(), list.end());
    }

private:
    template <class T>
    static std::size_t Draw(const std::vector<T>& list) {
        return static_cast<std::size_t>(Random::Index(static_cast<int>(list.size())));
    }
};

}  // namespace bs
