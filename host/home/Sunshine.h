#pragma once
// A stand-in for the home module's patch of sunshine in the summer window view: a soft light
// that glows slowly where it is put.
#include <memory>

#include "framework/Node.h"

namespace host {

struct SunshineParams {
    eng::Node* main = nullptr;  // the node that made it
    int id = 1;
    eng::Vec2 pos;
};

class Sunshine : public dv::Sprite {
public:
    explicit Sunshine(const SunshineParams& params);
    static std::shared_ptr<Sunshine> create(const SunshineParams& params);
    void onRender() override;

    eng::Node* _main;
    int _id;
    eng::Vec2 _pos;
};

}  // namespace host
