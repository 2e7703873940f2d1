#pragma once
// The gloves popup: the heroine's two bare hands; glove 2 goes on hand 2 first, then glove
// 1 on hand 1, each pulled on with a short animation, then the popup closes.
#include <array>
#include <functional>
#include <memory>

#include "framework/Node.h"

namespace snowman {

class Glove;
class Main;

class Glovewindows : public dv::SpriteTouch {
public:
    explicit Glovewindows(Main* main);
    void onRender() override;

    void popIn(std::function<void()> callback);
    // The position is not used.
    void popOut(eng::Vec2 position, std::function<void()> callback);
    void gloveEnter();
    void gloveGuide();
    void cancelGloveGuide();
    void dottedTip();
    void cancelDottedTip();
    // Whether a glove at `point` (popup middle frame) reaches the current hand's outline.
    [[nodiscard]] bool isTouchHand(eng::Vec2 point) const;
    void wearGlove();
    void gloveDown();
    void stopHandBreath();
    void handBreath();

    // Every touch that begins on the popup is taken, so only the gloves react inside it.
    dv::TouchBegan onTouchBegan(float x, float y) override;

    struct FinishGlove {
        std::shared_ptr<dv::Sprite> front;
        std::shared_ptr<dv::Sprite> back;
    };

    Main* _main;
    std::shared_ptr<dv::Node> _midNode;
    // Index 0 is hand (or glove) 1.
    std::array<std::shared_ptr<dv::Sprite>, 2> _hands;
    std::array<FinishGlove, 2> _finishGlove;
    std::array<std::shared_ptr<dv::Sprite>, 2> _dottedline;
    std::array<eng::Vec2, 2> _dottedlinePos;
    std::array<std::shared_ptr<Glove>, 2> _glove;
    int _index = 2;

private:
    [[nodiscard]] Glove* currentGlove() const;
};

}  // namespace snowman
