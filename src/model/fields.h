#pragma once

#include <QStringView>

#include <optional>

namespace trv {

// The fields of one team record, in record order (field No. = index + 1).
// The enumerator names are the names the program uses for these fields.
enum class Field : int {
    sellingshares,                       // 1
    chassishandling,                     // 2
    teammoney,                           // 3
    teampoints,                          // 4
    driver1name,                         // 5
    driver1picture,                      // 6
    driver1age,                          // 7
    driver1nationality,                  // 8
    driver1salary,                       // 9
    driver1racebonus,                    // 10
    driver1championshipbonus,            // 11
    driver1speed,                        // 12
    driver1skill,                        // 13
    driver1overtaking,                   // 14
    driver1wetweather,                   // 15
    driver1concentration,                // 16
    driver1experience,                   // 17
    driver1stamina,                      // 18
    driver1morale,                       // 19
    driver1championships,                // 20
    driver1races,                        // 21
    driver1wins,                         // 22
    driver1points,                       // 23
    driver1fastestlaps,                  // 24
    driver1finish,                       // 25
    driver1poles,                        // 26
    driver2name,                         // 27
    driver2picture,                      // 28
    driver2age,                          // 29
    driver2nationality,                  // 30
    driver2salary,                       // 31
    driver2racebonus,                    // 32
    driver2championshipbonus,            // 33
    driver2speed,                        // 34
    driver2skill,                        // 35
    driver2overtaking,                   // 36
    driver2wetweather,                   // 37
    driver2concentration,                // 38
    driver2experience,                   // 39
    driver2stamina,                      // 40
    driver2morale,                       // 41
    driver2championships,                // 42
    driver2races,                        // 43
    driver2wins,                         // 44
    driver2points,                       // 45
    driver2fastestlaps,                  // 46
    driver2finish,                       // 47
    driver2poles,                        // 48
    driver3name,                         // 49
    driver3picture,                      // 50
    driver3age,                          // 51
    driver3nationality,                  // 52
    driver3salary,                       // 53
    driver3racebonus,                    // 54
    driver3championshipbonus,            // 55
    driver3speed,                        // 56
    driver3skill,                        // 57
    driver3overtaking,                   // 58
    driver3wetweather,                   // 59
    driver3concentration,                // 60
    driver3experience,                   // 61
    driver3stamina,                      // 62
    driver3morale,                       // 63
    driver3championships,                // 64
    driver3races,                        // 65
    driver3wins,                         // 66
    driver3points,                       // 67
    driver3fastestlaps,                  // 68
    driver3finish,                       // 69
    driver3poles,                        // 70
    designmanagername,                   // 71
    designteammorale,                    // 72
    designmanagermorale,                 // 73
    designmanagersalary,                 // 74
    designmanagerracebonus,              // 75
    designmanagerchampionshipbonus,      // 76
    designmanagercontractlength,         // 77
    designstaffexcellent,                // 78
    designstaffverygood,                 // 79
    designstaffgood,                     // 80
    designstaffaverage,                  // 81
    designstafftrainee,                  // 82
    designstarsexcellent,                // 83
    designstarsverygood,                 // 84
    designstarsgood,                     // 85
    designstarsaverage,                  // 86
    designstarstrainee,                  // 87
    activesuspension,                    // 88
    automaticgears,                      // 89
    powerbrakes,                         // 90
    tractioncontrol,                     // 91
    brakesperformance,                   // 92
    clutchperformance,                   // 93
    electronicsperformance,              // 94
    gearboxperformance,                  // 95
    hydraulicsperformance,               // 96
    suspensionperformance,               // 97
    throttleperformance,                 // 98
    brakesreliability,                   // 99
    clutchreliability,                   // 100
    electronicsreliability,              // 101
    gearboxreliability,                  // 102
    hydraulicsreliability,               // 103
    suspensionreliability,               // 104
    throttlereliability,                 // 105
    chassisthisyeardesign,               // 106
    chassisthisyearcfd,                  // 107
    chassisthisyearmodeldesign,          // 108
    chassisthisyearwindtunnel,           // 109
    chassisnextyeardesign,               // 110
    chassisnextyearcfd,                  // 111
    chassisnextyearmodeldesign,          // 112
    chassisnextyearwindtunnel,           // 113
    commercialmanagername,               // 114
    commercialteammorale,                // 115
    commercialmanagermorale,             // 116
    commercialmanagersalary,             // 117
    commercialmanagerroyalty,            // 118
    commercialmanagerspare,              // 119
    commercialmanagercontractlength,     // 120
    commercialstaffexcellent,            // 121
    commercialstaffverygood,             // 122
    commercialstaffgood,                 // 123
    commercialstaffaverage,              // 124
    commercialstafftrainee,              // 125
    commercialstarsexcellent,            // 126
    commercialstarsverygood,             // 127
    commercialstarsgood,                 // 128
    commercialstarsaverage,              // 129
    commercialstarstrainee,              // 130
    teamsponsor,                         // 131
    enginesponsor,                       // 132
    tyresponsor,                         // 133
    fuelsponsor,                         // 134
    cashsponsor1,                        // 135
    cashsponsor2,                        // 136
    cashsponsor3,                        // 137
    cashsponsor4,                        // 138
    cashsponsor5,                        // 139
    cashsponsor6,                        // 140
    teamsponsormoney,                    // 141
    enginesponsormoney,                  // 142
    tyresponsormoney,                    // 143
    fuelsponsormoney,                    // 144
    cashsponsor1money,                   // 145
    cashsponsor2money,                   // 146
    cashsponsor3money,                   // 147
    cashsponsor4money,                   // 148
    cashsponsor5money,                   // 149
    cashsponsor6money,                   // 150
    fanclubdemand,                       // 151
    clothingdemand,                      // 152
    publishingdemand,                    // 153
    videogamesdemand,                    // 154
    chronometersdemand,                  // 155
    carsdemand,                          // 156
    fanclubdeal,                         // 157
    clothingdeal,                        // 158
    publishingdeal,                      // 159
    videogamesdeal,                      // 160
    chronometersdeal,                    // 161
    carsdeal,                            // 162
    fanclubcash,                         // 163
    clothingcash,                        // 164
    publishingcash,                      // 165
    videogamescash,                      // 166
    chronometerscash,                    // 167
    carscash,                            // 168
    engineeringmanagername,              // 169
    engineeringteammorale,               // 170
    engineeringmanagermorale,            // 171
    engineeringmanagersalary,            // 172
    engineeringmanagerracebonus,         // 173
    engineeringmanagerchampionshipbonus, // 174
    engineeringmanagercontractlength,    // 175
    engineeringstaffexcellent,           // 176
    engineeringstaffverygood,            // 177
    engineeringstaffgood,                // 178
    engineeringstaffaverage,             // 179
    engineeringstafftrainee,             // 180
    engineeringstarsexcellent,           // 181
    engineeringstarsverygood,            // 182
    engineeringstarsgood,                // 183
    engineeringstarsaverage,             // 184
    engineeringstarstrainee,             // 185
    costcarthisyear,                     // 186
    costcarnextyear,                     // 187
    costupgradechassis,                  // 188
    costupgradetechnology,               // 189
    costupgradedrivingaids,              // 190
    costspareparts,                      // 191
    mechanicsmanagername,                // 192
    mechanicsteammorale,                 // 193
    mechanicsmanagermorale,              // 194
    mechanicsmanagersalary,              // 195
    mechanicsmanagerracebonus,           // 196
    mechanicsmanagerchampionshipbonus,   // 197
    mechanicsmanagercontractlength,      // 198
    mechanicsstaffexcellent,             // 199
    mechanicsstaffverygood,              // 200
    mechanicsstaffgood,                  // 201
    mechanicsstaffaverage,               // 202
    mechanicsstafftrainee,               // 203
    mechanicsstarsexcellent,             // 204
    mechanicsstarsverygood,              // 205
    mechanicsstarsgood,                  // 206
    mechanicsstarsaverage,               // 207
    mechanicsstarstrainee,               // 208
    testingmiles,                        // 209
    testingmilecost,                     // 210
    car1maintenance,                     // 211
    car2maintenance,                     // 212
    car3maintenance,                     // 213
    car4maintenance,                     // 214
    car1damage,                          // 215
    car2damage,                          // 216
    car3damage,                          // 217
    car4damage,                          // 218
    car1setupspeed,                      // 219
    car1setupgrip,                       // 220
    car1setupsurface,                    // 221
    car1setuptarmac,                     // 222
    car1setupdust,                       // 223
    car1setupovertaking,                 // 224
    car1setupbraking,                    // 225
    car1setuprain,                       // 226
    car1setupheat,                       // 227
    car1setupwind,                       // 228
    car2setupspeed,                      // 229
    car2setupgrip,                       // 230
    car2setupsurface,                    // 231
    car2setuptarmac,                     // 232
    car2setupdust,                       // 233
    car2setupovertaking,                 // 234
    car2setupbraking,                    // 235
    car2setuprain,                       // 236
    car2setupheat,                       // 237
    car2setupwind,                       // 238
};

inline constexpr int kFieldCount = 238;

enum class FieldKind { Numeric, Name, Portrait };

struct FieldInfo {
    const char *name;
    FieldKind kind;
};

const FieldInfo &fieldInfo(Field field);
inline const char *fieldName(Field field)
{
    return fieldInfo(field).name;
}
inline FieldKind fieldKind(Field field)
{
    return fieldInfo(field).kind;
}
std::optional<Field> fieldByName(QStringView name);
inline int fieldNumber(Field field)
{
    return static_cast<int>(field) + 1;
}

} // namespace trv
