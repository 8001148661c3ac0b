// A marker on a work zone's trigger volume in content; it holds nothing and does nothing.
#pragma once

#include "engine/core/Component.h"

class WorkZoneTrigger : public engine::Component {};
