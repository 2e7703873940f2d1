/*
 * Fills the thought bubble with the plate and its pieces, then has the intro layer bring it up,
 * passing on the length of the voice line.
 */
#include "app/pumpkinhandle/node/Frame.h"

#include <string>

#include "app/pumpkinhandle/layer/CartoonLayer.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace pumpkinhandle {

Frame::Frame(Cartoon* main) : Sprite("common/cartoon/frame.png"), _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    auto plate = dv::D::img("pumpkincook/plate.png");
    plate->to(this, 1).p(cw() / 2, ch() / 2).scale(1.3f);
    // loadBlocks creates the pieces with their raw pictures, so the cooked ones are put on here.
    for (auto& block : loadBlocks(plate.get(), false)) block->display(Block::cookedImage(block->id));
    _main->_frameDelayTime = 0.1f;
    _main->appearFrame(this, {}, static_cast<float>(dv::soundVoice::getVoiceTime(std::string("v") + kIntroVoice, 3)));
}

}  // namespace pumpkinhandle
