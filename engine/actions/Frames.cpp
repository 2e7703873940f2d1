#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/actions/TimedAction.h"

namespace eng {

namespace {

using Pictures = std::shared_ptr<const std::vector<std::string>>;

class FramesRun : public IntervalRun {
public:
    FramesRun(float s, const Pictures& pictures) : IntervalRun(s), pictures_(pictures) {}
    void begin() override { sprite_ = dynamic_cast<Sprite*>(target_); }
    void update(float t) override {
        int n = static_cast<int>(pictures_->size());
        if (!sprite_ || n == 0) return;
        // A frame starts at k / n of the run; the small bias keeps float steps that land a
        // hair short of a frame boundary from showing the frame one step late.
        int k = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f)), 0, n - 1);
        if (k == shown_) return;
        shown_ = k;
        sprite_->setTexture((*pictures_)[static_cast<size_t>(k)]);
    }

private:
    Pictures pictures_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

ActionPtr makeFrames(std::vector<std::string> pictures, float frameTime) {
    float seconds = std::max(0.0f, frameTime) * static_cast<float>(pictures.size());
    return makeTimed<FramesRun>(seconds, std::make_shared<const std::vector<std::string>>(std::move(pictures)));
}

std::vector<std::string> framePictures(const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    int step = last < first ? -1 : 1;
    for (int i = first;; i += step) {
        out.push_back(prefix + std::to_string(i) + ".png");
        if (i == last) break;
    }
    return out;
}

}  // namespace eng
