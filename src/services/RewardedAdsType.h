// What a rewarded advertisement is watched for; decides its payout.
#pragma once

enum class RewardedAdsType { Normal = 0, UnlockBlock = 1, DailyReward = 2 };
