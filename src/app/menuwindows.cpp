#include "app/menuwindows.h"

#include "windows/commercial/commercialwindow.h"
#include "windows/design/designwindow.h"
#include "windows/engineering/engineeringwindow.h"
#include "windows/general/generalwindow.h"
#include "windows/mechanics/mechanicswindow.h"
#include "windows/offers/offerwindow.h"

#include <array>
#include <utility>

namespace trv {

namespace {

// Each menu window, in link order: General, Design, Engineering, Mechanics,
// Commercial, then the sponsor-offer window. A window's entry reads
// `[] { return new FormN; }`; an empty entry makes its links open nothing.
constexpr std::size_t kWindowCount = 6;
const std::array<MenuFactory, kWindowCount> kMenuFactories{{
    [] { return new Form2; }, // General
    [] { return new Form3; }, // Design
    [] { return new Form4; }, // Engineering
    [] { return new Form5; }, // Mechanics
    [] { return new Form6; }, // Commercial
    [] { return new Form7; }, // Sponsors next year
}};

std::array<MenuFactory, kWindowCount> &overrides()
{
    static std::array<MenuFactory, kWindowCount> table;
    return table;
}

std::size_t slot(MenuWindow target)
{
    return static_cast<std::size_t>(static_cast<int>(target) - 1);
}

bool valid(MenuWindow target)
{
    const int n = static_cast<int>(target);
    return n >= 1 && n <= static_cast<int>(kWindowCount);
}

} // namespace

MenuFactory menuWindowFactory(MenuWindow target)
{
    if (!valid(target))
        return {};
    if (const MenuFactory &own = overrides()[slot(target)])
        return own;
    return kMenuFactories[slot(target)];
}

void setMenuWindowFactory(MenuWindow target, MenuFactory factory)
{
    if (valid(target))
        overrides()[slot(target)] = std::move(factory);
}

} // namespace trv
