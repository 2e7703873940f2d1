#pragma once
// The nodes of one kind that a step phase advances (armatures, particle systems). The list
// belongs to the current director: its phase hook owns it, so a fresh director starts with an
// empty list and registers the hook again on first use. Nodes are held by weak handles; a node
// advances only while it is alive and in the running tree.
#include <memory>
#include <vector>

#include "engine/Director.h"

namespace eng {

template <class T>
class PhaseMembers {
public:
    // Adds the node to the current director's list once. `token` is the node's own record of
    // the list it joined, so entering the tree again does not add it twice.
    static void track(const std::shared_ptr<T>& node, Phase phase, std::weak_ptr<void>& token) {
        Director* d = currentDirector();
        if (!d || !node) return;
        std::shared_ptr<List> list = current().lock();
        if (!list) {
            list = std::make_shared<List>();
            current() = list;
            d->addPhaseHook(phase, [list](float dt) { list->advance(dt); });
        }
        if (token.lock() == list) return;
        token = list;
        list->members.push_back(node);
    }

private:
    struct List {
        std::vector<std::weak_ptr<T>> members;
        void advance(float dt) {
            // Callbacks may add members while this runs; those start with the next step.
            auto snapshot = members;
            for (auto& w : snapshot) {
                auto n = w.lock();
                if (n && !n->isDestroyed() && n->isRunning()) n->advance(dt);
            }
            std::erase_if(members, [](const std::weak_ptr<T>& w) {
                auto n = w.lock();
                return !n || n->isDestroyed();
            });
        }
    };
    static std::weak_ptr<List>& current() {
        static std::weak_ptr<List> list;
        return list;
    }
};

}  // namespace eng
