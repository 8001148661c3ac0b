// The tap boost's content values, as the editor would have set them on the game scene's tap boost: its
// income factors and its decay curve. The scene builder calls ConfigureTapBoost on the component it adds.
#pragma once

class TapAdjustment;

namespace content {

// The income factor divides the 2 s income period. The balance (worker incomes against prices) assumes 1 at
// rest, so income flows at the designed rate without any tapping (0 would stop all income until the first
// tap); full boost gives 1.25, a 1.6 s period: tapping visibly pays without becoming the only way to earn.
inline constexpr float kTapBoostRestIncomeFactor = 1.0f;
inline constexpr float kTapBoostFullIncomeFactor = 1.25f;

// content/assets/TapDecay.json
inline constexpr char kTapDecayAsset[] = "TapDecay";

// Sets the income factors and the decay curve. False when the curve asset is missing or malformed (logged
// by Resources); the factors are set either way, the curve is then left as it was.
bool ConfigureTapBoost(TapAdjustment& tapAdjustment);

}  // namespace content
