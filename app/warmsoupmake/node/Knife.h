#pragma once
// The peeler. It slides in to the start of a skin strip and waits with an idle guide; the child
// drags it to the right along the strip, which vanishes from its left while a curl of peel
// grows at the blade. At 6/7 of the strip the strip is finished: the touch ends, the curl flies
// off and the peeler goes to the next strip, or leaves after three strips (the potato flips)
// and after six (the cutting starts).
#include <array>
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace warmsoupmake {

class Main;

// A strip in the view node: where the peeler starts, where it stops, and its length.
struct KnifeStripRow {
    eng::Vec2 headPos;
    float tailX;
    float totalDis;
};

inline constexpr std::array<KnifeStripRow, 3> kKnifeStrips{{
    {{23, -19.2f}, 182.9f, 159.9f},
    {{15.9f, -69.8f}, 182.2f, 166.3f},
    {{15.5f, -110.5f}, 170.6f, 155.1f},
}};

class Knife : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
        float initScale = 0.8f;
    };
    explicit Knife(const Params& p);

    void onRender() override;

    // To the present strip's start in 0.5 s, then unlocked with the idle guide.
    void enter();
    // Out to the right; then the flip, or the cutting.
    void leave();
    void loadGuide();
    void cancelGuide();
    // The curl's frame for a place on the strip, 1 to 7.
    [[nodiscard]] int getOutskinIndex(float x) const;
    void knifeSound();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    [[nodiscard]] const KnifeStripRow& strip() const { return kKnifeStrips[static_cast<size_t>(_skinIndex - 1)]; }

    Main* _main;  // the main layer outlives the peeler
    float _initScale;
    bool _lock = true;
    int _skinIndex = 1;
    int _count = 1;
    std::shared_ptr<dv::Sprite> _outSkin;
    std::shared_ptr<dv::Particle> _particle;
    std::optional<eng::ActionHandle> _knifeGuide;
    eng::Vec2 _curPos;
    bool _knifeSound = false;  // a scrape sound is playing
    eng::Vec2 _touchBeginPos, _beginPos;

private:
    // The strip is done at frame 7: the flourish, the curl's flight, then the next step.
    void finishStrip();
    // After the curl has flown: the next strip, or the peeler leaves.
    void nextStrip();
};

}  // namespace warmsoupmake
