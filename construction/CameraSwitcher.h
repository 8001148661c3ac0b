// A marker left on the camera rig in content; it holds nothing and does nothing.
#pragma once

#include "engine/core/Component.h"

class CameraSwitcher : public engine::Component {};
