#pragma once
// Random numbers and list helpers. Every draw comes from the one seedable generator,
// eng::rng(). There is no ifnil: a value that may be absent is a std::optional, and
// ifnil(v, d) is v.value_or(d).
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace dv {

namespace N {
// A whole number from a to b, both ends included.
[[nodiscard]] inline int random(int a, int b) { return eng::rng().integer(a, b); }
}  // namespace N

namespace RD {
// A real number from a to b.
[[nodiscard]] inline double number(double a, double b) { return eng::rng().real(a, b); }
}  // namespace RD

namespace T {

// Shuffles the list in place. With n, only the first n places are drawn: they then hold
// n distinct elements picked at random (the rest keep the others); without n, or with n
// at least the size, the whole list is shuffled.
template <class Item>
void shuffle(std::vector<Item>& list, std::optional<size_t> n = std::nullopt) {
    size_t count = std::min(n.value_or(list.size()), list.size());
    for (size_t i = 0; i < count && i + 1 < list.size(); ++i) {
        int j = eng::rng().integer(static_cast<int>(i), static_cast<int>(list.size() - 1));
        std::swap(list[i], list[static_cast<size_t>(j)]);
    }
}

// A random element, or nothing for an empty list.
template <class Item>
[[nodiscard]] std::optional<Item> random(const std::vector<Item>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(eng::rng().integer(0, static_cast<int>(list.size()) - 1))];
}

// Removes the first element equal to item; the others keep their order. True when one went.
template <class Item, class Value>
bool removeOrder(std::vector<Item>& list, const Value& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Deep equality of two values (lists compare element by element).
template <class A, class B>
[[nodiscard]] bool isSame(const A& a, const B& b) {
    return a == b;
}

}  // namespace T

}  // namespace dv
