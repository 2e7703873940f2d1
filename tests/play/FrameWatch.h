#pragma once
// Watches a road (RoadBase.h) on drawn frames at the window's shape, and writes frames for
// people to look at. Before each gesture and at the end of each stage it draws the frame with
// a clear colour no picture uses and checks:
//   - "uncovered": no window pixel shows the clear colour;
//   - "outside":   the node the gesture aims at (and the guide hand when one shows) lies
//                  wholly inside the window;
//   - "covered":   no opaque picture drawn above that node hides more than a small part of it
//                  (the frame is drawn with and without the node: where they agree, the node
//                  does not show); the node counts with what it carries (food on a plate)
//                  unless the road asks for its own picture, and without the part of it that
//                  lies under pictures it is meant to sit behind (a pot's front rim, a spoon
//                  in the pot), which the road names;
// and on every step:
//   - "head":      the head and hat bones of every figure (bones "*_tou", "*_mao*") lie inside
//                  the window while the figure is on screen; a figure moving sideways may
//                  cross the left or right edge (walking in or out), one moving up or down
//                  the top or bottom edge.
// Each finding has a key "check:stage:what" ("head:stage:figure"); the first one of a key is
// kept, with its detail.
//
//   framecheck::Watch watch(*gl, {.framesDir = "out", .every = 2});
//   road.play();          // roadkit::watcher() points at the watch while it lives
//   for (auto& f : watch.findings()) ...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/kit/Shapes.h"
#include "tests/play/RoadBase.h"

namespace framecheck {

struct Finding {
    std::string key;     // "check:stage:what"
    std::string detail;  // the first time it was seen, with numbers
};

struct Options {
    std::string framesDir;  // empty: no frames written
    float every = 2;        // seconds between frames written while a stage runs
    float coveredAtMost = 0.2f;  // the part of a target that pictures above it may hide
};

class Watch : public roadkit::Watcher {
public:
    Watch(eng::Headless& gl, Options o) : gl_(gl), o_(std::move(o)) {
        previous_ = roadkit::watcher();
        roadkit::watcher() = this;
        if (!o_.framesDir.empty()) std::filesystem::create_directories(o_.framesDir);
    }
    ~Watch() override { roadkit::watcher() = previous_; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    [[nodiscard]] const std::vector<Finding>& findings() const { return findings_; }
    [[nodiscard]] int checks() const { return checks_; }
    // The innermost stage the road failed in, empty while it has not.
    [[nodiscard]] const std::string& failedIn() const { return failedIn_; }
    [[nodiscard]] std::string stageName() const { return stages_.empty() ? std::string("start") : stages_.back(); }

    // ---- what the road says ------------------------------------------------------------------
    void stepped(const roadkit::RoadBase& road) override {
        time_ = road.simulated;
        heads();
        if (!o_.framesDir.empty() && time_ + 1e-6 >= nextFrame_) {
            nextFrame_ = (std::floor(time_ / o_.every + 1e-6) + 1) * o_.every;
            write(draw(), "");
        }
    }
    void aimed(const roadkit::RoadBase& road, const eng::Node* target, const std::string& what, bool ownPicture,
               const std::vector<const eng::Node*>& behind) override {
        time_ = road.simulated;
        const eng::Image frame = draw();
        uncovered(frame);
        aimedAt(frame, target, what, ownPicture, behind);
        for (const eng::Sprite* hand : guideHands()) aimedAt(frame, hand, "guide hand", false, {});
    }
    void began(const roadkit::RoadBase& road, const std::string& stage) override {
        time_ = road.simulated;
        stages_.push_back(stage);
    }
    void ended(const roadkit::RoadBase& road, const std::string& stage, bool ok) override {
        time_ = road.simulated;
        if (!ok && failedIn_.empty()) failedIn_ = stage;
        if (ok) {
            const eng::Image frame = draw();
            uncovered(frame);
            if (!o_.framesDir.empty()) write(frame, "_end");
        }
        if (!stages_.empty()) stages_.pop_back();
        (void)stage;
    }

    // ---- drawing -----------------------------------------------------------------------------
    // The frame as the window shows it, over the clear colour.
    eng::Image draw() {
        auto& r = *gl_.renderer;
        r.setClearColor(kit::kClearColour);  // magenta, which no picture of the game shows
        r.renderFrame();
        return r.readPixels();
    }
    // Only what `n` draws over nothing: a picture's own picture (`own`), else the node and
    // what hangs from it.
    eng::Image drawAlone(const eng::Node* n, bool own) {
        auto& r = *gl_.renderer;
        r.setClearColor({0, 0, 0, 0});
        r.beginFrame();
        auto* node = const_cast<eng::Node*>(n);
        if (own) {
            node->draw(r, n->nodeToWorldTransform(), 255);
        } else {
            const eng::Node* parent = n->getParent();
            const eng::Affine world = parent ? parent->nodeToWorldTransform() : eng::Affine{};
            const uint8_t opacity = parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
            node->visit(r, world, opacity);
        }
        r.endFrame();
        return r.readPixels();
    }

private:
    // Design points to the frame's pixels (top row first).
    [[nodiscard]] static eng::Rect toPixels(const eng::Image& img, const eng::Rect& r) {
        const float sx = static_cast<float>(img.width) / dv::V::w(), sy = static_cast<float>(img.height) / dv::V::h();
        return {r.minX() * sx, (dv::V::h() - r.maxY()) * sy, r.size.width * sx, r.size.height * sy};
    }
    [[nodiscard]] static const uint8_t* px(const eng::Image& img, int x, int y) {
        return &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    }
    [[nodiscard]] static char* fmt(char* buf, size_t n, const char* f, double a, double b = 0, double c = 0,
                                   double d = 0, double e = 0) {
        std::snprintf(buf, n, f, a, b, c, d, e);
        return buf;
    }

    // Keeps the first finding of a key; with a frames folder, also the frame that shows it.
    void add(const std::string& check, const std::string& what, const std::string& detail,
             const eng::Image* frame = nullptr) {
        const std::string key = check + ":" + stageName() + (what.empty() ? "" : ":" + what);
        for (const auto& f : findings_)
            if (f.key == key) return;
        char at[32];
        std::snprintf(at, sizeof at, "at %.2f s: ", time_);
        findings_.push_back({key, at + detail});
        if (!o_.framesDir.empty()) {
            std::string tag = "_" + check + (what.empty() ? "" : "-" + what);
            std::replace(tag.begin(), tag.end(), ' ', '-');
            write(frame ? *frame : draw(), tag);
        }
    }

    void uncovered(const eng::Image& img) {
        ++checks_;
        int count = 0, x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = px(img, x, y);
                if (p[0] >= 250 && p[1] <= 5 && p[2] >= 250) {
                    ++count;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        if (count == 0) return;
        char buf[160];
        add("uncovered", "",
            fmt(buf, sizeof buf, "%.0f window pixels show the clear colour, within x %.0f..%.0f, y %.0f..%.0f from the top left",
                count, x0, x1, y0, y1),
            &img);
    }

    // The box of what a node draws: its own picture, or (a node without one) the visible
    // pictures below it.
    [[nodiscard]] static bool drawnBox(const eng::Node* n, eng::Rect& box) {
        if (auto* s = dynamic_cast<const eng::Sprite*>(n); s && s->getTexture()) {
            box = s->getWorldBoundingBox();
            if (box.size.width > 0 && box.size.height > 0) return true;
        }
        bool any = false;
        std::function<void(const eng::Node*)> walk = [&](const eng::Node* m) {
            if (!m->isVisible()) return;
            if (auto* s = dynamic_cast<const eng::Sprite*>(m); s && s->getTexture() && s->getDisplayedOpacity() > 0) {
                const eng::Rect r = s->getWorldBoundingBox();
                if (r.size.width > 0 && r.size.height > 0) {
                    box = any ? box.unite(r) : r;
                    any = true;
                }
            }
            for (auto& c : m->getChildren()) walk(c.get());
        };
        walk(n);
        if (!any) {
            box = n->getWorldBoundingBox();
            any = box.size.width > 0 && box.size.height > 0;
        }
        return any;
    }

    void aimedAt(const eng::Image& frame, const eng::Node* target, const std::string& what, bool ownPicture,
                 const std::vector<const eng::Node*>& behind) {
        ++checks_;
        if (!target->isVisibleInTree()) {
            add("hidden", what, "the node is not shown");
            return;
        }
        eng::Rect box;
        if (!drawnBox(target, box)) return;  // nothing to see: a touch zone
        constexpr float kSlack = 2;
        if (box.minX() < -kSlack || box.minY() < -kSlack || box.maxX() > dv::V::w() + kSlack ||
            box.maxY() > dv::V::h() + kSlack) {
            char buf[160];
            add("outside", what,
                fmt(buf, sizeof buf, "its box (%.0f, %.0f)-(%.0f, %.0f) leaves the window %.0f wide", box.minX(), box.minY(),
                    box.maxX(), box.maxY(), dv::V::w()),
                &frame);
        }
        auto* sprite = dynamic_cast<const eng::Sprite*>(target);
        int mine = 0;
        const float part = hiddenPart(frame, target, ownPicture && sprite && sprite->getTexture(), behind, mine);
        if (mine > 0 && part > o_.coveredAtMost) {
            char buf[160];
            add("covered", what, fmt(buf, sizeof buf, "%.0f%% of its %.0f opaque pixels do not show", part * 100.0, mine),
                &frame);
        }
    }

    // The part of what the node draws that does not show in the frame: the frame with it and
    // without it agree there. The guide hand points at it and may lie over it: it is left out
    // of both frames. `own`: only the node's own picture, what hangs from it drawn as before.
    // The node's pixels under an opaque pixel of a picture it is meant to sit behind are not
    // its own to show: they count neither way.
    float hiddenPart(const eng::Image& frame, const eng::Node* target, bool own,
                     const std::vector<const eng::Node*>& behind, int& mine) {
        const eng::Image alone = drawAlone(target, own);
        std::vector<eng::Image> fronts;
        for (const eng::Node* b : behind)
            if (b && b != target && b->isVisibleInTree()) fronts.push_back(drawAlone(b, false));
        std::vector<eng::Node*> hands;
        for (const eng::Sprite* h : guideHands())
            if (h != target) hands.push_back(const_cast<eng::Sprite*>(h));
        for (auto* h : hands) h->setVisible(false);
        const eng::Image with = hands.empty() ? frame : draw();
        auto* node = const_cast<eng::Node*>(target);
        eng::Image without;
        if (own) {
            const uint8_t opacity = node->getOpacity();
            const bool cascade = node->isCascadeOpacityEnabled();
            std::vector<std::pair<eng::Node*, uint8_t>> kids;
            if (cascade)
                for (auto& c : node->getChildren()) kids.emplace_back(c.get(), c->getOpacity());
            const uint8_t shown = node->getDisplayedOpacity();
            for (auto& [c, o] : kids) c->setOpacity(static_cast<uint8_t>(o * shown / 255));
            node->setCascadeOpacityEnabled(false);
            node->setOpacity(0);
            without = draw();
            node->setOpacity(opacity);
            node->setCascadeOpacityEnabled(cascade);
            for (auto& [c, o] : kids) c->setOpacity(o);
        } else {
            node->setVisible(false);
            without = draw();
            node->setVisible(true);
        }
        for (auto* h : hands) h->setVisible(true);
        mine = 0;
        int hidden = 0;
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x) {
                if (px(alone, x, y)[3] < 160) continue;
                if (std::any_of(fronts.begin(), fronts.end(), [&](const eng::Image& f) { return px(f, x, y)[3] >= 160; }))
                    continue;
                ++mine;
                const uint8_t *a = px(with, x, y), *b = px(without, x, y);
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d <= 3) ++hidden;
            }
        return mine > 0 ? static_cast<float>(hidden) / static_cast<float>(mine) : 0;
    }

    [[nodiscard]] static std::vector<const eng::Sprite*> guideHands() {
        std::vector<const eng::Sprite*> out;
        std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
            if (!n->isVisible()) return;
            if (auto* s = dynamic_cast<const eng::Sprite*>(n);
                s && s->getFile().rfind("common/guide/hand", 0) == 0 && s->getDisplayedOpacity() > 0 && !n->isDestroyed())
                out.push_back(s);
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (auto* scene = eng::Director::get().getRunningScene()) walk(scene);
        return out;
    }

    // ---- the figures' heads and hats -----------------------------------------------------------
    [[nodiscard]] static bool headBone(const std::string& name) {
        const auto tou = name.size() >= 4 && name.compare(name.size() - 4, 4, "_tou") == 0;
        return tou || name.find("mao") != std::string::npos;  // hats: "_mao", "_maox", "_yumao"
    }
    void heads() {
        auto* scene = eng::Director::get().getRunningScene();
        if (!scene) return;
        std::map<const eng::Node*, eng::Vec2> now;
        std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
            if (!n->isVisible()) return;
            if (auto* a = dynamic_cast<const eng::Armature*>(n)) figure(*a, now);
            for (auto& c : n->getChildren()) walk(c.get());
        };
        walk(scene);
        places_ = std::move(now);
    }
    void figure(const eng::Armature& a, std::map<const eng::Node*, eng::Vec2>& now) {
        const eng::Vec2 at = a.convertToWorldSpace({0, 0});
        now[&a] = at;
        const auto before = places_.find(&a);
        // A figure that has just come, or moves along an axis, may cross the edges across it.
        const bool sideways = before == places_.end() || std::abs(before->second.x - at.x) > 0.01f;
        const bool upOrDown = before == places_.end() || std::abs(before->second.y - at.y) > 0.01f;
        const float w = dv::V::w(), h = dv::V::h();
        constexpr float kSlack = 2;
        for (auto& joint : a.getChildren()) bones(a, *joint, sideways, upOrDown, w, h, kSlack);
    }
    void bones(const eng::Armature& a, const eng::Node& joint, bool sideways, bool upOrDown, float w, float h,
               float slack) {
        if (!joint.isVisible()) return;
        if (headBone(joint.getName()))
            for (auto& c : joint.getChildren()) {
                auto* pic = dynamic_cast<const eng::Sprite*>(c.get());
                if (!pic || !pic->isVisible() || !pic->getTexture() || pic->getTexture()->width == 0) continue;
                const eng::Rect r = pic->getWorldBoundingBox();
                if (r.size.width <= 0 || r.size.height <= 0) continue;
                const bool onScreen = r.maxX() > slack && r.minX() < w - slack && r.maxY() > slack && r.minY() < h - slack;
                if (!onScreen) continue;
                const bool vertical = !upOrDown && (r.maxY() > h + slack || r.minY() < -slack);
                const bool side = !sideways && (r.minX() < -slack || r.maxX() > w + slack);
                if (vertical || side) {
                    char buf[200], win[48];
                    add("head", a.getArmatureName(),
                        joint.getName() +
                            fmt(buf, sizeof buf, "'s picture (%.0f, %.0f)-(%.0f, %.0f) leaves the window", r.minX(), r.minY(),
                                r.maxX(), r.maxY()) +
                            fmt(win, sizeof win, " %.0f x %.0f", w, h));
                }
            }
        for (auto& c : joint.getChildren())
            if (!dynamic_cast<const eng::Sprite*>(c.get())) bones(a, *c, sideways, upOrDown, w, h, slack);
    }

    void write(const eng::Image& img, const std::string& suffix) {
        std::string stage = stageName();
        std::replace(stage.begin(), stage.end(), ' ', '-');
        char name[64];
        std::snprintf(name, sizeof name, "%07.2f", time_);
        const auto path = std::filesystem::path(o_.framesDir) / (std::string(name) + "_" + stage + suffix + ".png");
        if (!eng::writePng(path.string(), img)) std::fprintf(stderr, "frames: cannot write %s\n", path.string().c_str());
    }

    eng::Headless& gl_;
    Options o_;
    roadkit::Watcher* previous_ = nullptr;
    std::vector<std::string> stages_;
    std::string failedIn_;
    std::vector<Finding> findings_;
    std::map<const eng::Node*, eng::Vec2> places_;
    double time_ = 0;
    double nextFrame_ = 0;
    int checks_ = 0;
};

}  // namespace framecheck
