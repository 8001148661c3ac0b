// The return-on-ad-spend reporter: declared event names, and an operation that sends nothing.
#pragma once

namespace QuillarySDK {

class RoasEvents {
public:
    RoasEvents() = delete;

    static constexpr const char* AD_IMPRESSION_EVENT_NAME = "ad_impression";
    static constexpr const char* CUSTOM_AD_IMPRESSION_EVENT_NAME = "custom_ad_impression";

    static void SendRoasEvent() {}
};

}  // namespace QuillarySDK
