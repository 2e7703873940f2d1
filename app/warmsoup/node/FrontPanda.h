#pragma once
// The front-view heroine of the serving scene: she talks at the end of the intro (and so hands
// over to the making scene), and later sits behind the table and eats four spoonfuls.
#include <optional>
#include <string>

#include "app/common/node/BasePobo.h"

namespace warmsoup {

class Main;

class FrontPanda : public common::BasePobo {
public:
    explicit FrontPanda(Main* main);

    void onRender() override;
    void movementHandler(int type, const std::string& clip) override;

    // The intro talk; 3 s after the call the closing clip starts, whatever plays then.
    void speakBegin();

    // Sits behind the room's table picture.
    void tableChange();
    // Shows the picture file on the bone, scaled by `scale`, when the file exists.
    void changeBoneWithFile(const std::string& boneName, const std::string& picture,
                            const std::optional<std::string>& clipPath = std::nullopt,
                            std::optional<float> scale = std::nullopt);
    void sitExpectSoup();
    void sitBreath();
    void openMouth();
    // sfx23730039 and sfx23730040 in turn, the first first.
    void playEatEffect();
    void swallowSoup();
    void eatFinish();

    Main* _main;  // the main layer owns the heroine
    bool _eatFinish = false;
    bool _eatType = true;
};

}  // namespace warmsoup
