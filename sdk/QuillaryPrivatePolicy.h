// The consent popup's component: its buttons accept the privacy policy (which lets the SDK's start-up go on)
// or open the policy's web page. The popup's look and buttons come with the interface.
#pragma once

#include "engine/core/Behaviour.h"

namespace QuillarySDK {

class QuillaryPrivatePolicy : public engine::Behaviour {
public:
    void AcceptPrivatePolicy();
    void OpenPrivatePolicyLink();
};

}  // namespace QuillarySDK
