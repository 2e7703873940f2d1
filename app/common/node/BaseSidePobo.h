#pragma once
// The side view of the heroine Pobo. Besides the shared render sequence and the season-bone
// rule it dresses itself once at render for its `season` (spring when none was given) and
// has a chain of talk clips:
//
//   speak (index, callback)   "spb_sh<i>_1"; 3 s later "spb_sh<i>_3", then the callback
//   speakBegin (index)        the current talk; 4 plays "spb_sh4", others "spb_sh<i>_1"
//   speaking (index)          "spb_sh<i>_2"
//   speakEnd (index)          "spb_sh<i>_3", nothing while the current talk is 4
//   speakEndReally            talk 4: breathe, then pandaMoveDown of the owner; else speakEnd
//
// Without an index, speaking, speakEnd and speakEndReally use the current talk and do
// nothing before the first speakBegin. An owner that uses talk 4 passes itself as `layer`
// and derives from SpeakOwner.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/node/BasePobo.h"

namespace common {

// An owner layer that takes the side heroine's talk 4 to its end.
class SpeakOwner {
public:
    virtual void pandaMoveDown() = 0;

protected:
    ~SpeakOwner() = default;
};

class BaseSidePobo : public Heroine {
public:
    static constexpr std::string_view TAG = "BaseSidePobo";
    static constexpr std::array<SeasonSuffix, 5> _fix{{
        {"spring", ""},
        {"summer", "_x"},
        {"autumn", ""},
        {"winter", "_d"},
        {"leaf", "_s"},
    }};

    explicit BaseSidePobo(const PoboParams& params);

    void onRender() override;

    void initClothes(const std::string& season = "spring") override;
    void changeRightHand(const std::string& season);
    void changeLightHand(const std::string& season);
    void changeLegHand(const std::string& season);
    void changeBody(const std::string& season);
    void changeHat(const std::string& season);
    void changeScarf(const std::string& season);
    void changeBag(const std::string& season);

    void speak(int index = 1, std::function<void()> callback = {});
    void speakBegin(std::optional<int> index = std::nullopt);
    // A text is not a number: talk 1.
    void speakBegin(std::string_view /*text*/) { speakBegin(1); }
    void speaking(std::optional<int> index = std::nullopt);
    void speakEnd(std::optional<int> index = std::nullopt);
    void speakEndReally();
    void breathe();

    std::optional<std::string> _season;
    std::optional<int> _speakID;

protected:
    [[nodiscard]] std::span<const SeasonSuffix> seasonTable() const override { return _fix; }
};

}  // namespace common
