// Marks the root object of one of the interface's panels (start, loading); it has no behaviour.
#pragma once

#include "engine/core/Behaviour.h"

class Panel : public engine::Behaviour {};
