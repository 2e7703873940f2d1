#pragma once
// The test fixture and helpers for scenes and playthroughs.
//
//   class SnowmanPlay : public kit::Fixture {};
//   TEST_F(SnowmanPlay, SweepsThePiles) {
//       host::game().enterScene("snowman");
//       advance(1);
//       auto* broom = findByClass("Broom");
//       ASSERT_TRUE(broom);
//       drag(center(broom), {512, 300}, 20);
//       advance(2);
//       EXPECT_EQ(host::game().lastEntry()->name, "select");
//   }
//
// Every fixture test starts with a fresh director, the generator seeded with kSeed, the test
// picture manifest, G_TRACKBACK installed, a temporary store folder (PATH_STORE_APP, removed
// afterwards) and the module's init run. Any call of the error handler fails the test unless
// the test calls expectErrors() first.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"

namespace kit {

inline constexpr uint64_t kSeed = 20240611;
inline constexpr float kFrame = 1.0f / 60;

struct ReportedError {
    std::string message;
    std::string trace;
};

class Fixture : public ::testing::Test {
public:
    ~Fixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // ---- time ----------------------------------------------------------------------------
    // Steps the director by 1/60 s until `seconds` have passed (rounded to whole frames).
    void advance(float seconds);
    void step() { eng::Director::get().step(kFrame); }
    // Steps until `done` holds or `limit` seconds have passed; true when it held.
    template <class F>
    bool advanceUntil(F&& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame + 0.5f); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // ---- one finger (id 0 unless given); each helper steps a frame per event ---------------
    void tap(float x, float y, int id = 0);
    void tap(eng::Vec2 p, int id = 0) { tap(p.x, p.y, id); }
    // Down at `from`, `steps` moves evenly to `to`, up at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10, int id = 0);
    // Down at the point, `strokes` strokes back and forth across it (radius on each side), up.
    void rub(eng::Vec2 around, float radius, int strokes, int id = 0);

    // ---- several fingers: queue events, then step() or advance() ------------------------------
    void down(int id, eng::Vec2 p);
    void move(int id, eng::Vec2 p);
    void up(int id, eng::Vec2 p);
    // Fingers that move together: each path is down at its first point, moves through the
    // rest (one frame per point, all fingers in the same frame) and up at its last point.
    void dragTogether(const std::vector<std::vector<eng::Vec2>>& paths, int firstId = 0);

    // ---- the tree (the running scene unless a root is given) ---------------------------------
    [[nodiscard]] eng::Node* findByName(const std::string& name, eng::Node* root = nullptr) const;
    [[nodiscard]] eng::Node* findByClass(const std::string& className, eng::Node* root = nullptr) const;
    [[nodiscard]] std::vector<eng::Node*> findAll(const std::string& className, eng::Node* root = nullptr) const;
    template <class T>
    [[nodiscard]] std::vector<T*> findAllOf(eng::Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&](eng::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    [[nodiscard]] T* findOf(eng::Node* root = nullptr) const {
        auto all = findAllOf<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // The running scene's layer of class T (its main layer, say), or null.
    template <class T>
    [[nodiscard]] static T* layerOf() {
        auto* scene = eng::Director::get().getRunningScene();
        if (!scene) return nullptr;
        for (auto& c : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The centre of a node's box in world points (where to touch it).
    [[nodiscard]] static eng::Vec2 center(const eng::Node* n);

    // ---- errors and log ---------------------------------------------------------------------
    // From now on error-handler calls are recorded instead of failing the test.
    void expectErrors() { errorsExpected_ = true; }
    [[nodiscard]] const std::vector<ReportedError>& errors() const { return errors_; }
    [[nodiscard]] const std::vector<std::string>& logLines() const { return log_; }
    [[nodiscard]] int countLog(const std::string& part) const;
    // How many times a clip started since the mixer's history was last cleared.
    [[nodiscard]] static int played(const std::string& clip);
    void clearLog() { log_.clear(); }

    [[nodiscard]] const std::filesystem::path& storeDir() const { return store_; }

private:
    void walk(eng::Node* root, const std::function<void(eng::Node*)>& fn) const;

    std::filesystem::path store_;
    std::vector<ReportedError> errors_;
    std::vector<std::string> log_;
    bool errorsExpected_ = false;
};

}  // namespace kit
