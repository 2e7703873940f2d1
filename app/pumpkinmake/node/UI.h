#pragma once
// The side panel of the sprinkle stage, holding the three sprinkle bottles.
#include <memory>
#include <string>
#include <vector>

#include "framework/Node.h"

namespace pumpkinmake {

class Condiments;
class Main;

class UI : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit UI(const Params& params);

    void onRender() override;
    void actionIn();
    // The panel leaves; then the mould's finale.
    void out();

    Main* _layer;  // the main layer outlives the panel
    std::string _image;
    std::shared_ptr<std::vector<std::weak_ptr<Condiments>>> _items =
        std::make_shared<std::vector<std::weak_ptr<Condiments>>>();
};

}  // namespace pumpkinmake
