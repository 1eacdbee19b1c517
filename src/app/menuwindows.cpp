#include "app/menuwindows.h"

#include "windows/general/generalwindow.h"

#include <array>
#include <utility>

namespace trv {

namespace {

// Each menu window, in link order: General, Design, Engineering, Mechanics,
// Commercial. A window's entry reads `[] { return new FormN; }`; an empty
// entry makes its links open nothing.
const std::array<MenuFactory, 5> kMenuFactories{{
    [] { return new Form2; }, // General
    MenuFactory(),            // Design, Form3
    MenuFactory(),            // Engineering, Form4
    MenuFactory(),            // Mechanics, Form5
    MenuFactory(),            // Commercial, Form6
}};

std::array<MenuFactory, 5> &overrides()
{
    static std::array<MenuFactory, 5> table;
    return table;
}

std::size_t slot(MenuWindow target)
{
    return static_cast<std::size_t>(static_cast<int>(target) - 1);
}

bool valid(MenuWindow target)
{
    const int n = static_cast<int>(target);
    return n >= 1 && n <= 5;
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
