// The live tuning values the subsystems share without persisting them: tap-boost factors, bought speed
// adjustments, the creative-mode multiplier and flag, the coin counter's start value and a few flags.
// Writers set a field directly and readers read it directly; nothing is notified.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class StaticParameters : public engine::Component {
public:
    static inline engine::Vector3 HousePosition{0.0f, 0.0f, 0.0f};
    static inline bool IsEnd = false;
    static inline bool AllZonesEmpty = true;
    static inline float TapAjustment = 1.0f;
    static inline float NormalizedTapAjustment = 1.0f;
    // Zero until the tap boost's first frame, so the income pop-up period starts out infinite.
    static inline float IncomeRespawnTapAdjustment = 0.0f;
    static inline float IncomeRespawnAdjustment = 1.0f;
    static inline bool isCreoSceneActivated = false;
    static inline float CreoMultiplyer = 1.0f;
    static inline float CurrentMoney = 0.0f;
    static inline float UpgradeSpeedAdjustment = 0.0f;
    static inline float UpgradeIncomeSpeedAdjustment = 0.0f;
    static inline bool IsGameTestStarted = false;
};
