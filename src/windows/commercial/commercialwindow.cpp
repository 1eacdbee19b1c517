/*
 * Builds the Commercial window's page, with selling shares, sponsor slots and licensing products
 * placed beside the shared commercial department page, and shows a team's record on it. The
 * constructor builds every widget once from the constant tables: captions, the text boxes in
 * m_boxes, one ChoiceList and picture box per sponsor slot, and the demand and deal stepper rows.
 * showTeam refills the sponsor lists, then writes the department, boxes, list choices, logos and
 * steppers in a fixed order. Choosing a sponsor redraws all logos and stores the chosen entry's
 * code into the selected team's record.
 */
#include "windows/commercial/commercialwindow.h"

#include "model/appstate.h"
#include "ui/common/bars.h"
#include "ui/common/fieldbox.h"
#include "ui/common/picturebox.h"
#include "ui/common/twips.h"

#include <QPushButton>

#include <vector>

namespace trv {

namespace {

using sponsors::SponsorSlot;
using sponsors::sponsorSlots;

constexpr CaptionStyle kColumn{"Maiandra GD", 9.75, qRgb(255, 255, 0)};

// Each row gives object name, text, left, top, width, height in twips and style; the per-slot and
// per-product captions are added to these in buildPage.
const CaptionRow kCaptions[] = {
    {"Label26", "Sponsors", 120, 4200, 975, 255, kPageHeading},
    {"Label9", "Selling Shares", 120, 5520, 1455, 255, kPageCaption},
    {"Label37", "Licensing", 8160, 4200, 975, 255, kPageHeading},
    {"Label44", "Demand", 10560, 4680, 975, 255, kColumn},
    {"Label45", "Deal", 13440, 4680, 495, 255, kColumn},
    {"Label52", "Cash", 12840, 7440, 495, 255, kColumn},
};

// Per sponsor slot, in the order of sponsorSlots(): the row's top and its
// logo's place.
struct SlotPlace {
    // Top in twips shared by the slot's caption (left 2520), list (left 4320) and amount box (left
    // 6240).
    int top;
    // The logos lie in two rows: the first four slots at top 8280, the other six at 9240.
    int logoLeft;
    int logoTop;
};
// Read by slot index in buildPage, so its order must match sponsorSlots(); the rows step by 360
// twips, with a 480 gap between the fourth slot (5280) and the fifth (5760).
constexpr SlotPlace kSlotPlaces[sponsors::kSponsorSlotCount] = {
    {4200, 720, 8280},  {4560, 4680, 8280}, {4920, 6000, 8280}, {5280, 7320, 8280}, {5760, 720, 9240},
    {6120, 2040, 9240}, {6480, 3360, 9240}, {6840, 4680, 9240}, {7200, 6000, 9240}, {7560, 7320, 9240},
};

// The licensing products, Fan Club (1) .. Cars (6), top to bottom.
struct Product {
    // Shown twice, beside the product's stepper row and beside its cash box.
    const char *caption;
    const char *rowLabel;
    // Object names of the demand row's "-" button, bar image and "+" button.
    const char *demandMinus, *demandBar, *demandPlus;
    Field demand;
    const char *dealMinus, *dealBar, *dealPlus;
    Field deal;
    // Object names of the caption and box of the product's cash, in the lower block.
    const char *cashLabel, *cashBox;
    Field cash;
};
// Indexed as kProducts[k - 1] for product number k.
constexpr Product kProducts[kLicensingProducts] = {
    {"Fan Club", "Label38", "Command7", "Image13", "Command8", Field::fanclubdemand, "Command19", "Image19",
     "Command20", Field::fanclubdeal, "Label46", "Text25", Field::fanclubcash},
    {"Clothing", "Label39", "Command9", "Image14", "Command10", Field::clothingdemand, "Command21", "Image20",
     "Command22", Field::clothingdeal, "Label47", "Text26", Field::clothingcash},
    {"Publishing", "Label40", "Command11", "Image15", "Command12", Field::publishingdemand, "Command23", "Image21",
     "Command24", Field::publishingdeal, "Label48", "Text27", Field::publishingcash},
    {"Video Games", "Label41", "Command13", "Image16", "Command14", Field::videogamesdemand, "Command25", "Image22",
     "Command26", Field::videogamesdeal, "Label49", "Text28", Field::videogamescash},
    {"Chronometers", "Label42", "Command15", "Image17", "Command16", Field::chronometersdemand, "Command27", "Image23",
     "Command28", Field::chronometersdeal, "Label50", "Text29", Field::chronometerscash},
    {"Cars", "Label43", "Command17", "Image18", "Command18", Field::carsdemand, "Command29", "Image24", "Command30",
     Field::carsdeal, "Label51", "Text30", Field::carscash},
};
// Demand and deal rows start here and step down by kProductStep; Cars (k = 6) sits at 5160 + 360 *
// 5 = 7000.
constexpr int kProductTop = 5160;
// The cash rows use the same step from here, so Cars' cash is at 7920 + 1800 = 9720.
constexpr int kCashTop = 7920;
constexpr int kProductStep = 360;

// `enterchain` of the window's own boxes; the department page links its
// own (Text1 to Command32, the staff grid on to Combo2). Text3 and Text30
// have no successor.
constexpr EnterLink kEnterChain[] = {
    {"Text15", "Text16"}, {"Text16", "Text17"}, {"Text17", "Text18"}, {"Text18", "Text19"}, {"Text19", "Text20"},
    {"Text20", "Text21"}, {"Text21", "Text22"}, {"Text22", "Text23"}, {"Text23", "Text24"}, {"Text24", "Command7"},
    {"Text25", "Text26"}, {"Text26", "Text27"}, {"Text27", "Text28"}, {"Text28", "Text29"}, {"Text29", "Text30"},
};

// m_boxes: Text3, then the ten amounts, then the six cash boxes.
constexpr std::size_t kSharesBox = 0;
// These indices hold only while buildPage pushes Text3, then all amount boxes, then all cash
// boxes.
constexpr std::size_t kFirstAmountBox = 1;
// With ten slots the first cash box is index 11.
constexpr std::size_t kFirstCashBox = kFirstAmountBox + sponsors::kSponsorSlotCount;

} // namespace

// MenuFrame is built before the members, so page() already exists when m_department is made on it.
Form6::Form6(QWidget *parent) : MenuFrame(MenuWindow::Commercial, parent), m_department(page(), commercialDepartment())
{
    setObjectName(QStringLiteral("Form6"));
    buildPage();
}

void Form6::buildPage()
{
    QWidget *page = this->page();

    // Command31 leaves for the sponsor offers window through sponsorsNextYear.
    auto *next = new QPushButton(QStringLiteral("Sponsors next year"), page);
    next->setObjectName(QStringLiteral("Command31"));
    placeTwips(next, 120, 4680, 1575, 255);
    connect(next, &QPushButton::clicked, this, &Form6::sponsorsNextYear);

    std::vector<CaptionRow> captions(std::begin(kCaptions), std::end(kCaptions));
    // Text3 is pushed first so it lands at kSharesBox; the loops below must keep pushing amounts
    // before cash boxes.
    std::vector<BoxRow> boxes{{"Text3", Field::sellingshares, 120, 5880, 1575, 285, Qt::AlignLeft}};

    for (std::size_t i = 0; i < sponsorSlots().size(); ++i) {
        const SponsorSlot &slot = sponsorSlots()[i];
        const SlotPlace &place = kSlotPlaces[i];
        captions.push_back({slot.captionLabel, slot.caption, 2520, place.top, 1695, 255, kPageCaption});
        auto *list = new ChoiceList(page);
        list->setObjectName(QLatin1String(slot.listName));
        placeTwips(list, 4320, place.top, 1815, 315);
        // The lambda keeps the slot index, so one handler serves all ten lists.
        connect(list, &ChoiceList::chosen, this, [this, i](int index) { sponsorChosen(i, index); });
        m_lists[i] = list;
        boxes.push_back({slot.amountBox, slot.amountField, 6240, place.top, 1575, 285});
        m_logos[i] = newPictureBox(page, QLatin1String(slot.image), place.logoLeft, place.logoTop, 1095, 615);
    }

    std::vector<StepperRow> demand;
    std::vector<StepperRow> deal;
    // k counts from 1 like the product numbers that dealstepper and dealBar take.
    for (int k = 1; k <= kLicensingProducts; ++k) {
        const Product &p = kProducts[k - 1];
        const int top = kProductTop + kProductStep * (k - 1);
        const int cashTop = kCashTop + kProductStep * (k - 1);
        captions.push_back({p.rowLabel, p.caption, 8280, top, 1455, 255, kPageCaption});
        captions.push_back({p.cashLabel, p.caption, 10560, cashTop, 1455, 255, kPageCaption});
        boxes.push_back({p.cashBox, p.cash, 12240, cashTop, 1575, 285});
        // Every demand row uses barstepper with the grey level bar; each deal row has the stepping
        // rule and bar of its own product.
        demand.push_back({p.demandMinus,
                          p.demandBar,
                          p.demandPlus,
                          p.demand,
                          barstepper,
                          levelBar(greySet()),
                          {9960, 10440, 11880, top, 1215, 255}});
        deal.push_back({p.dealMinus,
                        p.dealBar,
                        p.dealPlus,
                        p.deal,
                        dealstepper[k - 1],
                        dealBar(k),
                        {12600, 13080, 14520, top, 1215, 255}});
    }
    // Deal rows follow all demand rows, so one StepperRows builds and shows both.
    demand.insert(demand.end(), deal.begin(), deal.end());

    // Widgets must exist before the Enter chains bind by name: kEnterChain sends Text24 to
    // Command7, which only m_licensing.build creates.
    m_captions.build(page, captions);
    m_boxes.build(page, boxes);
    m_licensing.build(page, demand);
    m_department.bindEnterChain(this);
    // The department's chain is bound first, then the window's own links.
    bindEnterChain(this, kEnterChain);
}

void Form6::sponsorsNextYear()
{
    followLink(MenuWindow::SponsorOffer);
}

// Each list is refilled from its slot's list in the file, which leaves no entry chosen.
void Form6::fillSponsorLists()
{
    // A missing or too short english.txt gives ten empty lists.
    const sponsors::SponsorLists lists = sponsors::readSponsorLists(appState().gamedir);
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        m_lists[i]->fill(lists.of(sponsorSlots()[i].list));
}

// Runs after fillSponsorLists; a slot whose code is empty keeps its list unchosen.
void Form6::selectSponsors(const TeamRecord &record)
{
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const SponsorSlot &slot = sponsorSlots()[i];
        const FieldValue &code = record[slot.codeField];
        if (code.isEmpty())
            continue;
        // A code with no entry, or an entry past the list's length (as with a short file), chooses
        // nothing.
        const std::optional<int> entry = sponsors::entryOfCode(slot.list, code.asNumber());
        if (entry && *entry < m_lists[i]->count())
            m_lists[i]->choose(*entry);
    }
}

// A list with no choice (index -1) is skipped and its logo picture stays as it was.
void Form6::sponsortekening()
{
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const int chosen = m_lists[i]->currentIndex();
        if (chosen < 0)
            continue;
        if (const auto logo = sponsors::commercialLogo(sponsorSlots()[i].list, m_lists[i]->itemText(chosen)))
            designpicture(m_logos[i], *logo);
    }
}

// The logos are redrawn even when no team is selected; only then is the code stored.
void Form6::sponsorChosen(std::size_t slot, int index)
{
    sponsortekening();
    TeamRecord *record = appState().selected();
    if (!record)
        return;
    const SponsorSlot &row = sponsorSlots()[slot];
    // An index with no code leaves the record unchanged.
    if (const std::optional<int> code = sponsors::codeOfEntry(row.list, index))
        (*record)[row.codeField] = FieldValue::number(*code);
}

// The lists must be filled before selectSponsors chooses in them, and the choices made before
// sponsortekening draws the logos.
void Form6::showTeam(const TeamRecord &record)
{

    fillSponsorLists();
    m_department.showManager(record);
    // One box from index kSharesBox: Text3.
    m_boxes.show(record, kSharesBox, 1);
    m_department.showStaff(record);
    selectSponsors(record);
    sponsortekening();
    // The ten amount boxes, then the steppers, then the six cash boxes from index 11.
    m_boxes.show(record, kFirstAmountBox, sponsors::kSponsorSlotCount);
    m_licensing.show(record);
    m_boxes.show(record, kFirstCashBox, kLicensingProducts);
}

} // namespace trv
