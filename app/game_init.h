#pragma once
// The module's init: the photo folder and `enterSceneWithLoading` on the host's game object.
#include <string>

// The photo folder: PATH_STORE_APP joined with "/res/img/common/camera/". Photo files are
// written below it with a leading slash ("/snowman.png").
extern std::string CAMERA_PHOTO_PATH;

namespace app {

// Runs when the host loads the module: sets CAMERA_PHOTO_PATH and installs
// enterSceneWithLoading on host::game().
void gameInit();

}  // namespace app
