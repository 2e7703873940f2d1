#pragma once
// The main layer's end of the snowman: the dressed snowman is photographed into the photo
// folder, the screen flashes white, the photo shows in a frame while ribbons and stars burst,
// and 5.5 s after the start the activity hands back to "select" with {id = 11}.
//
//   class Main : public dv::LayerTouch, ..., public EndingStage { ... };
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
    void loadEnding();
    // Writes the photo file; false when it could not.
    bool loadPhoto();
    void takePhoto();
    void getPhoto();
    void loadParticleEnd();

    std::vector<std::weak_ptr<eng::Node>> _endParticle;
    // The photo of this play was written.
    bool _photoTaken = false;

private:
    Main& main();
};

}  // namespace snowman
