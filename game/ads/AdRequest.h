#pragma once
// What the game asks of the ad network with every load: the same fields each time.
#include <map>
#include <string>
#include <vector>

namespace sl {

struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0, month = 0, day = 0;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    Date birthday;
    bool childDirectedTreatment = false;
    std::map<std::string, std::string> extras;
};

}  // namespace sl
