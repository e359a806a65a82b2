// The list values the profile keeps in the store ("Gun", "Solider", the star lists): each read is
// written back and read again, and must give the same list.
#include "fuzz/FuzzTargets.h"

#include "game/profile/GameConfig.h"

#include <string>

namespace sl::fuzz {

void storedLists(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto guns = GameConfig::Read_Gun_List(text, "Gun");
    for (const auto& [name, level] : guns) {
        require(!name.empty(), "a stored gun entry has a name");
        require(level >= 0 && level <= 9, "a stored gun level is one digit");
    }
    require(GameConfig::Read_Gun_List(GameConfig::Write_Gun_List(guns), "Gun") == guns, "the gun list survives a save");

    const auto soldiers = GameConfig::Read_Solider_List(text);
    require(GameConfig::Read_Solider_List(GameConfig::Write_Solider_List(soldiers)) == soldiers,
            "the soldier list survives a save");

    const auto stars = GameConfig::Read_Star_List(text, "Star_Cotain_Level-Factory");
    require(GameConfig::Read_Star_List(GameConfig::Write_Star_List(stars), "Star_Cotain_Level-Factory") == stars,
            "a star list survives a save");
}

}  // namespace sl::fuzz
