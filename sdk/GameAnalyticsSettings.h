// One platform's analytics keys, as the SDK settings hand them out.
#pragma once

#include <string>

namespace QuillarySDK {

class GameAnalyticsSettings {
public:
    std::string GameKey = "";
    std::string SecretKey = "";
};

}  // namespace QuillarySDK
