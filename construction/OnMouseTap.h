// A marker the site's objects carry in content; it holds nothing and does nothing.
#pragma once

#include "engine/core/Component.h"

class OnMouseTap : public engine::Component {};
