#pragma once
// Everything a scene file of the game includes.
#include "framework/ColorNode.h"
#include "framework/D.h"
#include "framework/Node.h"
#include "framework/Params.h"
#include "framework/Scene.h"
#include "framework/SceneRegistry.h"
#include "framework/Touch.h"
#include "framework/U.h"
