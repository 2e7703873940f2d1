#pragma once
// The scene parameter table handed to `enterScene` and read by a scene or its main layer.
// Every key is optional; a missing key is std::nullopt, so `Params{}` is the empty table and
// `Params{.id = 11}` is {id = 11}.
#include <optional>
#include <ostream>
#include <string>

namespace dv {

struct Params {
    std::optional<int> id = std::nullopt;
    std::optional<int> stage = std::nullopt;
    std::optional<int> quickType = std::nullopt;
    std::optional<int> quickIndex = std::nullopt;
    std::optional<bool> isSpread = std::nullopt;
    std::optional<bool> isSoupFinish = std::nullopt;
    std::optional<bool> isEatSoup = std::nullopt;

    bool operator==(const Params&) const = default;
    [[nodiscard]] bool empty() const { return *this == Params{}; }
    // "{id = 11, isSpread = true}", "{}" when empty.
    [[nodiscard]] std::string str() const;
};

inline std::ostream& operator<<(std::ostream& os, const Params& p) { return os << p.str(); }

}  // namespace dv
