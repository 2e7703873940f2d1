#pragma once
// The flat heroine in the popup wearing the blank skirt: its three leaf rows (each with a drop
// box) and five flower spots take the items' drops, dress the skirt, tell the flow when the
// third row and the fifth flower are on, and write the skirt's photo. Class name "Cloud".
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace manualskirt {

class Main;

// A row outline or a flower spot outline on the skirt.
class SkirtLine : public dv::Sprite {
public:
    explicit SkirtLine(const std::string& file) : Sprite(file) {}
    int _id = 0;
    bool _hasthing = false;
    bool _hasLeaf = false;
    std::shared_ptr<dv::ColorNode> _mask;  // rows only: the drop box
};

// A leaf or a flower put on the skirt.
class SkirtPiece : public dv::Sprite {
public:
    explicit SkirtPiece(const std::string& file) : Sprite(file) {}
    int _id = 0;
    int _kind = 0;
};

struct RowLeaf {
    eng::Vec2 offset;
    float rotation;
};
struct Row {
    eng::Vec2 at;
    float boxWidth;
    std::vector<RowLeaf> leaves;
};
[[nodiscard]] const std::vector<Row>& skirtRows();
[[nodiscard]] const std::vector<eng::Vec2>& flowerSpots();

// The path of the skirt's photo.
[[nodiscard]] std::string skirtPhotoPath();

class Frampobo : public dv::Sprite {
public:
    Frampobo(Main* layer, const std::string& image);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float /*x*/, float /*y*/) override { return true; }

    void loadLines();
    void loadFlowerLines();
    void fakeBreath();
    [[nodiscard]] std::vector<std::shared_ptr<dv::ColorNode>> getLineMask() const;
    void guideLine();
    void guideFlowerLine();
    void showLine();
    void hideLine();
    void showFlowerLine();
    void hideFlowerLine();
    void changeLeaf(int kind, SkirtLine* row);
    void changeFlower(int kind, SkirtLine* spot);
    void loadQuickleaf();
    void loadLeaf(int kind, SkirtLine* row);
    [[nodiscard]] std::vector<SkirtPiece*> getNearLeaf(const SkirtLine* spot) const;
    void loadFinishParticle();
    bool shot();
    // The photo's rectangle in screen points: the skirt's box.
    [[nodiscard]] eng::Rect shotRect() const;

    Main* _layer;  // the layer owns the popup, and so the figure
    std::string _image;
    std::shared_ptr<dv::Sprite> _skirt;
    std::vector<std::shared_ptr<SkirtLine>> _leafLines;
    std::vector<std::shared_ptr<dv::ColorNode>> _masks;
    std::vector<std::shared_ptr<SkirtLine>> _flowerLines;
    std::vector<std::vector<std::weak_ptr<SkirtPiece>>> _lineids1;
    std::vector<std::weak_ptr<SkirtPiece>> _lineids;
};

}  // namespace manualskirt
