#pragma once
// A reward of coins (a level's reward, a watched ad's gift or doubling) paid through the profile's
// earning operation, which saves it at once, before the caller changes what the screen shows, so a
// game killed in between keeps the coins.
namespace sl {

class RewardPayout {
public:
    // False (and nothing changes) without a live profile or when the profile cannot save it.
    static bool Pay_Money(int coins);
};

}  // namespace sl
