#pragma once
// The woven band on the head model: its five leaf spots, the leaves hung on it, the count
// rules (three spots: the tick button; five: the finish) and its photo.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/Node.h"

namespace manualheadwear {

class Main;

// A leaf spot on the band.
class RattanLine : public dv::Sprite {
public:
    RattanLine() : Sprite("manualheadwear/line.png") { setClassName("RattanLine"); }
    int _id = 0;
    bool _hasthing = false;
};

// A leaf hanging on the band.
class BandLeaf : public dv::Sprite {
public:
    explicit BandLeaf(const std::string& file) : Sprite(file) { setClassName("BandLeaf"); }
    int _id = 0;
    int _kind = 0;
};

struct LeafInfo {
    eng::Vec2 spot, leaf;
    float turn;
};

// The path of the band's photo.
[[nodiscard]] std::string rattanPhotoPath();

class Twinerattan : public dv::Sprite {
public:
    Twinerattan(Main* layer, const std::string& image);

    void loadLineInRattan();
    void guideLine();
    void showLine();
    void hideLine();
    void changeLeaf(int leafId, RattanLine* spot);
    void shake();
    // Writes the photo; false (and no photo left of an earlier play) when it cannot be written.
    bool shot();
    // The photo's rectangle in screen points.
    [[nodiscard]] eng::Rect shotRect() const;
    [[nodiscard]] int decoratedSpots() const;

    Main* _layer;  // the layer owns the model, and so the band
    std::vector<LeafInfo> _leafInfo;
    std::vector<std::shared_ptr<RattanLine>> _rattanLines;
    std::vector<std::weak_ptr<BandLeaf>> _lineids;
};

}  // namespace manualheadwear
