// The legacy save asset: a list of worker values and their count, mirrored to keys of their own and written
// back as they were loaded. Nothing of the game reads them; the layer stays so older stores keep their keys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

class HyperCasualSave : public engine::Asset {
public:
    explicit HyperCasualSave(std::string name = "new Hyper Casual Save") : engine::Asset(std::move(name)) {}

    std::vector<int> WorkesSaved;
    int SavedWorkersCount = 0;
};
