#pragma once
// Helpers for the pot, flavour and stirring stages of the making scene: the soup plate's
// pours, the flavour items of the menu as a finger finds them, and the stirring spoon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Uiflavour.h"
#include "engine/nodes/ClippingNode.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace soupkit {

class PotFixture : public Fixture {
protected:
    [[nodiscard]] warmsoupmake::Pot* pot() const { return live(main->_pot); }
    [[nodiscard]] warmsoupmake::Plate* soupPlate() const { return live(main->_soupPlate); }
    [[nodiscard]] warmsoupmake::Spoon* spoon() const { return live(main->_spoon); }

    // The floating pieces in the pot by food name ("leaf", "corn", "meat", "potato").
    [[nodiscard]] int floating(const std::string& name) const {
        int n = 0;
        for (auto* s : findAllOf<eng::Sprite>(main->_viewNode.get()))
            n += s->getFile().find("warmsoupmake/potfood/" + name + "/") == 0 && !s->isDestroyed();
        return n;
    }

    // Drags the resting soup plate left past the pour line; the pour then runs by itself.
    void pourSoupPlate() {
        auto* plate = soupPlate();
        ASSERT_TRUE(plate);
        ASSERT_FALSE(plate->_lock);
        const eng::Vec2 from = center(plate);
        drag(from, from + eng::Vec2{-120, 0}, 6);
    }
    // Pours the four foods; after the fourth the flavour menu comes.
    void pourAll() {
        for (int food = 1; food <= 4; ++food) {
            pourSoupPlate();
            advance(2.2f);
        }
    }

    // The item of flavour `id` in the menu, or null.
    [[nodiscard]] warmsoupmake::Uiflavour* flavourItem(int id) const {
        if (!ui()) return nullptr;
        for (auto& item : ui()->_foods)
            if (auto* f = dynamic_cast<warmsoupmake::Uiflavour*>(item.get()); f && f->_typeId == id && !f->isDestroyed())
                return f;
        return nullptr;
    }
    // Whether a finger can take the item now: it shows in the menu's window.
    [[nodiscard]] bool reachable(const eng::Node* item) const {
        if (!item || !item->isVisibleInTree() || !common::gui::ScrollView::inBand(item->getPosition().y)) return false;
        auto* clip = ui() ? ui()->_clip.get() : nullptr;
        return clip && clip->stencilCovers(center(item));
    }
    // Waits (up to 20 s of the list's own scrolling) until the item can be taken; its centre.
    eng::Vec2 waitForFlavour(int id) {
        for (int i = 0; i < 1200 && !reachable(flavourItem(id)); ++i) step();
        EXPECT_TRUE(reachable(flavourItem(id))) << "flavour " << id << " never showed";
        return flavourItem(id) ? center(flavourItem(id)) : eng::Vec2{};
    }

    // A point of the view node on the screen.
    [[nodiscard]] eng::Vec2 view(float x, float y) const { return onScreen({x, y}); }

    // Takes flavour `id` and brings it over the pot (a pouring bottle pours there; a shaker
    // turns over). The finger stays down for a shaker.
    void takeToPot(int id, int finger = 0) {
        const eng::Vec2 from = waitForFlavour(id);
        down(finger, from);
        step();
        const eng::Vec2 to = view(-20, 150);
        for (int i = 1; i <= 8; ++i) {
            move(finger, from + (to - from) * (static_cast<float>(i) / 8));
            step();
        }
    }
    // Shakes a taken shaker in the box for `seconds`, a small move every frame.
    void shake(float seconds, int finger = 0) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int f = 0; f < frames; ++f) {
            move(finger, view(-20 + static_cast<float>(f % 2) * 6, 150));
            step();
        }
    }
    // A whole pouring bottle: taken, brought to the pot, poured, gone.
    void pourFlavour(int id) {
        takeToPot(id);
        up(0, view(-20, 150));
        step();
        advance(3);
    }
    // A whole shaker with `shakes` completed shakes and the finger lifted.
    void shakeFlavour(int id, int shakes) {
        takeToPot(id);
        shake(0.6f + 1.5f * static_cast<float>(shakes - 1) + 1.1f);
        up(0, view(-20, 150));
        step();
        advance(2);
    }

    // Drags the stirring spoon round in small circles for `frames` frames.
    void stir(int frames, int finger = 0) {
        auto* s = spoon();
        ASSERT_TRUE(s);
        const eng::Vec2 c = center(s);
        down(finger, c);
        step();
        for (int f = 1; f <= frames; ++f) {
            const float a = static_cast<float>(f) * 0.35f;
            move(finger, c + eng::Vec2{std::cos(a) * 60 - 60, std::sin(a) * 25});
            step();
        }
        up(finger, c);
        step();
    }
};

}  // namespace soupkit
