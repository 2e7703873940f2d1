#pragma once
// An item node that can be shown in grey or in colour; it always shows in colour. It claims
// and swallows a touch that begins on it and does nothing with it.
#include <memory>
#include <string>

#include "framework/Node.h"

namespace common {

struct DownloadItemParams {
    eng::Node* layer = nullptr;
    eng::Vec2 iniP;
    std::string image;
};

class DownloadItem : public dv::Sprite {
public:
    static constexpr const char* TAG = "DownloadItem";

    explicit DownloadItem(const DownloadItemParams& params);
    static std::shared_ptr<DownloadItem> create(const DownloadItemParams& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;

    void hasDownload();
    // Gives the node the grey program: the picture as it is when recovery is true (u_setGray
    // 1.0), else its Rec. 601 luma in all three channels, alpha kept. Tint and opacity are
    // not applied.
    static void setSpriteGrey(eng::Node* node, bool recovery);

    std::string _scenename;
    eng::Node* _layer;  // the owner, which outlives the item
    eng::Vec2 _iniP;
    std::string _image;
};

}  // namespace common
