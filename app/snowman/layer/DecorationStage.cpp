/*
 * Runs the decorating as a chain of item bars. loadScrollUI fills a bar with one kind of item,
 * scrollviewEnter slides it in locked and unlocks it after a preview, and the tick button leads to
 * nextScrollview, which slides it out, raises the main layer's _stage and loads the next. In
 * between, the items call the OrnamentOwner overrides to blink an outline, place a picture or lay
 * a gift. Delayed callbacks hold the bar weakly, and isBarOpen tells whether it is still the one
 * in use.
 */
#include "app/snowman/layer/DecorationStage.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowboy.h"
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

namespace {

// A hat sits a little off its outline, by hat.
constexpr std::array<eng::Vec2, 5> kHatOffset{{{3, -5}, {0, 0}, {0, -23}, {0, 0}, {0, -35}}};

using common::X;
using common::Y;

// A particle at the place, gone after 1 s.

}  // namespace

void DecorationStage::createUI() {
    loadOkBtn();
    loadScrollUI("face");
    dv::soundVoice::playEffectv("237198");
}

void DecorationStage::loadOkBtn() {
    if (_okBtn) return;
    const float X = common::X(), Y = common::Y();
    // From an X of 60 the button sits 40 further left: X = 59 gives 700 + 118 = 818, X = 60 gives
    // 660 + 120 = 780. The bar's place follows the same rule.
    eng::Vec2 pos = X >= 60 ? eng::Vec2{660 + 2 * X, 810 + Y} : eng::Vec2{700 + 2 * X, 810 + Y};
    auto button = common::OkBtnBase::create({.pos = pos});
    button->to(&main(), 999);
    bindOkTouch(button);
    _okBtn = button;
    dv::soundEffect::play("23726037");
}

void DecorationStage::bindOkTouch(const std::shared_ptr<common::OkBtnBase>& button) {
    // The button is the layer's child: the layer is there whenever it calls.
    button->btnEven = [this] {
        dv::soundEffect::play("23726038");
        // _stage tells which bar is showing, so each case names the one after it. It rises to 5
        // with the gift bar, where the default ends the decorating.
        switch (main()._stage) {
            case 1: nextScrollview("hand"); break;
            case 2: nextScrollview("necktie"); break;
            case 3: nextScrollview("hat"); break;
            case 4: nextScrollview("gift"); break;
            default: finishsnowman(); break;
        }
    };
}

void DecorationStage::okEnter() {
    if (_okBtn) _okBtn->enter();
    dv::soundEffect::play("23726037");
}

void DecorationStage::loadScrollUI(const std::string& name) {
    const float X = common::X(), Y = common::Y();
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
    // The items are built before the bar, as an argument of its creation, so they can be told of
    // it only now.
    for (auto& item : bar->_items) item->_bar = bar;
    _scrollview = bar;
    // Must be cleared before the entrance: isBarOpen is false while this flag is set, and the new
    // bar would then never be unlocked.
    _barLeaving = false;
    scrollviewEnter();
    if (name == "gift") dv::NV::removeAd();
}

void DecorationStage::scrollviewEnter() {
    auto bar = _scrollview;
    if (!bar) return;
    // Locked for the whole slide and preview; the innermost callback below opens it again.
    bar->_cannotMove = true;
    bar->_touchLock = true;
    dv::soundEffect::play("23726030");
    // The callbacks are handed to the bar itself, so a strong pointer in them could keep it alive.
    std::weak_ptr<common::Scrollview> weak = bar;
    bar->enter(
        [this, weak] {
            auto b = weak.lock();
            if (!b || b->isDestroyed()) return;
            b->preview(0.3f);
            b->performWithDelay(
                [this, weak] {
                    auto open = weak.lock();
                    // The tick button may have sent the bar away during the wait; the lock set by
                    // quitBar must then stay.
                    if (!open || !isBarOpen(open.get())) return;
                    open->_touchLock = false;
                    // The unlock comes 0.3 * 2 * 2 = 1.2 s after the preview starts.
                    open->_cannotMove = false;
                },
                0.3f * 2 * 2);
        },
        60, true);
}

std::vector<std::shared_ptr<common::Item>> DecorationStage::getItem(const std::string& name) {
    std::vector<std::shared_ptr<common::Item>> items;
    const OrnamentKind* kind = ornamentKind(name);
    // An unknown name gives an empty list, and so an empty bar.
    if (!kind) return items;
    if (kind->kind == OrnamentType::Gift) {
        // Only gifts are dropped on the ground, so the two zones are made with the gift bar. Both
        // loaders return at once if their zone exists.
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

void DecorationStage::loadDetectMask() {
    if (_otherdetectmask) return;
    // With opacity 0 nothing is drawn: the node is only an area that giftGround hands to the
    // items.
    _otherdetectmask = dv::U::loadNodeMask({.contentSize = {dv::V::w(), 420}, .color = {255, 255, 255}, .opacity = 0});
    _otherdetectmask->setClassName("GroundZone");
    _otherdetectmask->to(&main(), 12).p(280 + X(), 204.1f);
}

void DecorationStage::loadDownMask() {
    if (_downmask) return;
    _downmask = dv::U::loadNodeMask({.contentSize = {340, 250}, .color = {255, 255, 255}, .opacity = 0});
    _downmask->setClassName("FrontZone");
    _downmask->to(&main(), 12).p(470 + X(), 124);
}

void DecorationStage::quitBar(const std::shared_ptr<common::Scrollview>& bar, std::function<void()> fn) {
    // No drop counts from now on, and the end of a flight does not unlock the bar.
    bar->_touchLock = true;
    bar->_cannotMove = true;
    bar->setLockHolder(nullptr);
    _barLeaving = true;
    bar->quit(std::move(fn));
}

void DecorationStage::nextScrollview(const std::string& name, float delay) {
    auto bar = _scrollview;
    // A second tap finds the bar leaving, or none at all during the delay, and stops here, so
    // _stage rises once for each bar.
    if (!bar || _barLeaving) return;
    bar->_time = 0.3f;
    std::weak_ptr<common::Scrollview> weak = bar;
    quitBar(bar, [this, weak, name, delay] {
        if (auto b = weak.lock()) b->removeFromParent(true);
        _scrollview = nullptr;
        // The wait runs on the main layer, and the callback reaches this stage through the layer
        // it is given.
        main().later(delay, [name](Main& m) {
            ++m._stage;
            m.decoration().loadScrollUI(name);
        });
    });
}

void DecorationStage::ornamentDottedline(int typeId, const std::string& type, int index) {
    Main& m = main();
    // typeId and index count from 1: typeId 2 with index 3 reads row 1, column 2. A zero would
    // wrap to a huge size_t, which the tests below turn away before the tables are read.
    const auto row = static_cast<size_t>(typeId - 1), col = static_cast<size_t>(index - 1);
    if (typeId < 1 || row >= m._ornamentPos.size() || index < 1 || col >= m._ornamentPos[row].size()) return;
    if (!_ornDottedline) {
        if (!m._leftNode) return;
        auto line = std::make_shared<OrnamentPicture>();
        line->setClassName("Outline");
        line->to(m._leftNode, 1000);
        _ornDottedline = line;
        // One outline serves all picks, so it joins the detect list once.
        m._detectLines.push_back(line);
    }
    OrnamentPicture& line = *_ornDottedline;
    // Ends the blinking of the earlier pick; otherwise two cycles would run on the same node.
    line.stopAllActions();
    // Type 1 shares one outline for all its items. Other types have one each: "hat" with index 2
    // gives "snowman/UI/dotted/hat2.png".
    line.display(typeId == 1 ? std::string("snowman/UI/dotted/look.png")
                             : "snowman/UI/dotted/" + type + std::to_string(index) + ".png");
    line._id = typeId;
    const auto& scales = m._ornamentScale[row];
    // A place without a scale in the table is shown at 1.
    line.p(m._ornamentPos[row][col]).scale(col < scales.size() ? scales[col] : 1.0f);
    _fadeTimes = 0;
    line.show();
    dv::A::cycle({dv::A::fn([this] {
                      ++_fadeTimes;
                      // A blink lasts 1 s. The sound comes with two blinks and rests for four:
                      // blinks 1, 2, 7, 8, 13 and so on.
                      if (_fadeTimes % 6 == 1 || _fadeTimes % 6 == 2) dv::soundEffect::play("23720009");
                  }),
                  dv::A::fadeTo(0.5f, 0), dv::A::fadeTo(0.5f, 255)})
        .at(_ornDottedline);
}

const std::vector<std::weak_ptr<eng::Node>>& DecorationStage::detectLines() { return main()._detectLines; }
eng::Node* DecorationStage::giftGround() { return _otherdetectmask.get(); }
eng::Node* DecorationStage::giftFront() { return _downmask.get(); }
eng::Node* DecorationStage::snowmanHead() { return main()._snowHead.node.get(); }
eng::Node* DecorationStage::snowmanBody() { return main()._snowBoy.get(); }

bool DecorationStage::isBarOpen(const common::Scrollview* bar) {
    // The first test matters between bars: a null bar would otherwise equal the null _scrollview.
    return bar && bar == _scrollview.get() && !_barLeaving && !_finish;
}

std::vector<std::weak_ptr<OrnamentPicture>>& DecorationStage::placedOf(OrnamentType kind) {
    switch (kind) {
        case OrnamentType::Face: return _lineids;
        case OrnamentType::Hand: return _handlineids;
        case OrnamentType::Necktie: return _necktielineids;
        default: return _hatlineids;
    }
}

const std::vector<std::weak_ptr<OrnamentPicture>>& DecorationStage::placed(OrnamentType kind) const {
    // The cast lets both accessors share one switch; placedOf itself changes nothing.
    return const_cast<DecorationStage*>(this)->placedOf(kind);
}

void DecorationStage::placeOrnament(OrnamentType kind, int id, eng::Node* outline) {
    auto* line = dynamic_cast<OrnamentPicture*>(outline);
    // The id must be 1 to 5, since id - 1 indexes the hat tables below.
    if (!eng::alive(line) || id < 1 || id > 5) return;
    auto& placed = placedOf(kind);
    for (auto& w : placed) {
        auto old = w.lock();
        // The snowman's parts own the pictures; an entry here may have outlived its picture.
        if (!old || old->isDestroyed()) continue;
        if (kind == OrnamentType::Face && old->_id != line->_id) continue;
        old->removeFromParent(true);
    }
    placed.clear();

    const bool onHead = kind == OrnamentType::Face || kind == OrnamentType::Hat;
    eng::Node* part = onHead ? snowmanHead() : snowmanBody();
    if (!eng::alive(part)) return;
    // Takes the outline's place on screen into the part's own space, so the picture lands where
    // the outline blinks and then belongs to that part.
    eng::Vec2 place = part->convertToNodeSpace(dv::chain(outline).worldpoint());
    if (kind == OrnamentType::Face) place.y -= 10;
    // Hat 3 reads entry 2, {0, -23}, and so sits 23 below its outline.
    if (kind == OrnamentType::Hat) place += kHatOffset[static_cast<size_t>(id) - 1];

    auto put = [&](const std::string& file, int z, float scale) {
        auto picture = std::make_shared<OrnamentPicture>(file);
        picture->to(part, z).p(place).scale(scale);
        common::PMethod.changeNewAnchorP(picture, {0.5f, 1});
        // This is the outline's _id, which holds the typeId, not the id of the chosen item.
        picture->_id = line->_id;
        placed.push_back(picture);
        common::PMethod.feedback(picture);
    };
    const std::string n = std::to_string(id);
    switch (kind) {
        case OrnamentType::Face: put("snowman/UI/look" + n + ".png", 2, 1); break;
        case OrnamentType::Hand: put("snowman/UI/hand" + n + ".png", 2, 1); break;
        case OrnamentType::Necktie:
            if (id == 4) {
                // Scarf 4 is two pictures, one on each side of the body. Both go into the list, so
                // the next scarf takes both off.
                put("snowman/UI/scarf4_1.png", 2, 1);
                put("snowman/UI/scarf4_2.png", -1, 1);  // behind the body
            } else {
                put("snowman/UI/scarf" + n + ".png", 2, id == 1 ? 1.1f : 1);
            }
            break;
        case OrnamentType::Hat: put("snowman/UI/hat" + n + ".png", 2, kHatScales[static_cast<size_t>(id) - 1]); break;
        case OrnamentType::Gift: break;
    }
    // For the hands the burst has a fixed point on the body; for the other kinds it is where the
    // picture was put.
    dv::P::burst("particle/pindaoju.plist", part, kind == OrnamentType::Hand ? eng::Vec2{115, 108} : place, 2, 1);
    dv::soundEffect::play("23726036");
}

void DecorationStage::changeFace(int id, eng::Node* outline) { placeOrnament(OrnamentType::Face, id, outline); }
void DecorationStage::changeHand(int id, eng::Node* outline) { placeOrnament(OrnamentType::Hand, id, outline); }
void DecorationStage::changeNecktie(int id, eng::Node* outline) { placeOrnament(OrnamentType::Necktie, id, outline); }
void DecorationStage::changeHat(int id, eng::Node* outline) { placeOrnament(OrnamentType::Hat, id, outline); }

std::optional<eng::Vec2> DecorationStage::takeRandomPos() {
    auto& spare = main()._randompos;
    // An empty list must leave here, as the upper bound below would be -1.
    if (spare.empty()) return std::nullopt;
    const auto i = static_cast<size_t>(dv::N::random(0, static_cast<int>(spare.size()) - 1));
    const eng::Vec2 p = spare[i];
    // The spot leaves the main layer's list, so that entry is not handed out again.
    spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

void DecorationStage::changeGift(int id, eng::Vec2 point) {
    Main& m = main();
    if (!m._leftNode) return;
    // Higher on the snow is farther away and smaller: y = 200 gives 1, y = 400 gives 0.7, y = 100
    // gives 1.15. Gift 1 is 0.05 smaller throughout.
    const float s = 1 - (point.y - 200) / 200 * 0.3f - (id == 1 ? 0.05f : 0);
    auto gift = std::make_shared<OrnamentPicture>(id == 1 ? std::string("snowman/UI/other1_1.png")
                                                          : "snowman/UI/other" + std::to_string(id) + ".png");
    gift->setClassName("GiftPicture");
    gift->_id = id;
    gift->to(&m, 700).p(point).scale(s);
    // An empty child at the gift's own origin: its world point gives the height of the gift's
    // lower edge, with scale and anchor already counted.
    auto edge = dv::D::img();
    edge->to(gift.get()).p(0, 0);
    const float bottom = edge->worldpoint().y;
    // bottom was read before this move, in world units; py() below is read after it, in the space
    // of _leftNode.
    common::PMethod.resetParent(gift, m._leftNode);

    // Behind the snowman by depth, or well in front of it.
    const int z = s < 1.1f ? (id == 1 ? 370 - static_cast<int>(std::floor(bottom))
                                      : 300 - static_cast<int>(std::floor(gift->py())))
                           : 300 + 2 * 700 - static_cast<int>(std::floor(bottom));
    // The lower gift gets the higher z and covers those farther back: in the front case a bottom
    // at 100 gives 300 + 1400 - 100 = 1600, one at 150.5 gives 1550. For gifts other than 1 the
    // front case begins below a y of about 133.
    gift->z(z);
    if (id == 1 && s > 1) gift->setAnchorPoint({0.5f, 0.35f});
    common::PMethod.changeNewAnchorP(gift, {0.5f, 0});
    common::PMethod.feedback(gift);

    // The count rises first, so the tenth gift itself ends the stage; its sound and burst still
    // follow.
    if (++m._giftCount >= 10) finishsnowman();
    dv::soundEffect::play("23726034");
    dv::P::burst("particle/fangzhi.plist", &m, point, z + 1, 1);
}

void DecorationStage::finishsnowman() {
    if (_finish) return;
    // Set before anything else: isBarOpen is false from here on, and a second call from the tick
    // button or another gift returns above.
    _finish = true;
    if (_okBtn) {
        _okBtn->unbindTouch();
        _okBtn->leave();
    }
    dv::soundEffect::play("23726038");
    // Runs once the bar has slid out, or at once when there is none, so the closing run does not
    // start over a bar still on screen.
    auto done = [this] {
        if (_scrollview) _scrollview->removeFromParent(true);
        _scrollview = nullptr;
        if (auto& side = main()._sidePobo) {
            side->z(300);
            side->finalRun();
        }
        if (_ornDottedline) {
            // The blink repeats without end and counts through this object, so it is stopped
            // before the outline is let go.
            _ornDottedline->stopAllActions();
            _ornDottedline->removeFromParent(true);
        }
        _ornDottedline = nullptr;
    };
    if (auto bar = _scrollview) quitBar(bar, done);
    else done();
}

}  // namespace snowman
