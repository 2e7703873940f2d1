#pragma once
// The main layer's end of the snowman: the dressed snowman is photographed into the photo
// folder, the screen flashes white, the photo shows in a frame while ribbons and stars burst,
// and 5.5 s after the start the activity hands back to "select" with {id = 11}.
//
// The main layer owns it: m->ending().loadEnding().
//
// A photo that cannot be written leaves the frame empty (never a picture of an earlier play),
// and the hand-back keeps its time.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace snowman {

class Main;

// The photo file: the photo folder joined with "/snowman.png".
[[nodiscard]] std::string snowmanPhotoPath();

class EndingStage {
public:
    explicit EndingStage(Main& main) : main_(main) {}
    EndingStage(const EndingStage&) = delete;
    EndingStage& operator=(const EndingStage&) = delete;

    void loadEnding();
    // Writes the photo file; false when it could not.
    bool loadPhoto();
    void takePhoto();
    void getPhoto();
    void loadParticleEnd();

    // The particles of the ending burst.
    [[nodiscard]] const std::vector<std::weak_ptr<eng::Node>>& endParticles() const { return _endParticle; }
    // The photo of this play was written.
    [[nodiscard]] bool photoTaken() const { return _photoTaken; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::vector<std::weak_ptr<eng::Node>> _endParticle;
    bool _photoTaken = false;
};

}  // namespace snowman
