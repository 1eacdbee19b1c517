/*
 * Maps the saved game's fields to byte offsets. Team-level values sit in runs, and team t's copy
 * of a run lies (t - 1) region strides above team 1's. Person values sit at fixed offsets from a
 * person record's anchor. teamLayout is the run table that the saver walks and teamFieldOffset
 * searches. personFields gives each role's offsets, and roleFields joins them, once, to the
 * team-record fields whose names are built from a role prefix plus a suffix and looked up through
 * fieldByName.
 */
#include "savegame/layout.h"

#include <QHash>
#include <QString>

#include <array>

namespace trv {

using F = Field;

// The distance between two teams' copies of a region: team 3's teammoney, which team 1 has at
// 10712 in TeamBlock, lies at 10712 + 2 * 7824 = 26360.
qint64 regionStride(Region region)
{
    switch (region) {
    case Region::TeamBlock:
        return 7824;
    case Region::DesignBlock:
        return 764;
    case Region::TestingBlock:
        return 224;
    case Region::SetupBlock:
        return 80;
    case Region::ConstructionBlock:
        return 168;
    }
    // Reached only for a value outside the five listed regions; a stride of 0 would put every team
    // on team 1's bytes.
    return 0;
}

const std::vector<LayoutRun> &teamLayout()
{
    // Built on the first call and kept; the order of runs is the saver's write order. In a run
    // with step -4 the fields go downward, so designstafftrainee, index 4, lies at 9780 - 16 =
    // 9764. With repeats above 1 the further copies follow the first: copy 1 of powerbrakes (index
    // 2 of four) for team 1 is at 2396820 + 8 + 16 = 2396844.
    static const std::vector<LayoutRun> runs{
        {{F::sellingshares}, Region::TeamBlock, 10828, 4, 1},
        {{F::chassishandling}, Region::DesignBlock, 2396396, 4, 1},
        {{F::teammoney}, Region::TeamBlock, 10712, 4, 1},
        {{F::teampoints}, Region::TeamBlock, 8156, 4, 1},
        {{F::designteammorale}, Region::TeamBlock, 9544, 4, 1},
        {{F::designstaffexcellent, F::designstaffverygood, F::designstaffgood, F::designstaffaverage,
          F::designstafftrainee},
         Region::TeamBlock,
         9780,
         -4,
         1},
        {{F::designstarsexcellent, F::designstarsverygood, F::designstarsgood, F::designstarsaverage,
          F::designstarstrainee},
         Region::TeamBlock,
         9804,
         -4,
         1},
        {{F::activesuspension, F::automaticgears, F::powerbrakes, F::tractioncontrol},
         Region::DesignBlock,
         2396820,
         4,
         3},
        {{F::brakesperformance, F::clutchperformance, F::electronicsperformance, F::gearboxperformance,
          F::hydraulicsperformance, F::suspensionperformance, F::throttleperformance, F::brakesreliability,
          F::clutchreliability, F::electronicsreliability, F::gearboxreliability, F::hydraulicsreliability,
          F::suspensionreliability, F::throttlereliability},
         Region::DesignBlock,
         2396604,
         4,
         2},
        {{F::chassisthisyeardesign, F::chassisthisyearcfd, F::chassisthisyearmodeldesign, F::chassisthisyearwindtunnel},
         Region::DesignBlock,
         2396488,
         4,
         1},
        {{F::chassisnextyeardesign, F::chassisnextyearcfd, F::chassisnextyearmodeldesign, F::chassisnextyearwindtunnel},
         Region::DesignBlock,
         2396332,
         4,
         1},
        {{F::commercialteammorale}, Region::TeamBlock, 9160, 4, 1},
        {{F::commercialstaffexcellent, F::commercialstaffverygood, F::commercialstaffgood, F::commercialstaffaverage,
          F::commercialstafftrainee},
         Region::TeamBlock,
         9396,
         -4,
         1},
        {{F::commercialstarsexcellent, F::commercialstarsverygood, F::commercialstarsgood, F::commercialstarsaverage,
          F::commercialstarstrainee},
         Region::TeamBlock,
         9420,
         -4,
         1},
        {{F::teamsponsor, F::enginesponsor, F::tyresponsor, F::fuelsponsor, F::cashsponsor1, F::cashsponsor2,
          F::cashsponsor3, F::cashsponsor4, F::cashsponsor5, F::cashsponsor6},
         Region::TeamBlock,
         10936,
         4,
         1},
        {{F::teamsponsormoney, F::enginesponsormoney, F::tyresponsormoney, F::fuelsponsormoney, F::cashsponsor1money,
          F::cashsponsor2money, F::cashsponsor3money, F::cashsponsor4money, F::cashsponsor5money, F::cashsponsor6money},
         Region::TeamBlock,
         11476,
         4,
         1},
        {{F::fanclubdemand, F::clothingdemand, F::publishingdemand, F::videogamesdemand, F::chronometersdemand,
          F::carsdemand, F::fanclubdeal, F::clothingdeal, F::publishingdeal, F::videogamesdeal, F::chronometersdeal,
          F::carsdeal},
         Region::TeamBlock,
         15632,
         4,
         1},
        {{F::fanclubcash, F::clothingcash, F::publishingcash, F::videogamescash, F::chronometerscash, F::carscash},
         Region::TeamBlock,
         15728,
         4,
         1},
        {{F::engineeringteammorale}, Region::TeamBlock, 9928, 4, 1},
        {{F::engineeringstaffexcellent, F::engineeringstaffverygood, F::engineeringstaffgood,
          F::engineeringstaffaverage, F::engineeringstafftrainee},
         Region::TeamBlock,
         10164,
         -4,
         1},
        {{F::engineeringstarsexcellent, F::engineeringstarsverygood, F::engineeringstarsgood,
          F::engineeringstarsaverage, F::engineeringstarstrainee},
         Region::TeamBlock,
         10188,
         -4,
         1},
        {{F::costcarthisyear, F::costcarnextyear, F::costupgradechassis, F::costupgradetechnology,
          F::costupgradedrivingaids, F::costspareparts},
         Region::ConstructionBlock,
         2776432,
         4,
         1},
        {{F::mechanicsteammorale}, Region::TeamBlock, 10312, 4, 1},
        {{F::mechanicsstaffexcellent, F::mechanicsstaffverygood, F::mechanicsstaffgood, F::mechanicsstaffaverage,
          F::mechanicsstafftrainee},
         Region::TeamBlock,
         10548,
         -4,
         1},
        {{F::mechanicsstarsexcellent, F::mechanicsstarsverygood, F::mechanicsstarsgood, F::mechanicsstarsaverage,
          F::mechanicsstarstrainee},
         Region::TeamBlock,
         10572,
         -4,
         1},
        {{F::testingmiles, F::testingmilecost}, Region::TestingBlock, 2761212, 4, 1},
        {{F::car1maintenance, F::car2maintenance, F::car3maintenance, F::car4maintenance, F::car1damage, F::car2damage,
          F::car3damage, F::car4damage},
         Region::TestingBlock,
         2761132,
         4,
         1},
        {{F::car1setupspeed,      F::car1setupgrip,    F::car1setupsurface, F::car1setuptarmac, F::car1setupdust,
          F::car1setupovertaking, F::car1setupbraking, F::car1setuprain,    F::car1setupheat,   F::car1setupwind,
          F::car2setupspeed,      F::car2setupgrip,    F::car2setupsurface, F::car2setuptarmac, F::car2setupdust,
          F::car2setupovertaking, F::car2setupbraking, F::car2setuprain,    F::car2setupheat,   F::car2setupwind},
         Region::SetupBlock,
         2775252,
         4,
         1},
    };
    return runs;
}

// Walks the runs in order and returns copy 0 of the first run that lists the field, for the team
// asked; a field in no run gives -1. The search is linear over every run on each call.
qint64 teamFieldOffset(Field field, int team)
{
    for (const LayoutRun &run : teamLayout()) {
        for (int i = 0; i < static_cast<int>(run.fields.size()); ++i) {
            if (run.fields[static_cast<std::size_t>(i)] == field)
                return runOffset(run, team, i, 0);
        }
    }
    return -1;
}

namespace {

// Each suffix joins a driver prefix to name its team-record field, so "speed" for Role::Driver2
// resolves to driver2speed, read at anchor + 3116.
constexpr std::array<PersonField, 20> kDriverFields{{
    {"salary", 0},           {"age", 4},           {"racebonus", 8},     {"championshipbonus", 12},
    {"points", 28},          {"wins", 40},         {"poles", 44},        {"nationality", 148},
    {"speed", 3116},         {"overtaking", 3120}, {"wetweather", 3124}, {"concentration", 3128},
    {"experience", 3132},    {"stamina", 3136},    {"morale", 3140},     {"skill", 3148},
    {"championships", 3172}, {"races", 3176},      {"finish", 3184},     {"fastestlaps", 3188},
}};

// The order is the write order, not the offset order: morale at 20 comes before racebonus at 8.
constexpr std::array<PersonField, 5> kManagerFields{{
    {"salary", 0},
    {"morale", 20},
    {"racebonus", 8},
    {"championshipbonus", 12},
    {"contractlength", 156},
}};

// Shares salary, morale and contractlength with the managers at the same offsets, but has royalty
// at 16 where they have the two bonuses.
constexpr std::array<PersonField, 4> kCommercialFields{{
    {"salary", 0},
    {"morale", 20},
    {"royalty", 16},
    {"contractlength", 156},
}};

// Resolves a built field name; in builds with asserts enabled, a name that fieldByName does not
// know stops the program and the message names it.
Field lookup(const QString &name)
{
    const auto f = fieldByName(name);
    Q_ASSERT_X(f, "layout", qPrintable(name));
    return *f;
}

} // namespace

// The three manager roles share one list and the three driver roles another; a role value outside
// the switch gives an empty span, so no person values.
std::span<const PersonField> personFields(Role role)
{
    switch (role) {
    case Role::Commercial:
        return kCommercialFields;
    case Role::Design:
    case Role::Engineering:
    case Role::Mechanics:
        return kManagerFields;
    case Role::Driver1:
    case Role::Driver2:
    case Role::Driver3:
        return kDriverFields;
    }
    return {};
}

const char *rolePrefix(Role role)
{
    switch (role) {
    case Role::Commercial:
        return "commercialmanager";
    case Role::Design:
        return "designmanager";
    case Role::Engineering:
        return "engineeringmanager";
    case Role::Mechanics:
        return "mechanicsmanager";
    case Role::Driver1:
        return "driver1";
    case Role::Driver2:
        return "driver2";
    case Role::Driver3:
        return "driver3";
    }
    // An unlisted role gives the empty prefix.
    return "";
}

// The full name is prefix plus suffix, e.g. driver1 + wins = driver1wins; each name is looked up
// once and then served from a function-wide cache.
Field personValueField(Role role, const PersonField &pf)
{
    static QHash<QString, Field> cache;
    const QString name = QString::fromLatin1(rolePrefix(role)) + QString::fromLatin1(pf.suffix);
    auto it = cache.constFind(name);
    if (it == cache.constEnd())
        it = cache.insert(name, lookup(name));
    return *it;
}

// Every role has a name field: its prefix plus "name", e.g. designmanagername.
Field nameField(Role role)
{
    return lookup(QString::fromLatin1(rolePrefix(role)) + QStringLiteral("name"));
}

// Only the three driver roles carry a portrait field.
std::optional<Field> pictureField(Role role)
{
    if (role == Role::Driver1 || role == Role::Driver2 || role == Role::Driver3)
        return lookup(QString::fromLatin1(rolePrefix(role)) + QStringLiteral("picture"));
    return std::nullopt;
}

// Filled on the first call by one pass over kRoles and indexed by the role's enum value. Each
// entry holds the name field, the portrait field for drivers, and the value fields paired with
// their anchor offsets in personFields order.
const RoleFields &roleFields(Role role)
{
    static const std::array<RoleFields, kRoleSlots> table = [] {
        std::array<RoleFields, kRoleSlots> t{};
        for (Role r : kRoles) {
            RoleFields &rf = t[static_cast<std::size_t>(r)];
            rf.name = nameField(r);
            rf.picture = pictureField(r);
            for (const PersonField &pf : personFields(r))
                rf.values.emplace_back(personValueField(r, pf), pf.offset);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(role)];
}

} // namespace trv
