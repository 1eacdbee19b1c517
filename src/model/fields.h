/*
 * Describes the 238 fields of a team record from one X-macro table, TRV_FIELDS. The table is
 * expanded into the Field enumeration, into kFieldCount and, in fields.cpp, into the name-and-kind
 * array, so none of them can disagree with another on order or count. A Field's underlying value
 * is its zero-based place in the table. fieldNumber gives the one-based record number, and
 * fieldInfo, fieldName and fieldKind read the array at that place. fieldByName goes the other way,
 * from a name string back to its Field. Adding, removing or moving a line of TRV_FIELDS renumbers
 * every field after it.
 */
#pragma once

#include <QStringView>

#include <optional>

namespace trv {

// The kind each table line gives its field. Of the 238 fields, 7 are Name: the three drivers'
// names and the four managers' names, at numbers 5, 27, 49, 71, 114, 169 and 192. Another 3 are
// Portrait: the three drivers' pictures, at 6, 28 and 50. The other 228 are Numeric. In this
// header the kind is only data, and nothing here acts on it.
enum class FieldKind { Numeric, Name, Portrait };

// The fields of one team record, in record order (field No. = index + 1),
// declared once: X(name, kind) for each. The enumerator names are the names
// the program uses for these fields; the same table gives the name strings.
#define TRV_FIELDS(X)                                                                                                  \
    X(sellingshares, Numeric)                       /* 1 */                                                            \
    X(chassishandling, Numeric)                     /* 2 */                                                            \
    X(teammoney, Numeric)                           /* 3 */                                                            \
    X(teampoints, Numeric)                          /* 4 */                                                            \
    X(driver1name, Name)                            /* 5 */                                                            \
    X(driver1picture, Portrait)                     /* 6 */                                                            \
    X(driver1age, Numeric)                          /* 7 */                                                            \
    X(driver1nationality, Numeric)                  /* 8 */                                                            \
    X(driver1salary, Numeric)                       /* 9 */                                                            \
    X(driver1racebonus, Numeric)                    /* 10 */                                                           \
    X(driver1championshipbonus, Numeric)            /* 11 */                                                           \
    X(driver1speed, Numeric)                        /* 12 */                                                           \
    X(driver1skill, Numeric)                        /* 13 */                                                           \
    X(driver1overtaking, Numeric)                   /* 14 */                                                           \
    X(driver1wetweather, Numeric)                   /* 15 */                                                           \
    X(driver1concentration, Numeric)                /* 16 */                                                           \
    X(driver1experience, Numeric)                   /* 17 */                                                           \
    X(driver1stamina, Numeric)                      /* 18 */                                                           \
    X(driver1morale, Numeric)                       /* 19 */                                                           \
    X(driver1championships, Numeric)                /* 20 */                                                           \
    X(driver1races, Numeric)                        /* 21 */                                                           \
    X(driver1wins, Numeric)                         /* 22 */                                                           \
    X(driver1points, Numeric)                       /* 23 */                                                           \
    X(driver1fastestlaps, Numeric)                  /* 24 */                                                           \
    X(driver1finish, Numeric)                       /* 25 */                                                           \
    X(driver1poles, Numeric)                        /* 26 */                                                           \
    X(driver2name, Name)                            /* 27 */                                                           \
    X(driver2picture, Portrait)                     /* 28 */                                                           \
    X(driver2age, Numeric)                          /* 29 */                                                           \
    X(driver2nationality, Numeric)                  /* 30 */                                                           \
    X(driver2salary, Numeric)                       /* 31 */                                                           \
    X(driver2racebonus, Numeric)                    /* 32 */                                                           \
    X(driver2championshipbonus, Numeric)            /* 33 */                                                           \
    X(driver2speed, Numeric)                        /* 34 */                                                           \
    X(driver2skill, Numeric)                        /* 35 */                                                           \
    X(driver2overtaking, Numeric)                   /* 36 */                                                           \
    X(driver2wetweather, Numeric)                   /* 37 */                                                           \
    X(driver2concentration, Numeric)                /* 38 */                                                           \
    X(driver2experience, Numeric)                   /* 39 */                                                           \
    X(driver2stamina, Numeric)                      /* 40 */                                                           \
    X(driver2morale, Numeric)                       /* 41 */                                                           \
    X(driver2championships, Numeric)                /* 42 */                                                           \
    X(driver2races, Numeric)                        /* 43 */                                                           \
    X(driver2wins, Numeric)                         /* 44 */                                                           \
    X(driver2points, Numeric)                       /* 45 */                                                           \
    X(driver2fastestlaps, Numeric)                  /* 46 */                                                           \
    X(driver2finish, Numeric)                       /* 47 */                                                           \
    X(driver2poles, Numeric)                        /* 48 */                                                           \
    X(driver3name, Name)                            /* 49 */                                                           \
    X(driver3picture, Portrait)                     /* 50 */                                                           \
    X(driver3age, Numeric)                          /* 51 */                                                           \
    X(driver3nationality, Numeric)                  /* 52 */                                                           \
    X(driver3salary, Numeric)                       /* 53 */                                                           \
    X(driver3racebonus, Numeric)                    /* 54 */                                                           \
    X(driver3championshipbonus, Numeric)            /* 55 */                                                           \
    X(driver3speed, Numeric)                        /* 56 */                                                           \
    X(driver3skill, Numeric)                        /* 57 */                                                           \
    X(driver3overtaking, Numeric)                   /* 58 */                                                           \
    X(driver3wetweather, Numeric)                   /* 59 */                                                           \
    X(driver3concentration, Numeric)                /* 60 */                                                           \
    X(driver3experience, Numeric)                   /* 61 */                                                           \
    X(driver3stamina, Numeric)                      /* 62 */                                                           \
    X(driver3morale, Numeric)                       /* 63 */                                                           \
    X(driver3championships, Numeric)                /* 64 */                                                           \
    X(driver3races, Numeric)                        /* 65 */                                                           \
    X(driver3wins, Numeric)                         /* 66 */                                                           \
    X(driver3points, Numeric)                       /* 67 */                                                           \
    X(driver3fastestlaps, Numeric)                  /* 68 */                                                           \
    X(driver3finish, Numeric)                       /* 69 */                                                           \
    X(driver3poles, Numeric)                        /* 70 */                                                           \
    X(designmanagername, Name)                      /* 71 */                                                           \
    X(designteammorale, Numeric)                    /* 72 */                                                           \
    X(designmanagermorale, Numeric)                 /* 73 */                                                           \
    X(designmanagersalary, Numeric)                 /* 74 */                                                           \
    X(designmanagerracebonus, Numeric)              /* 75 */                                                           \
    X(designmanagerchampionshipbonus, Numeric)      /* 76 */                                                           \
    X(designmanagercontractlength, Numeric)         /* 77 */                                                           \
    X(designstaffexcellent, Numeric)                /* 78 */                                                           \
    X(designstaffverygood, Numeric)                 /* 79 */                                                           \
    X(designstaffgood, Numeric)                     /* 80 */                                                           \
    X(designstaffaverage, Numeric)                  /* 81 */                                                           \
    X(designstafftrainee, Numeric)                  /* 82 */                                                           \
    X(designstarsexcellent, Numeric)                /* 83 */                                                           \
    X(designstarsverygood, Numeric)                 /* 84 */                                                           \
    X(designstarsgood, Numeric)                     /* 85 */                                                           \
    X(designstarsaverage, Numeric)                  /* 86 */                                                           \
    X(designstarstrainee, Numeric)                  /* 87 */                                                           \
    X(activesuspension, Numeric)                    /* 88 */                                                           \
    X(automaticgears, Numeric)                      /* 89 */                                                           \
    X(powerbrakes, Numeric)                         /* 90 */                                                           \
    X(tractioncontrol, Numeric)                     /* 91 */                                                           \
    X(brakesperformance, Numeric)                   /* 92 */                                                           \
    X(clutchperformance, Numeric)                   /* 93 */                                                           \
    X(electronicsperformance, Numeric)              /* 94 */                                                           \
    X(gearboxperformance, Numeric)                  /* 95 */                                                           \
    X(hydraulicsperformance, Numeric)               /* 96 */                                                           \
    X(suspensionperformance, Numeric)               /* 97 */                                                           \
    X(throttleperformance, Numeric)                 /* 98 */                                                           \
    X(brakesreliability, Numeric)                   /* 99 */                                                           \
    X(clutchreliability, Numeric)                   /* 100 */                                                          \
    X(electronicsreliability, Numeric)              /* 101 */                                                          \
    X(gearboxreliability, Numeric)                  /* 102 */                                                          \
    X(hydraulicsreliability, Numeric)               /* 103 */                                                          \
    X(suspensionreliability, Numeric)               /* 104 */                                                          \
    X(throttlereliability, Numeric)                 /* 105 */                                                          \
    X(chassisthisyeardesign, Numeric)               /* 106 */                                                          \
    X(chassisthisyearcfd, Numeric)                  /* 107 */                                                          \
    X(chassisthisyearmodeldesign, Numeric)          /* 108 */                                                          \
    X(chassisthisyearwindtunnel, Numeric)           /* 109 */                                                          \
    X(chassisnextyeardesign, Numeric)               /* 110 */                                                          \
    X(chassisnextyearcfd, Numeric)                  /* 111 */                                                          \
    X(chassisnextyearmodeldesign, Numeric)          /* 112 */                                                          \
    X(chassisnextyearwindtunnel, Numeric)           /* 113 */                                                          \
    X(commercialmanagername, Name)                  /* 114 */                                                          \
    X(commercialteammorale, Numeric)                /* 115 */                                                          \
    X(commercialmanagermorale, Numeric)             /* 116 */                                                          \
    X(commercialmanagersalary, Numeric)             /* 117 */                                                          \
    X(commercialmanagerroyalty, Numeric)            /* 118 */                                                          \
    X(commercialmanagerspare, Numeric)              /* 119 */                                                          \
    X(commercialmanagercontractlength, Numeric)     /* 120 */                                                          \
    X(commercialstaffexcellent, Numeric)            /* 121 */                                                          \
    X(commercialstaffverygood, Numeric)             /* 122 */                                                          \
    X(commercialstaffgood, Numeric)                 /* 123 */                                                          \
    X(commercialstaffaverage, Numeric)              /* 124 */                                                          \
    X(commercialstafftrainee, Numeric)              /* 125 */                                                          \
    X(commercialstarsexcellent, Numeric)            /* 126 */                                                          \
    X(commercialstarsverygood, Numeric)             /* 127 */                                                          \
    X(commercialstarsgood, Numeric)                 /* 128 */                                                          \
    X(commercialstarsaverage, Numeric)              /* 129 */                                                          \
    X(commercialstarstrainee, Numeric)              /* 130 */                                                          \
    X(teamsponsor, Numeric)                         /* 131 */                                                          \
    X(enginesponsor, Numeric)                       /* 132 */                                                          \
    X(tyresponsor, Numeric)                         /* 133 */                                                          \
    X(fuelsponsor, Numeric)                         /* 134 */                                                          \
    X(cashsponsor1, Numeric)                        /* 135 */                                                          \
    X(cashsponsor2, Numeric)                        /* 136 */                                                          \
    X(cashsponsor3, Numeric)                        /* 137 */                                                          \
    X(cashsponsor4, Numeric)                        /* 138 */                                                          \
    X(cashsponsor5, Numeric)                        /* 139 */                                                          \
    X(cashsponsor6, Numeric)                        /* 140 */                                                          \
    X(teamsponsormoney, Numeric)                    /* 141 */                                                          \
    X(enginesponsormoney, Numeric)                  /* 142 */                                                          \
    X(tyresponsormoney, Numeric)                    /* 143 */                                                          \
    X(fuelsponsormoney, Numeric)                    /* 144 */                                                          \
    X(cashsponsor1money, Numeric)                   /* 145 */                                                          \
    X(cashsponsor2money, Numeric)                   /* 146 */                                                          \
    X(cashsponsor3money, Numeric)                   /* 147 */                                                          \
    X(cashsponsor4money, Numeric)                   /* 148 */                                                          \
    X(cashsponsor5money, Numeric)                   /* 149 */                                                          \
    X(cashsponsor6money, Numeric)                   /* 150 */                                                          \
    X(fanclubdemand, Numeric)                       /* 151 */                                                          \
    X(clothingdemand, Numeric)                      /* 152 */                                                          \
    X(publishingdemand, Numeric)                    /* 153 */                                                          \
    X(videogamesdemand, Numeric)                    /* 154 */                                                          \
    X(chronometersdemand, Numeric)                  /* 155 */                                                          \
    X(carsdemand, Numeric)                          /* 156 */                                                          \
    X(fanclubdeal, Numeric)                         /* 157 */                                                          \
    X(clothingdeal, Numeric)                        /* 158 */                                                          \
    X(publishingdeal, Numeric)                      /* 159 */                                                          \
    X(videogamesdeal, Numeric)                      /* 160 */                                                          \
    X(chronometersdeal, Numeric)                    /* 161 */                                                          \
    X(carsdeal, Numeric)                            /* 162 */                                                          \
    X(fanclubcash, Numeric)                         /* 163 */                                                          \
    X(clothingcash, Numeric)                        /* 164 */                                                          \
    X(publishingcash, Numeric)                      /* 165 */                                                          \
    X(videogamescash, Numeric)                      /* 166 */                                                          \
    X(chronometerscash, Numeric)                    /* 167 */                                                          \
    X(carscash, Numeric)                            /* 168 */                                                          \
    X(engineeringmanagername, Name)                 /* 169 */                                                          \
    X(engineeringteammorale, Numeric)               /* 170 */                                                          \
    X(engineeringmanagermorale, Numeric)            /* 171 */                                                          \
    X(engineeringmanagersalary, Numeric)            /* 172 */                                                          \
    X(engineeringmanagerracebonus, Numeric)         /* 173 */                                                          \
    X(engineeringmanagerchampionshipbonus, Numeric) /* 174 */                                                          \
    X(engineeringmanagercontractlength, Numeric)    /* 175 */                                                          \
    X(engineeringstaffexcellent, Numeric)           /* 176 */                                                          \
    X(engineeringstaffverygood, Numeric)            /* 177 */                                                          \
    X(engineeringstaffgood, Numeric)                /* 178 */                                                          \
    X(engineeringstaffaverage, Numeric)             /* 179 */                                                          \
    X(engineeringstafftrainee, Numeric)             /* 180 */                                                          \
    X(engineeringstarsexcellent, Numeric)           /* 181 */                                                          \
    X(engineeringstarsverygood, Numeric)            /* 182 */                                                          \
    X(engineeringstarsgood, Numeric)                /* 183 */                                                          \
    X(engineeringstarsaverage, Numeric)             /* 184 */                                                          \
    X(engineeringstarstrainee, Numeric)             /* 185 */                                                          \
    X(costcarthisyear, Numeric)                     /* 186 */                                                          \
    X(costcarnextyear, Numeric)                     /* 187 */                                                          \
    X(costupgradechassis, Numeric)                  /* 188 */                                                          \
    X(costupgradetechnology, Numeric)               /* 189 */                                                          \
    X(costupgradedrivingaids, Numeric)              /* 190 */                                                          \
    X(costspareparts, Numeric)                      /* 191 */                                                          \
    X(mechanicsmanagername, Name)                   /* 192 */                                                          \
    X(mechanicsteammorale, Numeric)                 /* 193 */                                                          \
    X(mechanicsmanagermorale, Numeric)              /* 194 */                                                          \
    X(mechanicsmanagersalary, Numeric)              /* 195 */                                                          \
    X(mechanicsmanagerracebonus, Numeric)           /* 196 */                                                          \
    X(mechanicsmanagerchampionshipbonus, Numeric)   /* 197 */                                                          \
    X(mechanicsmanagercontractlength, Numeric)      /* 198 */                                                          \
    X(mechanicsstaffexcellent, Numeric)             /* 199 */                                                          \
    X(mechanicsstaffverygood, Numeric)              /* 200 */                                                          \
    X(mechanicsstaffgood, Numeric)                  /* 201 */                                                          \
    X(mechanicsstaffaverage, Numeric)               /* 202 */                                                          \
    X(mechanicsstafftrainee, Numeric)               /* 203 */                                                          \
    X(mechanicsstarsexcellent, Numeric)             /* 204 */                                                          \
    X(mechanicsstarsverygood, Numeric)              /* 205 */                                                          \
    X(mechanicsstarsgood, Numeric)                  /* 206 */                                                          \
    X(mechanicsstarsaverage, Numeric)               /* 207 */                                                          \
    X(mechanicsstarstrainee, Numeric)               /* 208 */                                                          \
    X(testingmiles, Numeric)                        /* 209 */                                                          \
    X(testingmilecost, Numeric)                     /* 210 */                                                          \
    X(car1maintenance, Numeric)                     /* 211 */                                                          \
    X(car2maintenance, Numeric)                     /* 212 */                                                          \
    X(car3maintenance, Numeric)                     /* 213 */                                                          \
    X(car4maintenance, Numeric)                     /* 214 */                                                          \
    X(car1damage, Numeric)                          /* 215 */                                                          \
    X(car2damage, Numeric)                          /* 216 */                                                          \
    X(car3damage, Numeric)                          /* 217 */                                                          \
    X(car4damage, Numeric)                          /* 218 */                                                          \
    X(car1setupspeed, Numeric)                      /* 219 */                                                          \
    X(car1setupgrip, Numeric)                       /* 220 */                                                          \
    X(car1setupsurface, Numeric)                    /* 221 */                                                          \
    X(car1setuptarmac, Numeric)                     /* 222 */                                                          \
    X(car1setupdust, Numeric)                       /* 223 */                                                          \
    X(car1setupovertaking, Numeric)                 /* 224 */                                                          \
    X(car1setupbraking, Numeric)                    /* 225 */                                                          \
    X(car1setuprain, Numeric)                       /* 226 */                                                          \
    X(car1setupheat, Numeric)                       /* 227 */                                                          \
    X(car1setupwind, Numeric)                       /* 228 */                                                          \
    X(car2setupspeed, Numeric)                      /* 229 */                                                          \
    X(car2setupgrip, Numeric)                       /* 230 */                                                          \
    X(car2setupsurface, Numeric)                    /* 231 */                                                          \
    X(car2setuptarmac, Numeric)                     /* 232 */                                                          \
    X(car2setupdust, Numeric)                       /* 233 */                                                          \
    X(car2setupovertaking, Numeric)                 /* 234 */                                                          \
    X(car2setupbraking, Numeric)                    /* 235 */                                                          \
    X(car2setuprain, Numeric)                       /* 236 */                                                          \
    X(car2setupheat, Numeric)                       /* 237 */                                                          \
    X(car2setupwind, Numeric)                       /* 238 */

// The enumerators come from the same table in the same order and take no explicit values, so the
// first, sellingshares, is 0 and each next is one more. For example, teammoney is 2, driver1name
// is 4 and car2setupwind is 237. That value is both the index into the array in fields.cpp and the
// field's number minus one, so giving any enumerator an explicit value would put it out of step
// with both.
enum class Field : int {
// Each X(name, kind) line becomes one enumerator, written name followed by a comma; the language
// allows the comma after the last one, and the kind is dropped here.
#define TRV_FIELD_ENUMERATOR(name, kind) name,
    TRV_FIELDS(TRV_FIELD_ENUMERATOR)
#undef TRV_FIELD_ENUMERATOR
};

// Counted by expanding the table into a sum: 0, then +1 for each line, so the 238 lines give 0 +1
// +1 … = 238. The result is a compile-time constant that follows the table with no second list to
// keep in step. It also sizes the array in fields.cpp and bounds the loop that builds the name
// index there.
inline constexpr int kFieldCount = 0
#define TRV_FIELD_COUNT(name, kind) +1
    TRV_FIELDS(TRV_FIELD_COUNT)
#undef TRV_FIELD_COUNT
    ;
// Stops the build when a line is added to TRV_FIELDS or lost from it, since every field number
// after that line would shift. Moving two lines keeps the count, so a reorder passes this check.
// The number in the comment on each table line is what shows a reorder.
static_assert(kFieldCount == 238, "a team record holds 238 fields");

// One entry of the table: a field's name as written in TRV_FIELDS and its kind. It holds no width
// or place within the record.
struct FieldInfo {
    // The enumerator's own spelling, made by stringizing the macro argument, so it is a string
    // literal that lasts the whole run. For example, Field::driver1age gives "driver1age". A
    // caller may keep the pointer.
    const char *name;
    FieldKind kind;
};

// Reads the array entry at the enumerator's value directly, with no search, and returns a
// reference into a constant array that stays valid for the whole run. The value must be one of the
// enumerators, since it is used as the index as it stands.
const FieldInfo &fieldInfo(Field field);
// A field's name string: fieldName(Field::teampoints) gives "teampoints", and fieldByName turns
// that back into Field::teampoints.
inline const char *fieldName(Field field)
{
    return fieldInfo(field).name;
}
// The kind from the table: Field::driver2picture gives FieldKind::Portrait and Field::driver2age
// gives FieldKind::Numeric.
inline FieldKind fieldKind(Field field)
{
    return fieldInfo(field).kind;
}
// The Field whose table name matches exactly, letter case included, or nullopt. "teammoney" gives
// Field::teammoney, while "TeamMoney", " teammoney" and any unknown name give nullopt. Each call
// copies the name into a QString and does one hash lookup in an index built on the first call.
std::optional<Field> fieldByName(QStringView name);
// The field's number in the record, from 1 to 238: the enumerator's value plus one. For example,
// sellingshares (0) gives 1 and car2setupwind (237) gives 238. The three driver blocks lie 22
// numbers apart, so driver2age is 29, which is driver1age's 7 plus 22.
inline int fieldNumber(Field field)
{
    return static_cast<int>(field) + 1;
}

} // namespace trv
