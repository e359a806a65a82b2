#pragma once
// The one place a reward of coins is paid (a level's reward, a watched ad's gift or doubling): into the
// profile and saved at once, before the caller changes what the screen shows, so a game killed in
// between keeps the coins.
namespace sl {

class RewardPayout {
public:
    // False (and nothing changes) without a live profile.
    static bool Pay_Money(int coins);
};

}  // namespace sl
