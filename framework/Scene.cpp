/*
 * Builds scenes by name and works out which scene a node belongs to. A map holds the maker
 * functions per scene name; createScene looks one up, filters the start values, constructs the
 * scene, names it and has it build its layers. A stack of scene pointers records the scene being
 * built or entered, and sceneForNewNode consults its top before falling back to the director's
 * active scene.
 */
#include "framework/Scene.h"

#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/SceneRegistry.h"
#include "framework/StartValues.h"

namespace dv {

namespace {
// Innermost scope last. The pointers do not own their scenes, so a scene must outlive its
// SceneScope.
std::vector<Scene*>& scopes() {
    static std::vector<Scene*> s;
    return s;
}

// A local static is made on first use, so DV_REGISTER_SCENE can run during static initialisation
// of another file, whatever the order.
std::map<std::string, SceneEntry>& registry() {
    static std::map<std::string, SceneEntry> r;
    return r;
}

// maker points to a member of SceneEntry, so one loop can pick main, cartoon or button from an
// entry.
struct LayerKind {
    const char* name;
    int z;
    std::function<std::shared_ptr<Layer>()> SceneEntry::*maker;
};
// Fixed z orders: the intro above the play, the back button above both.
constexpr int kLayerKinds = 3;
const LayerKind kKinds[kLayerKinds] = {
    {"main", 0, &SceneEntry::main},
    {"cartoon", 10, &SceneEntry::cartoon},
    {"button", 20, &SceneEntry::button},
};
}  // namespace

SceneScope::SceneScope(Scene* scene) { scopes().push_back(scene); }
SceneScope::~SceneScope() { scopes().pop_back(); }

namespace detail {
std::weak_ptr<eng::Node> sceneForNewNode() {
    if (!scopes().empty() && scopes().back()) return scopes().back()->weak_from_this();
    eng::Scene* s = eng::Director::get().getActiveScene();
    return s ? s->weak_from_this() : std::weak_ptr<eng::Node>{};
}

Scene* sceneOf(const eng::Node& node, const std::weak_ptr<eng::Node>& birth) {
    const eng::Node* root = &node;
    while (root->getParent()) root = root->getParent();
    // The tree decides first, so a node moved into another scene belongs to that one, not to where
    // it was made.
    if (auto* s = dynamic_cast<const Scene*>(root)) return const_cast<Scene*>(s);
    // Not in a scene's tree yet: the scene the node (or its unattached root) was made for.
    if (auto b = birth.lock()) return dynamic_cast<Scene*>(b.get());
    if (!scopes().empty()) return scopes().back();
    return nullptr;
}
}  // namespace detail

Layer* Scene::getLayer(std::string_view name) const {
    for (auto& c : getChildren())
        if (c->getName() == name)
            if (auto* l = dynamic_cast<Layer*>(c.get())) return l;
    return nullptr;
}

void Scene::buildLayers() {
    if (layersBuilt_) return;
    // Set before any layer is made, so a constructor that calls back in here does not build twice;
    // a failed build is not retried either.
    layersBuilt_ = true;
    std::vector<std::string> names;
    eng::guarded("getLayerNames", [&] { names = getLayerNames(); });
    if (names.empty()) return;
    const SceneEntry* found = findScene(getName());
    if (!found) {
        eng::logLine("scene \"" + getName() + "\" names layers but has no registered layer classes");
        return;
    }
    // Copied because a layer constructor may register scenes and replace the entry while the loop
    // uses it.
    SceneEntry entry = *found;
    SceneScope scope(this);
    for (const auto& name : names) {
        const LayerKind* kind = nullptr;
        for (const auto& k : kKinds)
            if (name == k.name) kind = &k;
        if (!kind) {
            eng::logLine("scene \"" + getName() + "\": unknown layer name \"" + name + "\"");
            continue;
        }
        const auto& maker = entry.*(kind->maker);
        if (!maker) {
            eng::logLine("scene \"" + getName() + "\": no " + name + " layer class registered");
            continue;
        }
        if (getLayer(name)) continue;
        std::shared_ptr<Layer> layer;
        eng::guarded("layer constructor", [&] { layer = maker(); });
        // A constructor that threw leaves layer null; the remaining names are still built.
        if (layer) addChild(layer, kind->z, name);
    }
}

void Scene::onEnter() {
    SceneScope scope(this);
    // Comes before Base::onEnter so the layers are already children by then; after createScene it
    // does nothing.
    buildLayers();
    Base::onEnter();
}

void Scene::onEnterTransitionDidFinish() {
    SceneScope scope(this);
    Base::onEnterTransitionDidFinish();
}

void Scene::onExitTransitionDidStart() {
    SceneScope scope(this);
    Base::onExitTransitionDidStart();
}

std::optional<SceneEntry> registerScene(const std::string& name, SceneEntry entry) {
    std::optional<SceneEntry> old;
    if (auto it = registry().find(name); it != registry().end()) old = std::move(it->second);
    registry()[name] = std::move(entry);
    return old;
}

void restoreScene(const std::string& name, std::optional<SceneEntry> previous) {
    if (previous) registry()[name] = std::move(*previous);
    else registry().erase(name);
}

bool isSceneRegistered(const std::string& name) { return registry().count(name) != 0; }

// The pointer leads into the map: registering the name again changes what it points to, and
// erasing the name leaves it dangling.
const SceneEntry* findScene(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> out;
    for (auto& [name, e] : registry()) out.push_back(name);
    return out;
}

std::shared_ptr<Scene> createScene(const std::string& name, const Params& params) {
    const SceneEntry* entry = findScene(name);
    if (!entry || !entry->scene) {
        eng::logLine("unknown scene \"" + name + "\"");
        return nullptr;
    }
    // Copy: a constructor may register scenes and so move the entry.
    SceneEntry e = *entry;
    // A start value the scene does not know is dropped here (one log line): it starts at its
    // first stage.
    const Params known = knownStartValues(name, params);
    std::shared_ptr<Scene> scene;
    eng::guarded("scene constructor", [&] { scene = e.scene(known); });
    if (!scene) return nullptr;
    scene->setName(name);
    // The name must be set first, as buildLayers finds the entry by it. Construction is over, so
    // the scene's own getLayerNames is called.
    scene->buildLayers();
    return scene;
}

}  // namespace dv
