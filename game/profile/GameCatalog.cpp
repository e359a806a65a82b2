/*
 * Builds the catalogue of guns, soldiers, maps and level balance from JSON files and compares its
 * names with the balance tables. load() runs readList() once per list, with a lambda that turns
 * each accepted entry into a struct, and then readLevels() for the balance object. Bad data is
 * logged and then left out or replaced by a default, so a broken file costs its own content and
 * not the rest. of() returns the catalogue the engine already has, or builds one and hands it
 * over. checkAgainst() needs a DataMng that has loaded its tables, or it reports each catalogue
 * gun and soldier as lacking rows.
 */
#include "game/profile/GameCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "game/profile/DataMng.h"
#include "game/profile/DataFields.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

namespace sl {
namespace {

using nlohmann::json;

// The entries of the list `listName` in `file`: each an object with a unique "name". A missing or
// unreadable file, or a bad entry, is reported and left out.
template <typename Fill>
void readList(TextAssets& assets, const char* file, const char* listName, Fill fill) {
    std::optional<std::string> text = assets.loadData(file);  // a missing file is logged by the loader
    if (!text) return;
    json doc;
    try {
        // parse() throws on malformed text. Catching it here ends this list alone, and load() goes
        // on with the next file.
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        Log::error("data file '{}' is not valid JSON: {}; its entries are left out", file, e.what());
        return;
    }
    // When doc is not an object, end() is just a placeholder; the test below checks is_object()
    // first, so the iterator is not dereferenced in that case.
    const auto list = doc.is_object() ? doc.find(listName) : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::error("data file '{}': no list \"{}\"; its entries are left out", file, listName);
        return;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Messages count from 1, so index 2 is reported as "entry 3".
        const std::string where = "entry " + std::to_string(i + 1);
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            Log::error("data file '{}' {}: not an object with a \"name\"; left out", file, where);
            continue;
        }
        const std::string key = name->get<std::string>();
        // insert() gives false in second for a name already seen. The name is recorded before fill
        // runs, so an entry that fill then drops, such as a map without a layout, still uses up
        // its name.
        if (!seen.insert(key).second) {
            Log::error("data file '{}' {}: the name '{}' is repeated; the first one counts", file, where, key);
            continue;
        }
        // The reader refers to entry inside doc, which is destroyed when readList() returns, so
        // fill must copy out what it needs and not keep the reader.
        fill(key, DataFields(file, where + " ('" + key + "')", entry));
    }
}

// Each value falls back by itself: an object that gives just "health" keeps the damage and fire
// rate of the fallback.
EnemyStrength readStrength(const DataFields& r, const EnemyStrength& fallback) {
    return {r.number("damage", fallback.damage), r.whole("health", fallback.health),
            r.number("fireRate", fallback.fireRate)};
}

// out arrives holding the safe balance, and each of its values serves as its own fallback. The
// early returns can therefore leave it as it is, and a partial file changes just the fields it
// names.
void readLevels(TextAssets& assets, LevelBalance& out) {
    const char* file = GameCatalog::kLevelsFile;
    std::optional<std::string> text = assets.loadData(file);
    if (!text) return;
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        Log::error("data file '{}' is not valid JSON: {}; the safe level balance is used", file, e.what());
        return;
    }
    if (!doc.is_object()) {
        Log::error("data file '{}': not an object; the safe level balance is used", file);
        return;
    }
    // With an empty entry label, messages about top-level fields name the file alone, and those
    // further down get a path such as "enemyStrength Easy".
    const DataFields top(file, "", doc);
    const DataFields strength = top.child("enemyStrength");
    out.easy = readStrength(strength.child("Easy"), out.easy);
    out.normal = readStrength(strength.child("Normal"), out.normal);
    out.hard = readStrength(strength.child("Hard"), out.hard);
    const DataFields waves = top.child("waves");
    // The counts and level steps must be at least 1, so a 0 in the file is reported and the
    // default stays. The reward alone may be 0.
    out.minEnemiesInWave = waves.whole("minEnemiesInWave", out.minEnemiesInWave, 1);
    out.maxEnemiesInWave = waves.whole("maxEnemiesInWave", out.maxEnemiesInWave, 1);
    out.enemiesAtLevelStart = waves.whole("enemiesAtLevelStart", out.enemiesAtLevelStart, 1);
    out.levelsPerExtraEnemy = waves.whole("levelsPerExtraEnemy", out.levelsPerExtraEnemy, 1);
    out.levelsPerExtraHealth = waves.whole("levelsPerExtraHealth", out.levelsPerExtraHealth, 1);
    out.levelsPerExtraDamage = waves.whole("levelsPerExtraDamage", out.levelsPerExtraDamage, 1);
    out.rewardPerEnemy = waves.whole("rewardPerEnemy", out.rewardPerEnemy, 0);
}

// The result points into the list, so it holds only as long as that vector is not changed. Names
// must match exactly, case included.
template <typename T>
const T* findByName(const std::vector<T>& list, const std::string& name) {
    for (const T& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace

GameCatalog GameCatalog::load(TextAssets& assets) {
    GameCatalog c;
    readList(assets, kGunsFile, "guns", [&c](const std::string& name, const DataFields& r) {
        CatalogGun g;
        g.name = name;
        g.title = r.text("title", name);
        g.price = r.whole("price", 0);
        g.reload = r.text("reload");
        g.fireRate = r.text("fireRate");
        g.capacity = r.text("capacity");
        g.damage = r.text("damage");
        g.icon = r.text("icon", name);
        g.shotSound = r.text("shotSound", g.shotSound);
        // The handling values sit under "tuning" in the file. Without that object child() gives an
        // empty reader, and the defaults below apply throughout.
        const DataFields h = r.child("tuning");
        // A default-built struct supplies the fallbacks, so changing a default in GunHandling
        // changes it here too; GunShape is used the same way below.
        const GunHandling d0;
        g.handling.kind = h.text("kind", d0.kind);
        // The comparison is case-sensitive: "rifle" is reported and replaced by the default kind.
        if (g.handling.kind != "Rifle" && g.handling.kind != "Pistol") {
            Log::error("data file '{}' {} field 'kind': '{}' is neither \"Rifle\" nor \"Pistol\"; a rifle is used",
                       kGunsFile, h.entry(), g.handling.kind);
            g.handling.kind = d0.kind;
        }
        g.handling.recoilAmount = h.number("recoilAmount", d0.recoilAmount);
        g.handling.recoilRecoverTime = h.number("recoilRecoverTime", d0.recoilRecoverTime);
        g.handling.maxSpray = h.number("maxSpray", d0.maxSpray);
        g.handling.spareMagazines = h.whole("spareMagazines", d0.spareMagazines);
        // coordinate() lets the tilt be negative, while number() holds the neighbouring values to
        // at least 0.
        g.handling.reloadTilt = h.coordinate("reloadTilt", d0.reloadTilt);
        g.handling.laserSight = h.flag("laserSight", d0.laserSight);
        const DataFields s = r.child("shape");
        const GunShape d;
        // These are matched by position to the members of GunShape. Reordering its floats without
        // reordering this list would still compile, and would put lengths in the wrong places.
        g.shape = {s.number("bodyLength", d.bodyLength),     s.number("bodyHeight", d.bodyHeight),
                   s.number("barrelLength", d.barrelLength), s.number("barrelRadius", d.barrelRadius),
                   s.number("gripLength", d.gripLength),     s.number("magazineLength", d.magazineLength),
                   s.number("stockLength", d.stockLength),   s.flag("scope", d.scope)};
        g.bodyColor = r.color("bodyColor", Rgba::hex(0x3A3F47));
        g.accentColor = r.color("accentColor", Rgba::hex(0x8E9AA6));
        c.guns.push_back(std::move(g));
    });
    readList(assets, kSolidersFile, "soldiers", [&c](const std::string& name, const DataFields& r) {
        CatalogSolider s;
        s.name = name;
        s.title = r.text("title", name);
        // The names differ between file and struct: "price" is stored in money, and "tileColor"
        // below in look.
        s.money = r.whole("price", 0);
        s.health = r.whole("health", 0);
        s.shield = r.whole("shield", 0);
        s.material = r.text("material");
        s.materialColor = r.color("materialColor", Rgba::white());
        s.materialEmissive = r.color("materialEmissive", Rgba::black());
        s.look = r.color("tileColor", Rgba::hex(0x5E6B3A));
        c.soldiers.push_back(std::move(s));
    });
    readList(assets, kMapsFile, "maps", [&c](const std::string& name, const DataFields& r) {
        CatalogMap m;
        m.name = name;
        m.title = r.text("title", name);
        m.picture = r.text("picture");
        m.layout = r.text("layout");
        m.inMenu = r.flag("inMenu", true);
        // Apart from its name, the layout is the one field a map cannot do without; a missing
        // picture just reads as an empty text and the map stays.
        if (m.layout.empty())
            Log::error("data file '{}': map '{}' names no layout file; it is left out", kMapsFile, name);
        else
            c.maps.push_back(std::move(m));
    });
    readLevels(assets, c.levels);
    return c;
}

const GameCatalog& GameCatalog::of(Engine& engine) {
    if (const GameCatalog* loaded = engine.service<GameCatalog>()) return *loaded;
    TextAssets* assets = engine.service<TextAssets>();
    if (!assets) Log::error("catalogue: the engine has no text assets; no gun, soldier or map is known");
    // Without text assets an empty catalogue is handed to the engine just like a loaded one, so
    // callers get a valid reference whose lookups find nothing.
    auto catalog = std::make_unique<GameCatalog>(assets ? load(*assets) : GameCatalog{});
    // Ownership passes to the engine, so the returned reference is good for as long as the engine
    // keeps the service.
    return engine.adoptService(std::move(catalog));
}

const CatalogGun* GameCatalog::findGun(const std::string& name) const { return findByName(guns, name); }
const CatalogSolider* GameCatalog::findSolider(const std::string& name) const { return findByName(soldiers, name); }
const CatalogMap* GameCatalog::findMap(const std::string& name) const { return findByName(maps, name); }

// Both directions are compared, since either side can hold a name the other lacks. A mismatch does
// not end the check, so one call logs them all. The names must agree in full here, whereas the
// lookups in DataMng accept a part of a key.
bool GameCatalog::checkAgainst(const DataMng& tables) const {
    bool agree = true;
    for (const CatalogGun& gun : guns)
        if (!tables.m_Dic_WeaponUp.contains(gun.name)) {
            Log::error("data file '{}': gun '{}' has no rows in the balance tables (CapacityUpgrade, DameUpgrade, "
                       "MoneyWeapon)", kGunsFile, gun.name);
            agree = false;
        }
    for (const auto& [name, rows] : tables.m_Dic_WeaponUp)
        if (!findGun(name)) {
            Log::error("data file '{}': the balance tables have gun '{}', which the catalogue lacks", kGunsFile, name);
            agree = false;
        }
    for (const CatalogSolider& soldier : soldiers)
        if (!tables.m_Dic_SoliderBuyData.contains(soldier.name)) {
            Log::error("data file '{}': soldier '{}' has no row in the balance table Solider", kSolidersFile,
                       soldier.name);
            agree = false;
        }
    for (const auto& [name, row] : tables.m_Dic_SoliderBuyData)
        if (!findSolider(name)) {
            Log::error("data file '{}': the balance table Solider has soldier '{}', which the catalogue lacks",
                       kSolidersFile, name);
            agree = false;
        }
    return agree;
}

}  // namespace sl
