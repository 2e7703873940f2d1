/*
 * Dresses the side view of the heroine and plays her talk clips. Dressing works as in the front
 * view: limbs and hat go through the suffix rule, and kSideDress decides the parts that do not fit
 * it. The talk methods share _speakID, which speakBegin sets and the later stages read when they
 * get no index. Talk 4 takes its own path, from a single opening clip to the call to the owner in
 * speakEndReally.
 */
#include "app/common/node/BaseSidePobo.h"

#include <algorithm>

#include "engine/Action.h"

namespace common {

namespace {

enum class Scarf { Winter, Hidden, Unchanged };

// How the side dress treats the parts that do not follow the season-bone rule.
struct SideDress {
    std::string_view season;
    bool winterHat;   // "spb_mao_d1" shown, else hidden
    Scarf scarf;
    bool winterBags;  // the bags take their winter displays
};

// The rows match the keys of this class's _fix. "home" is in neither, so the side view refuses it.
constexpr std::array<SideDress, 5> kSideDress{{
    {"spring", false, Scarf::Unchanged, false},
    {"summer", false, Scarf::Hidden, false},
    {"autumn", false, Scarf::Unchanged, false},
    {"winter", true, Scarf::Winter, true},
    {"leaf", false, Scarf::Unchanged, false},
}};

const SideDress* sideDress(const std::string& season) {
    auto it = std::find_if(kSideDress.begin(), kSideDress.end(), [&](auto& r) { return r.season == season; });
    return it == kSideDress.end() ? nullptr : &*it;
}

std::string talk(int index, std::string_view part) { return "spb_sh" + std::to_string(index) + std::string(part); }

}  // namespace

BaseSidePobo::BaseSidePobo(const PoboParams& params) : Heroine(params), _season(params.season) {
    setClassName(std::string(TAG));
}

void BaseSidePobo::onRender() {
    Heroine::onRender();
    // Dressing comes after the shared render steps. initClothes is virtual, so a subclass's own
    // version runs here.
    initClothes(_season.value_or("spring"));
}

void BaseSidePobo::initClothes(const std::string& season) {
    if (!suffixOf(season)) return;
    changeRightHand(season);
    changeLightHand(season);
    changeLegHand(season);
    changeBody(season);
    changeHat(season);
    changeScarf(season);
    changeBag(season);
    getBone("spb_zbao").hide();   // left bag
    getBone("spb_z_hdj").hide();  // left bow
    getBone("spb_wq").hide();     // apron
}

void BaseSidePobo::changeRightHand(const std::string& season) { showSeasonBone(season, {"spb_ys", "spb_ss"}); }

void BaseSidePobo::changeLightHand(const std::string& season) { showSeasonBone(season, {"spb_zs"}); }

void BaseSidePobo::changeLegHand(const std::string& season) { showSeasonBone(season, {"spb_zdt", "spb_ydt"}); }

void BaseSidePobo::changeBody(const std::string& season) {
    if (auto s = suffixOf(season)) getBone("spb_st").change("spb_st" + *s);
}

void BaseSidePobo::changeHat(const std::string& season) {
    const SideDress* d = suffixOf(season) ? sideDress(season) : nullptr;
    if (!d) return;
    // In winter the suffix rule reaches "spb_mao_d"; "spb_mao_d1" fits no suffix of the table and
    // is switched separately below.
    showSeasonBone(season, {"spb_mao", "spb_maox"});
    eng::Bone d1 = getBone("spb_mao_d1");
    if (d->winterHat) d1.show();
    else d1.hide();
}

void BaseSidePobo::changeScarf(const std::string& season) {
    const SideDress* d = suffixOf(season) ? sideDress(season) : nullptr;
    if (!d) return;
    if (d->scarf == Scarf::Winter) {
        eng::Bone yl = getBone("spb_yl");
        yl.change("spb_yl_d");
        yl.show();
    } else if (d->scarf == Scarf::Hidden) {
        getBone("spb_yl").hide();
    }
}

void BaseSidePobo::changeBag(const std::string& season) {
    const SideDress* d = suffixOf(season) ? sideDress(season) : nullptr;
    if (!d || !d->winterBags) return;
    getBone("spb_zbao").change("spb_zbao_d");
    getBone("spb_ybao").change("spb_ybao_d");
}

void BaseSidePobo::speak(int index, std::function<void()> callback) {
    play(talk(index, "_1"));
    // The callback fires as the "_3" clip is started, not when it ends. speak does not touch
    // _speakID, so a later speakEnd without an index still means the talk of the last speakBegin.
    performWithDelay(
        [this, index, callback] {
            play(talk(index, "_3"));
            if (callback) callback();
        },
        3);
}

void BaseSidePobo::speakBegin(std::optional<int> index) {
    int i = index.value_or(1);
    _speakID = i;
    play(i == 4 ? std::string("spb_sh4") : talk(i, "_1"));
}

void BaseSidePobo::speaking(std::optional<int> index) {
    // An index given here counts for this call only; the current talk stays as it was.
    std::optional<int> i = index ? index : _speakID;
    if (i) play(talk(*i, "_2"));
}

void BaseSidePobo::speakEnd(std::optional<int> index) {
    // The test looks at the current talk, not at the argument: during talk 4 even speakEnd(2)
    // plays nothing. An empty _speakID compares unequal to 4 and passes.
    if (_speakID == 4) return;
    std::optional<int> i = index ? index : _speakID;
    if (i) play(talk(*i, "_3"));
}

void BaseSidePobo::speakEndReally() {
    if (_speakID != 4) {
        speakEnd();
        return;
    }
    // Talk 4 ends with breathing and hands over to the owner, when there is one.
    breathe();
    // The cast yields null both for a null layer and for one that is no SpeakOwner. _speakID stays
    // 4, so another call would hand over again.
    if (auto* owner = dynamic_cast<SpeakOwner*>(liveLayer())) owner->pandaMoveDown();
}

void BaseSidePobo::breathe() { play("spb_hx"); }

}  // namespace common
