#pragma once
// The decoration of the snowman, a part of the main layer: five item bars in turn (faces,
// arms, scarves, hats, gifts), the tick button that brings the next bar, the blinking outline
// of the picked item, the pictures put on the snowman and the gifts laid on the snow by depth.
// The tenth gift, or the tick button at the gift bar, ends the stage with the side heroine's
// closing run.
//
// The main layer derives from it and offers `_leftNode` (the stage frame), `_snowBoy`,
// `_snowHead` and `_sidePobo` (with `finalRun`):
//
//   class Main : public dv::LayerTouch, public DecorationStage<Main> { ... };
//
// A bar is locked (`_touchLock`, `_cannotMove`) before it slides out, and a drop made while
// it leaves falls back into it: no drop then brings the tick button back or adds a gift.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "app/snowman/node/Ornament.h"
#include "framework/A.h"
#include "framework/ColorNode.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace snowman {

// Outline places by typeid (1 face, 2 arms, 3 hat, 4 scarf), item 1 to 5, in the stage frame.
inline constexpr std::array<std::array<eng::Vec2, 5>, 4> kOrnamentPos{{
    {{{-11.6f, 211.8f}, {-11.6f, 211.8f}, {-11.6f, 211.8f}, {-11.6f, 211.8f}, {-11.6f, 211.8f}}},
    {{{-5.2f, 165.4f}, {30.0f, 149.5f}, {30.0f, 105.7f}, {-6.9f, 172.6f}, {-6.5f, 89.4f}}},
    {{{-14.3f, 275.4f}, {-32.3f, 287.3f}, {-29.6f, 303.4f}, {-30.7f, 269.4f}, {25.5f, 285.4f}}},
    {{{-8.8f, 126.4f}, {-4.7f, 94.3f}, {-5.4f, 92.6f}, {-9.5f, 105.3f}, {1.8f, 132.9f}}},
}};
inline constexpr std::array<std::array<float, 5>, 4> kOrnamentScale{{
    {{1, 1, 1, 1, 1}},
    {{1, 1, 1, 1, 1}},
    {{0.8f, 0.8f, 0.8f, 0.8f, 1}},
    {{0.9f, 0.8f, 0.8f, 0.8f, 0.7f}},
}};
// A hat sits a little off its outline, by hat.
inline constexpr std::array<eng::Vec2, 5> kHatOffset{{{3, -5}, {0, 0}, {0, -23}, {0, 0}, {0, -35}}};

// The ten spare gift places, in the main layer's frame without X_OFFSET.
inline constexpr std::array<eng::Vec2, 10> kRandomPos{{{480, 89},
                                                       {665, 221},
                                                       {235, 250},
                                                       {215.8f, 111.4f},
                                                       {339.1f, 280.2f},
                                                       {645.7f, 327.3f},
                                                       {89.6f, 233.6f},
                                                       {723.4f, 67.0f},
                                                       {203.0f, 380.7f},
                                                       {97.6f, 90.4f}}};

template <class Main>
class DecorationStage : public OrnamentOwner {
public:
    DecorationStage();

    void createUI();
    void loadOkBtn();
    void bindOkTouch(const std::shared_ptr<common::OkBtnBase>& button);
    void okEnter() override;
    void loadScrollUI(const std::string& name = "face");
    void scrollviewEnter();
    [[nodiscard]] std::vector<std::shared_ptr<common::Item>> getItem(const std::string& name);
    void loadDetectMask();
    void loadDownMask();
    void nextScrollview(const std::string& name, float delay = 0.2f);
    void ornamentDottedline(int typeId, const std::string& type, int index) override;
    void changeFace(int id, eng::Node* outline) override;
    void changeHand(int id, eng::Node* outline) override;
    void changeNecktie(int id, eng::Node* outline) override;
    void changeHat(int id, eng::Node* outline) override;
    void changeGift(int id, eng::Vec2 point) override;
    void finishsnowman();

    // ---- asked by the items ---------------------------------------------------------------
    [[nodiscard]] OrnamentPicture* ornamentOutline() override { return _ornDottedline.get(); }
    [[nodiscard]] const std::vector<std::weak_ptr<eng::Node>>& detectLines() override { return _detectLines; }
    [[nodiscard]] eng::Node* giftGround() override { return _otherdetectmask.get(); }
    [[nodiscard]] eng::Node* giftFront() override { return _downmask.get(); }
    [[nodiscard]] eng::Node* snowmanHead() override { return node(main()._snowHead); }
    [[nodiscard]] eng::Node* snowmanBody() override { return node(main()._snowBoy); }
    std::optional<eng::Vec2> takeRandomPos() override;
    [[nodiscard]] bool isBarOpen(const common::Scrollview* bar) override {
        return bar && bar == _scrollview.get() && !_barLeaving && !_finish;
    }

    int _stage = 1;
    std::shared_ptr<common::OkBtnBase> _okBtn;
    std::shared_ptr<common::Scrollview> _scrollview;
    std::shared_ptr<OrnamentPicture> _ornDottedline;
    std::vector<std::weak_ptr<eng::Node>> _detectLines;
    std::array<std::array<eng::Vec2, 5>, 4> _ornamentPos = kOrnamentPos;
    std::array<std::array<float, 5>, 4> _ornamentScale = kOrnamentScale;
    int _fadeTimes = 0;
    std::vector<std::weak_ptr<OrnamentPicture>> _lineids, _handlineids, _necktielineids, _hatlineids;
    std::vector<eng::Vec2> _randompos;
    int _giftCount = 0;
    bool _finish = false;
    std::shared_ptr<dv::ColorNode> _otherdetectmask, _downmask;
    // The bar on screen has started to slide out.
    bool _barLeaving = false;

private:
    Main& main() { return static_cast<Main&>(*this); }
    template <class P>
    static eng::Node* node(const P& p) {
        return p ? &*p : nullptr;
    }
    // Locks the bar for good and lets it slide out; fn runs when it is out.
    void quitBar(const std::shared_ptr<common::Scrollview>& bar, std::function<void()> fn);
    // Puts a face, arms, scarf or hat on the snowman in place of the earlier one.
    void placeOrnament(OrnamentType kind, int id, eng::Node* outline);
    std::vector<std::weak_ptr<OrnamentPicture>>& placedOf(OrnamentType kind);
    // A sparkle at the place, gone after 1 s.
    static void sparkle(eng::Node* parent, const std::string& plist, eng::Vec2 at, int z);
};

// ---- implementation -----------------------------------------------------------------------

template <class Main>
DecorationStage<Main>::DecorationStage() {
    const float X = host::settings().X_OFFSET;
    for (eng::Vec2 p : kRandomPos) _randompos.push_back({p.x + X, p.y});
}

template <class Main>
void DecorationStage<Main>::createUI() {
    loadOkBtn();
    loadScrollUI("face");
    dv::soundVoice::playEffectv("237198");
}

template <class Main>
void DecorationStage<Main>::loadOkBtn() {
    if (_okBtn) return;
    const float X = host::settings().X_OFFSET, Y = host::settings().Y_OFFSET;
    eng::Vec2 pos = X >= 60 ? eng::Vec2{660 + 2 * X, 810 + Y} : eng::Vec2{700 + 2 * X, 810 + Y};
    auto button = common::OkBtnBase::create({.pos = pos});
    button->to(&main(), 999);
    bindOkTouch(button);
    _okBtn = button;
    dv::soundEffect::play("23726037");
}

template <class Main>
void DecorationStage<Main>::bindOkTouch(const std::shared_ptr<common::OkBtnBase>& button) {
    button->btnEven = [this] {
        dv::soundEffect::play("23726038");
        switch (_stage) {
            case 1: nextScrollview("hand"); break;
            case 2: nextScrollview("necktie"); break;
            case 3: nextScrollview("hat"); break;
            case 4: nextScrollview("gift"); break;
            default: finishsnowman(); break;
        }
    };
}

template <class Main>
void DecorationStage<Main>::okEnter() {
    if (_okBtn) _okBtn->enter();
    dv::soundEffect::play("23726037");
}

template <class Main>
void DecorationStage<Main>::loadScrollUI(const std::string& name) {
    const float X = host::settings().X_OFFSET, Y = host::settings().Y_OFFSET;
    eng::Vec2 pos = X >= 60 ? eng::Vec2{810 + 2 * X, 230 + Y} : eng::Vec2{850 + 2 * X, 230 + Y};
    auto bar = common::Scrollview::create({.mainLayer = &main(),
                                           .clipImg = "common/ui/ui.png",
                                           .needPreview = false,
                                           .items = getItem(name),
                                           .itemsSpace = 140,
                                           .maxperpage = 3,
                                           .isScroll = true,
                                           .maxHeight = 320,
                                           .pos = pos});
    bar->to(&main(), 100).p(850 + X + dv::V::w_2(), 230 + Y);
    bar->bindTouch();
    dv::D::img("common/ui/ui2.png")->to(bar, 1000).p(bar->cw() / 2, bar->ch() / 2);
    for (auto& item : bar->_items) item->_bar = bar;
    _scrollview = bar;
    _barLeaving = false;
    scrollviewEnter();
    if (name == "gift") dv::NV::removeAd();
}

template <class Main>
void DecorationStage<Main>::scrollviewEnter() {
    auto bar = _scrollview;
    if (!bar) return;
    bar->_cannotMove = true;
    bar->_touchLock = true;
    dv::soundEffect::play("23726030");
    std::weak_ptr<common::Scrollview> weak = bar;
    bar->enter(
        [this, weak] {
            auto b = weak.lock();
            if (!b || b->isDestroyed()) return;
            b->preview(0.3f);
            b->performWithDelay(
                [this, weak] {
                    auto open = weak.lock();
                    if (!open || !isBarOpen(open.get())) return;
                    open->_touchLock = false;
                    open->_cannotMove = false;
                },
                0.3f * 2 * 2);
        },
        60, true);
}

template <class Main>
std::vector<std::shared_ptr<common::Item>> DecorationStage<Main>::getItem(const std::string& name) {
    std::vector<std::shared_ptr<common::Item>> items;
    const OrnamentKind* kind = ornamentKind(name);
    if (!kind) return items;
    if (kind->kind == OrnamentType::Gift) {
        loadDetectMask();
        loadDownMask();
    }
    for (int i = 1; i <= kind->items; ++i) {
        auto item = OrnamentItem::create(*kind, i, &main(), this);
        item->setScale(1);
        items.push_back(item);
    }
    return items;
}

template <class Main>
void DecorationStage<Main>::loadDetectMask() {
    if (_otherdetectmask) return;
    const float X = host::settings().X_OFFSET;
    _otherdetectmask = dv::U::loadNodeMask({.contentSize = {dv::V::w(), 420}, .color = {255, 255, 255}, .opacity = 0});
    _otherdetectmask->to(&main(), 12).p(280 + X, 204.1f);
}

template <class Main>
void DecorationStage<Main>::loadDownMask() {
    if (_downmask) return;
    const float X = host::settings().X_OFFSET;
    _downmask = dv::U::loadNodeMask({.contentSize = {340, 250}, .color = {255, 255, 255}, .opacity = 0});
    _downmask->to(&main(), 12).p(470 + X, 124);
}

template <class Main>
void DecorationStage<Main>::quitBar(const std::shared_ptr<common::Scrollview>& bar, std::function<void()> fn) {
    // No drop of this bar counts from now on, and a drop still in flight does not unlock it.
    bar->_touchLock = true;
    bar->_cannotMove = true;
    bar->setLockHolder(nullptr);
    _barLeaving = true;
    bar->quit(std::move(fn));
}

template <class Main>
void DecorationStage<Main>::nextScrollview(const std::string& name, float delay) {
    auto bar = _scrollview;
    if (!bar || _barLeaving) return;
    bar->_time = 0.3f;
    std::weak_ptr<common::Scrollview> weak = bar;
    quitBar(bar, [this, weak, name, delay] {
        if (auto b = weak.lock()) b->removeFromParent(true);
        _scrollview = nullptr;
        main().performWithDelay(
            [this, name] {
                ++_stage;
                loadScrollUI(name);
            },
            delay);
    });
}

template <class Main>
void DecorationStage<Main>::ornamentDottedline(int typeId, const std::string& type, int index) {
    if (typeId < 1 || typeId > 4 || index < 1 || index > 5) return;
    if (!_ornDottedline) {
        auto line = std::make_shared<OrnamentPicture>();
        line->setClassName("Outline");
        eng::Node* stage = node(main()._leftNode);
        if (!stage) return;
        line->to(stage, 1000);
        _ornDottedline = line;
        _detectLines.push_back(line);
    }
    auto& line = *_ornDottedline;
    line.stopAllActions();
    line.display(typeId == 1 ? std::string("snowman/UI/dotted/look.png")
                             : "snowman/UI/dotted/" + type + std::to_string(index) + ".png");
    line._id = typeId;
    auto row = static_cast<size_t>(typeId - 1), col = static_cast<size_t>(index - 1);
    line.p(_ornamentPos[row][col]).scale(_ornamentScale[row][col]);
    _fadeTimes = 0;
    line.show();
    dv::A::cycle({dv::A::fn([this] {
                      ++_fadeTimes;
                      if (_fadeTimes % 6 == 1 || _fadeTimes % 6 == 2) dv::soundEffect::play("23720009");
                  }),
                  dv::A::fadeTo(0.5f, 0), dv::A::fadeTo(0.5f, 255)})
        .at(_ornDottedline);
}

template <class Main>
std::vector<std::weak_ptr<OrnamentPicture>>& DecorationStage<Main>::placedOf(OrnamentType kind) {
    switch (kind) {
        case OrnamentType::Face: return _lineids;
        case OrnamentType::Hand: return _handlineids;
        case OrnamentType::Necktie: return _necktielineids;
        default: return _hatlineids;
    }
}

template <class Main>
void DecorationStage<Main>::sparkle(eng::Node* parent, const std::string& plist, eng::Vec2 at, int z) {
    if (!eng::alive(parent)) return;
    auto particle = dv::P::newParticle(plist, at.x, at.y);
    particle->to(parent, z);
    particle->performWithDelay(
        [w = std::weak_ptr<eng::Node>(particle)] {
            if (auto n = w.lock()) n->removeFromParent(true);
        },
        1);
}

template <class Main>
void DecorationStage<Main>::placeOrnament(OrnamentType kind, int id, eng::Node* outline) {
    auto* line = dynamic_cast<OrnamentPicture*>(outline);
    if (!line || id < 1 || id > 5) return;
    auto& placed = placedOf(kind);
    for (auto& w : placed) {
        auto old = w.lock();
        if (!old || old->isDestroyed()) continue;
        if (kind == OrnamentType::Face && old->_id != line->_id) continue;
        old->removeFromParent(true);
    }
    placed.clear();

    bool onHead = kind == OrnamentType::Face || kind == OrnamentType::Hat;
    eng::Node* part = onHead ? snowmanHead() : snowmanBody();
    if (!eng::alive(part)) return;
    eng::Vec2 place = part->convertToNodeSpace(dv::chain(outline).worldpoint());
    if (kind == OrnamentType::Face) place.y -= 10;
    if (kind == OrnamentType::Hat) place += kHatOffset[static_cast<size_t>(id) - 1];

    auto put = [&](const std::string& file, int z, float scale) {
        auto picture = std::make_shared<OrnamentPicture>(file);
        picture->to(part, z).p(place).scale(scale);
        common::PMethod.changeNewAnchorP(picture, {0.5f, 1});
        picture->_id = line->_id;
        placed.push_back(picture);
        common::PMethod.feedback(picture);
    };
    std::string n = std::to_string(id);
    switch (kind) {
        case OrnamentType::Face: put("snowman/UI/look" + n + ".png", 2, 1); break;
        case OrnamentType::Hand: put("snowman/UI/hand" + n + ".png", 2, 1); break;
        case OrnamentType::Necktie:
            if (id == 4) {
                put("snowman/UI/scarf4_1.png", 2, 1);
                put("snowman/UI/scarf4_2.png", -1, 1);
            } else {
                put("snowman/UI/scarf" + n + ".png", 2, id == 1 ? 1.1f : 1);
            }
            break;
        case OrnamentType::Hat: put("snowman/UI/hat" + n + ".png", 2, kHatScales[static_cast<size_t>(id) - 1]); break;
        case OrnamentType::Gift: break;
    }
    sparkle(part, "particle/pindaoju.plist", kind == OrnamentType::Hand ? eng::Vec2{115, 108} : place, 2);
    dv::soundEffect::play("23726036");
}

template <class Main>
void DecorationStage<Main>::changeFace(int id, eng::Node* outline) {
    placeOrnament(OrnamentType::Face, id, outline);
}
template <class Main>
void DecorationStage<Main>::changeHand(int id, eng::Node* outline) {
    placeOrnament(OrnamentType::Hand, id, outline);
}
template <class Main>
void DecorationStage<Main>::changeNecktie(int id, eng::Node* outline) {
    placeOrnament(OrnamentType::Necktie, id, outline);
}
template <class Main>
void DecorationStage<Main>::changeHat(int id, eng::Node* outline) {
    placeOrnament(OrnamentType::Hat, id, outline);
}

template <class Main>
std::optional<eng::Vec2> DecorationStage<Main>::takeRandomPos() {
    if (_randompos.empty()) return std::nullopt;
    auto i = static_cast<size_t>(dv::N::random(0, static_cast<int>(_randompos.size()) - 1));
    eng::Vec2 p = _randompos[i];
    _randompos.erase(_randompos.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

template <class Main>
void DecorationStage<Main>::changeGift(int id, eng::Vec2 point) {
    eng::Node* stage = node(main()._leftNode);
    if (!stage) return;
    float s = 1 - (point.y - 200) / 200 * 0.3f - (id == 1 ? 0.05f : 0);
    auto gift = std::make_shared<OrnamentPicture>(id == 1 ? std::string("snowman/UI/other1_1.png")
                                                          : "snowman/UI/other" + std::to_string(id) + ".png");
    gift->setClassName("GiftPicture");
    gift->_id = id;
    gift->to(&main(), 700).p(point).scale(s);
    auto edge = dv::D::img();
    edge->to(gift.get()).p(0, 0);
    float bottom = edge->worldpoint().y;
    common::PMethod.resetParent(gift, stage);

    int z = s < 1.1f ? (id == 1 ? 370 - static_cast<int>(std::floor(bottom))
                                : 300 - static_cast<int>(std::floor(gift->py())))
                     : 300 + 2 * 700 - static_cast<int>(std::floor(bottom));
    gift->z(z);
    if (id == 1 && s > 1) gift->setAnchorPoint({0.5f, 0.35f});
    common::PMethod.changeNewAnchorP(gift, {0.5f, 0});
    common::PMethod.feedback(gift);

    if (++_giftCount >= 10) finishsnowman();
    dv::soundEffect::play("23726034");
    sparkle(&main(), "particle/fangzhi.plist", point, z + 1);
}

template <class Main>
void DecorationStage<Main>::finishsnowman() {
    if (_finish) return;
    _finish = true;
    if (_okBtn) {
        _okBtn->unbindTouch();
        _okBtn->leave();
    }
    dv::soundEffect::play("23726038");
    auto done = [this] {
        if (_scrollview) _scrollview->removeFromParent(true);
        _scrollview = nullptr;
        if (auto& side = main()._sidePobo) {
            side->z(300);
            side->finalRun();
        }
        if (_ornDottedline) {
            _ornDottedline->stopAllActions();
            _ornDottedline->removeFromParent(true);
        }
        _ornDottedline = nullptr;
    };
    if (auto bar = _scrollview) quitBar(bar, done);
    else done();
}

}  // namespace snowman
