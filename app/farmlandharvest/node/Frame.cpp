/*
 * Shows six plants on their soil, with a hidden group of sacks, and swaps one set for the other
 * behind smoke. Rendering builds both sets at once and hands the frame to the intro layer's
 * appearFrame; the callback given there starts a 3 second wait that ends in loadSmoke. The nodes
 * are kept in members, so the swap only toggles visibility.
 */
#include "app/farmlandharvest/node/Frame.h"

#include <array>

#include "app/farmlandharvest/layer/CartoonLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace farmlandharvest {

namespace {

struct Part {
    const char* file;
    eng::Vec2 place;
    float scale;
};
// The sack group, drawn in this order, around (253.8, 200).
constexpr std::array<Part, 8> kSacks{{
    {"farmlandharvest/tipbagshadow.png", {-80, 20}, 1.2f},
    {"riceshelling/bag.png", {-80, 20}, 0.7f},
    {"farmlandharvest/tipbagshadow.png", {80, 20}, 1.2f},
    {"riceshelling/bag.png", {80, 20}, 0.7f},
    {"farmlandharvest/tipbagshadow.png", {0, -46}, 1},
    {"farmlandharvest/tiprice_bag1.png", {0.5f, 36.4f}, 1},
    {"farmlandharvest/tipbagrice.png", {0.3f, 37.6f}, 1},
    {"farmlandharvest/tiprice_bag2.png", {0, 0}, 1},
}};

constexpr std::array<float, 3> kColumns{170, 250, 330};
struct Row {
    float y;
    int z;
};
// The lower row has the higher z, so it draws in front of the upper one.
constexpr std::array<Row, 2> kRows{{{210, 1}, {120, 2}}};

}  // namespace

Frame::Frame(Cartoon* main) : _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    loadDisplay();
    loadRice();
    appear();
}

void Frame::loadDisplay() { setTexture("common/cartoon/frame.png"); }

void Frame::loadRice() {
    for (const Row& row : kRows) {
        for (float x : kColumns) {
            auto plant = dv::D::img("farmlandharvest/tiprice.png");
            // Anchored at the foot, so the pulse in loadSmoke scales the plant from the soil up.
            plant->to(this, row.z).anchor(0.5f, 0).p(x, row.y);
            auto soil = dv::D::img("farmlandharvest/tipfields.png");
            soil->to(this, row.z).p(x, row.y - 5).scale(1.3f);
            _rice.push_back(plant);
            _fields.push_back(soil);
        }
    }
    _richRice = dv::D::img();
    _richRice->to(this, 3).p(253.8f, 200).hide();
    int order = 0;
    // Places are offsets from the group's position: {-80, 20} lands at (173.8, 220). The rising z
    // keeps the array's order.
    for (const Part& part : kSacks) dv::D::img(part.file)->to(_richRice, order++).p(part.place).scale(part.scale);
}

void Frame::appear() {
    _main->_frameDelayTime = 0.1f;
    const float t = Cartoon::voiceTime("v237139", 3);
    auto self = eng::Node::Weak(weak_from_this());
    _main->appearFrame(
        this,
        [this, self] {
            // The callback is handed to the layer and could outlive the bubble, so the weak handle
            // is tested before any member is touched.
            if (!eng::alive(self)) return;
            dv::A::line({dv::A::delay(3), dv::A::fn([this] { loadSmoke(); })}).at(this);
        },
        t);
}

void Frame::loadSmoke() {
    auto smoke = dv::D::img("common/cartoon/smoke/smoke_1.png");
    smoke->to(this, 20).p(253.8f, 251.5f).scale(2).hide();
    for (auto& plant : _rice) dv::A::line({dv::A::scaleTo(0.2f, 0.8f), dv::A::scaleTo(0.2f, 1.1f)}).at(plant);
    // The 0.4 delay equals the plants' two scalings of 0.2, so the swap falls at the end of their
    // pulse, just as the smoke appears. Ten frames of 0.1 then play for 1 second before the smoke
    // is removed.
    dv::A::line({dv::A::delay(0.4f), dv::A::show(), dv::A::fn([this] {
                     for (auto& plant : _rice) plant->hide();
                     for (auto& soil : _fields) soil->hide();
                     _richRice->show();
                     dv::soundEffect::play("23709002");
                 }),
                 dv::A::file("common/cartoon/smoke/smoke_", 10, 0.1f), dv::A::hide(), dv::A::remove()})
        .at(smoke);
}

}  // namespace farmlandharvest
