/*
 * Runs the "Sponsors next year" window, which shows and edits a sponsor offer held in the shared
 * sponsorOffer() record. buildControls() makes every control from kControls by its Kind, places it
 * in twips and sets its first visibility, and bindHandlers() then wires controls to handlers by
 * object name. A choice in the Team or Cash list goes through chooseCash(); a choice in the
 * Engine, Tyre or Fuel list goes through chooseSupplier(). Each picks a layout, reads the offer
 * with lookUpAndRead(), sets m_mode and fills the display, mostly with m_showing set so that edit
 * handlers skip writing back. Edits write into sponsorOffer() and reveal the mode's save button,
 * which shows only while m_current holds a read offer of that view; save() writes it through
 * saveOffer().
 */
#include "windows/offers/offerwindow.h"

#include "model/appstate.h"
#include "sponsors/sponsortable.h"
#include "ui/common/bars.h"
#include "ui/common/dialogs.h"
#include "ui/common/fieldbox.h"
#include "ui/common/looks.h"
#include "ui/common/picturebox.h"
#include "ui/common/shell.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"
#include "ui/common/windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <array>

namespace trv {

using sponsors::SponsorList;

namespace {

// The window's text colour for every caption except the hidden Label4.
const QColor kYellow(255, 255, 0);

// Selects what buildControls() makes for a row and how it styles it.
enum class Kind {
    Caption,    // yellow caption, left aligned
    Centred,    // yellow caption, centred
    Wrapped,    // yellow caption, centred, on more lines
    ModeLabel,  // black on black: holds the offer mode unseen
    Box,        // edit box bound to the offer by its handler
    ShowBox,    // read-only box
    Minus,      // "-" of a stepper
    Plus,       // "+" of a stepper
    SaveButton, // a save button, in the captions' font
    Button,     // a command button
    Picture,    // image control
    List,       // drop-down list with a text part
    Check,      // check box
};

// A row of kControls. The geometry is in twips, passed to placeTwips(), and shownAtOpening is the
// control's visibility before any choice is made.
struct ControlRow {
    const char *name;
    Kind kind;
    const char *caption; // a list's heading, a label's or button's caption
    int left, top, width, height;
    bool shownAtOpening;
};

// Every control of the window, in the order they are made.
constexpr ControlRow kControls[] = {
    {"Combo1", Kind::List, "Team Sponsors", 2280, 480, 1575, 315, true},
    {"Combo2", Kind::List, "Engine Sponsors", 4080, 480, 1575, 315, true},
    {"Combo3", Kind::List, "Tyre Sponsors", 5880, 480, 1575, 315, true},
    {"Combo4", Kind::List, "Fuel Sponsors", 7680, 480, 1575, 315, true},
    {"Combo5", Kind::List, "Cash Sponsors", 9480, 480, 1575, 315, true},
    {"Image1", Kind::Picture, "", 360, 1920, 1335, 855, true},
    {"Label1", Kind::Centred, "Cash", 3720, 2520, 1095, 375, true},
    {"Text1", Kind::Box, "", 3480, 3120, 1455, 285, true},
    {"Label2", Kind::Centred, "Deal", 6240, 2520, 1095, 375, true},
    {"Command1", Kind::Minus, "-", 5520, 3120, 255, 255, true},
    {"Image2", Kind::Picture, "", 5880, 3120, 2295, 255, true},
    {"Command2", Kind::Plus, "+", 8400, 3120, 255, 255, true},
    {"Label3", Kind::Centred, "Support", 9840, 2520, 1095, 375, true},
    {"Command3", Kind::Minus, "-", 9360, 3120, 255, 255, true},
    {"Image3", Kind::Picture, "", 9840, 3120, 1215, 255, true},
    {"Command4", Kind::Plus, "+", 11280, 3120, 255, 255, true},
    {"Label5", Kind::Centred, "Seasons", 12960, 2520, 1095, 375, true},
    {"Command6", Kind::Minus, "-", 12360, 3120, 255, 255, true},
    {"Text2", Kind::ShowBox, "", 12720, 3120, 1455, 285, true},
    {"Command5", Kind::Plus, "+", 14280, 3120, 255, 255, true},
    {"Label13", Kind::Centred, "Customer deal", 1800, 3120, 1575, 375, false},
    {"Label14", Kind::Centred, "Partner deal", 1800, 3600, 1575, 375, false},
    {"Label15", Kind::Centred, "Works deal", 1800, 4080, 1575, 375, false},
    {"Text9", Kind::Box, "", 3480, 3600, 1455, 285, false},
    {"Text10", Kind::Box, "", 3480, 4080, 1455, 285, false},
    {"Label17", Kind::Wrapped, "What kind of deal you want ?", 5520, 3960, 1695, 615, false},
    {"Combo6", Kind::List, "", 7440, 4080, 1455, 315, false},
    {"Label4", Kind::ModeLabel, "", 1440, 5280, 1695, 375, false},
    {"Label6", Kind::Centred, "Bonuses", 8160, 5280, 1695, 375, true},
    {"Check2", Kind::Check, "", 7080, 6240, 255, 255, false},
    {"Check3", Kind::Check, "", 7080, 6600, 255, 255, false},
    {"Check4", Kind::Check, "", 7080, 6960, 255, 255, false},
    {"Label7", Kind::Caption, "Cash increased from", 7440, 6240, 3495, 255, true},
    {"Label8", Kind::Caption, "Cash increased from", 7440, 6600, 3495, 255, true},
    {"Label9", Kind::Caption, "Cash increased from", 7440, 6960, 3495, 255, true},
    {"Text3", Kind::ShowBox, "", 9600, 6240, 1335, 285, true},
    {"Text4", Kind::Box, "", 9600, 6600, 1335, 285, true},
    {"Text5", Kind::Box, "", 9600, 6960, 1335, 285, true},
    {"Label10", Kind::Centred, "to", 11160, 6240, 375, 255, true},
    {"Label11", Kind::Centred, "to", 11160, 6600, 375, 255, true},
    {"Label12", Kind::Centred, "to", 11160, 6960, 375, 255, true},
    {"Text6", Kind::Box, "", 11760, 6240, 1335, 285, true},
    {"Text7", Kind::Box, "", 11760, 6600, 1335, 285, true},
    {"Text8", Kind::Box, "", 11760, 6960, 1335, 285, true},
    {"Label16", Kind::Caption, "Guaranteed", 8280, 7560, 1215, 255, true},
    {"Check1", Kind::Check, "", 9600, 7560, 255, 255, true},
    {"Command7", Kind::SaveButton, "Save this cash sponsor", 11880, 8400, 2775, 375, false},
    {"Command8", Kind::SaveButton, "Save this technical sponsor", 11880, 8400, 2775, 375, false},
    {"Command41", Kind::Button, "Back to Commercial menu", 12480, 10320, 2175, 375, true},
};

// The two layouts: what each shows and hides. Every other control keeps
// its visibility; the technical layout's bonus labels follow the ladder.
struct VisibilitySet {
    // Twelve slots each. kCashLayout lists ten names to hide, and its two spare slots are null,
    // which applyLayout() skips.
    std::array<const char *, 12> shown;
    std::array<const char *, 12> hidden;
};
// The cash layout shows the three "Cash increased from … to …" lines and hides the deal-kind list,
// the tick ladder and the customer, partner and works deal rows.
constexpr VisibilitySet kCashLayout{
    {"Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Text3", "Text4", "Text5", "Text6", "Text7",
     "Text8"},
    {"Label17", "Combo6", "Check2", "Check3", "Check4", "Label13", "Label14", "Label15", "Text9", "Text10"},
};
// The exact mirror of kCashLayout, so switching between the two layouts flips the same 22
// controls.
constexpr VisibilitySet kTechnicalLayout{
    {"Label17", "Combo6", "Check2", "Check3", "Check4", "Label13", "Label14", "Label15", "Text9", "Text10"},
    {"Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Text3", "Text4", "Text5", "Text6", "Text7",
     "Text8"},
};

// The five sponsor lists and the mode a choice in each sets.
struct OfferList {
    const char *name;
    SponsorList list;
    OfferMode mode;
};
// The Team and the Cash list both set the Cash mode. bindHandlers() sends these two lists to
// chooseCash() and the rest to chooseSupplier().
constexpr OfferList kLists[] = {
    {"Combo1", SponsorList::Team, OfferMode::Cash}, {"Combo2", SponsorList::Engine, OfferMode::Engine},
    {"Combo3", SponsorList::Tyre, OfferMode::Tyre}, {"Combo4", SponsorList::Fuel, OfferMode::Fuel},
    {"Combo5", SponsorList::Cash, OfferMode::Cash},
};

// How the window holds each mode: the caption of the unseen Label4, shown
// only in the technical modes, and the supply of those modes.
struct ModeRow {
    OfferMode mode;
    const char *dataCaption; // nullptr: Label4 hidden, its caption kept
    std::optional<Supply> supply;
};
// modeRow() indexes this table by the enum's value, so the rows must stay in OfferMode's order.
// Only Engine, Tyre and Fuel have a supply, and having one is what technical() tests.
constexpr ModeRow kModes[] = {
    {OfferMode::None, nullptr, std::nullopt},           {OfferMode::Cash, nullptr, std::nullopt},
    {OfferMode::Engine, "Engine Data", Supply::Engine}, {OfferMode::Tyre, "Tyre Data", Supply::Tyre},
    {OfferMode::Fuel, "Fuel Data", Supply::Fuel},
};
// Finds a mode's row by position, with no search. A mode value beyond the table's five rows would
// read past its end.
const ModeRow &modeRow(OfferMode mode)
{
    return kModes[static_cast<std::size_t>(mode)];
}

// The bonus lines' amount boxes: the variable each edits, the box that
// mirrors it and whether it counts the lines in use.
struct BonusBox {
    // The edited box. Text6 and Text4 both edit bonus 1, and Text7 and Text5 both edit bonus 2;
    // each of these boxes names the other as its mirror.
    const char *box;
    const char *mirror;
    FieldValue SponsorOffer::*variable;
    // True for Text6, Text7 and Text8, the three boxes whose texts cashBonusCount() reads.
    bool counts;
};
constexpr BonusBox kBonusBoxes[] = {
    {"Text6", "Text4", &SponsorOffer::nextyearcashbonus1, true},
    {"Text4", "Text6", &SponsorOffer::nextyearcashbonus1, false},
    {"Text7", "Text5", &SponsorOffer::nextyearcashbonus2, true},
    {"Text5", "Text7", &SponsorOffer::nextyearcashbonus2, false},
    {"Text8", nullptr, &SponsorOffer::nextyearcashbonus3, true},
};

// What a cash offer's bonus lines show, in writing order: the amount of a
// box and the count from which it shows it (below it the box is emptied).
struct BonusLineBox {
    const char *box;
    int fromCount;
    FieldValue SponsorOffer::*amount;
};
// With a count of 2, Text3, Text6, Text4, Text7 and Text5 get their amounts and Text8 is emptied.
// With a count of 0, all six are emptied, Text3 included.
constexpr BonusLineBox kBonusLines[] = {
    {"Text3", 1, &SponsorOffer::nextyearsponsorcash}, {"Text6", 1, &SponsorOffer::nextyearcashbonus1},
    {"Text4", 1, &SponsorOffer::nextyearcashbonus1},  {"Text7", 2, &SponsorOffer::nextyearcashbonus2},
    {"Text5", 2, &SponsorOffer::nextyearcashbonus2},  {"Text8", 3, &SponsorOffer::nextyearcashbonus3},
};

// The bonus ladder, top to bottom: tick box and bonus label of each row.
constexpr std::array<const char *, 3> kLadderChecks{"Check2", "Check3", "Check4"};
constexpr std::array<const char *, 3> kBonusLabels{"Label7", "Label8", "Label9"};

constexpr int kDealBarTop = 3120;
constexpr int kDealBarWidth = 2295;
constexpr int kDealBarHeight = 255;
// The deal bar moves between two left edges while keeping its top and size. lookUpAndRead() and
// chooseCash() choose the edge.
constexpr int kTeamDealLeft = 6000; // team entries and technical offers
constexpr int kCashDealLeft = 6480; // cash entries

// A whole number 0..3 of a count, else none.
std::optional<int> smallCount(const FieldValue &value)
{
    // The comparison is exact, so 2.0 gives 2, while 2.5, -1 and 4 give none.
    const double v = value.asNumber();
    for (int n = 0; n <= 3; ++n) {
        if (v == n)
            return n;
    }
    return std::nullopt;
}

} // namespace

// Looks a control up by object name among this window's children. Every pointer member and handler
// binding goes through it.
template <typename T> T *Form7::control(const char *name) const
{
    return namedControl<T>(this, name, "Form7");
}

// Controls are made before handlers are bound, because bindHandlers() finds each control by its
// name.
Form7::Form7(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form7"));
    applyWindowLooks(this);
    setWindowTitle(QStringLiteral("Tarvanto Editor 3.1 Sponsors next year"));
    setBackColour(this, Qt::black);
    setTextColour(this, kYellow);
    buildControls();
    bindHandlers();
}

void Form7::buildControls()
{
    const QFont captionFont = menuFont("Maiandra GD", 9.75);
    for (const ControlRow &row : kControls) {
        const QString caption = QString::fromLatin1(row.caption);
        QWidget *w = nullptr;
        switch (row.kind) {
        case Kind::Caption:
        case Kind::Centred:
        case Kind::Wrapped:
        // Label4 is drawn black on the black window, so its caption holds the mode without being
        // seen.
        case Kind::ModeLabel: {
            auto *label = new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setFont(captionFont);
            if (row.kind != Kind::Caption)
                label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(row.kind == Kind::Wrapped);
            if (row.kind == Kind::ModeLabel)
                setTextColour(label, Qt::black);
            w = label;
            break;
        }
        case Kind::Box: {
            // A right-aligned edit box. Its clicked signal is used by bindHandlers() to reveal a
            // save button.
            auto *box = new SelectAllLineEdit(this);
            box->setAlignment(Qt::AlignRight);
            w = box;
            break;
        }
        case Kind::ShowBox:
            // The helper-made kinds get their name and geometry here too, and the lines after the
            // switch set them again like every other kind.
            w = newShowBox(this, row.name, row.left, row.top, row.width, row.height);
            break;
        case Kind::Minus:
        case Kind::Plus:
            w = newStepButton(this, row.name, caption, row.left, row.top);
            break;
        case Kind::SaveButton:
        case Kind::Button: {
            auto *button = new QPushButton(caption, this);
            if (row.kind == Kind::SaveButton)
                button->setFont(captionFont);
            w = button;
            break;
        }
        case Kind::Picture:
            w = newPictureBox(this, QLatin1String(row.name), row.left, row.top, row.width, row.height);
            break;
        case Kind::List: {
            auto *list = new ChoiceList(this);
            list->setShownText(caption);
            w = list;
            break;
        }
        case Kind::Check: {
            auto *check = new QCheckBox(this);
            setBackColour(check, Qt::black);
            w = check;
            break;
        }
        }
        // Every control gets the row's object name, its twips geometry and its first visibility,
        // whatever its kind.
        w->setObjectName(QLatin1String(row.name));
        placeTwips(w, row.left, row.top, row.width, row.height);
        w->setVisible(row.shownAtOpening);
    }

    // The pointer members are taken only after the loop, once every named control exists.
    m_logo = control<PictureBox>("Image1");
    m_dealBar = control<PictureBox>("Image2");
    m_supportBar = control<PictureBox>("Image3");
    m_cash = control<QLineEdit>("Text1");
    m_seasons = control<QLineEdit>("Text2");
    m_modeLabel = control<QLabel>("Label4");
    m_guaranteed = control<QCheckBox>("Check1");
    m_dealKind = control<ChoiceList>("Combo6");
    m_saveCash = control<QAbstractButton>("Command7");
    m_saveTechnical = control<QAbstractButton>("Command8");

    QStringList items;
    for (const char *item : kDealKindItems)
        items << QLatin1String(item);
    m_dealKind->fill(items);
    // No offer is current at first, so both save buttons stay hidden. A save press before any
    // choice reports "choose a sponsor first.".
    setCurrent(std::nullopt, QStringLiteral("choose a sponsor first."));
}

void Form7::bindHandlers()
{
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        // The list's index is captured, and only the Cash-mode lists pass the chosen entry on,
        // because chooseCash() uses it to tell a team entry from a cash entry.
        connect(control<ChoiceList>(kLists[i].name), &ChoiceList::chosen, this, [this, i](int entry) {
            if (kLists[i].mode == OfferMode::Cash)
                chooseCash(static_cast<int>(i), entry);
            else
                chooseSupplier(static_cast<int>(i));
        });
    }

    connect(m_cash, &QLineEdit::textChanged, this, &Form7::text1Changed);
    // Text1 is a Box row, so it was made as a SelectAllLineEdit, which is what makes its clicked
    // signal available.
    connect(static_cast<SelectAllLineEdit *>(m_cash), &SelectAllLineEdit::clicked, this, &Form7::showModeSaveButton);
    // Each bonus box passes its index into kBonusBoxes, so one handler serves all five.
    for (std::size_t i = 0; i < std::size(kBonusBoxes); ++i) {
        connect(control<QLineEdit>(kBonusBoxes[i].box), &QLineEdit::textChanged, this,
                [this, i](const QString &text) { bonusBoxChanged(i, text); });
    }
    const std::pair<const char *, FieldValue SponsorOffer::*> dealBoxes[] = {
        {"Text9", &SponsorOffer::nextyearpartnerdealcash},
        {"Text10", &SponsorOffer::nextyearworksdealcash},
    };
    for (const auto &[name, variable] : dealBoxes) {
        auto *box = control<SelectAllLineEdit>(name);
        connect(box, &QLineEdit::textChanged, this,
                [this, variable](const QString &text) { partnerOrWorksChanged(variable, text); });
        // A click in the partner or works deal box reveals only the technical save button.
        connect(box, &SelectAllLineEdit::clicked, this, [this] { showSaveButton(m_saveTechnical); });
    }
    connect(m_guaranteed, &QCheckBox::toggled, this, &Form7::guaranteedToggled);
    for (std::size_t i = 0; i < kLadderChecks.size(); ++i) {
        connect(control<QCheckBox>(kLadderChecks[i]), &QCheckBox::toggled, this,
                [this, i](bool ticked) { ladderToggled(i, ticked); });
    }
    connect(m_dealKind, &ChoiceList::chosen, this, &Form7::dealKindChosen);

    // Every stepper click first shows the save button of the mode.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
        connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this, &Form7::showModeSaveButton);
    // These are connected after showModeSaveButton() in the loop above, and Qt runs slots in
    // connection order, so the save button is updated before the deal steps.
    connect(control<QAbstractButton>("Command1"), &QAbstractButton::clicked, this,
            [this] { dealStep(StepDirection::Down); });
    connect(control<QAbstractButton>("Command2"), &QAbstractButton::clicked, this,
            [this] { dealStep(StepDirection::Up); });
    // Command3 is the support "-" and Command4 its "+". After each step the support bar is redrawn
    // from the black level set.
    bindLevelStepper(
        control<QAbstractButton>("Command3"), control<QAbstractButton>("Command4"),
        [] { return &sponsorOffer().nextyearsponsorsupport; }, barstepper,
        [this](const FieldValue &v) { exactbar(m_supportBar, v.asNumber(), blackSet()); });
    // The seasons stepper runs the other way round: Command6 is "-" and Command5 is "+". Text2
    // shows the value through contractText().
    bindLevelStepper(
        control<QAbstractButton>("Command6"), control<QAbstractButton>("Command5"),
        [] { return &sponsorOffer().nextyearsponsorseasons; }, contractstepper,
        [this](const FieldValue &v) { m_seasons->setText(contractText(v)); });

    connect(m_saveCash, &QAbstractButton::clicked, this, [this] { save(OfferView::Cash, m_saveCash); });
    connect(m_saveTechnical, &QAbstractButton::clicked, this, [this] { save(OfferView::Technical, m_saveTechnical); });
    connect(control<QAbstractButton>("Command41"), &QAbstractButton::clicked, this, &Form7::back);
}

// Must run before any choice, because chooseCash() and chooseSupplier() read the chosen list's
// current text.
void Form7::loadStep()
{
    // A missing or short english.txt leaves the lists empty under their
    // headings.
    const sponsors::SponsorLists lists = sponsors::readSponsorLists(appState().gamedir);
    for (const OfferList &row : kLists) {
        auto *list = control<ChoiceList>(row.name);
        list->fill(lists.of(row.list));
    }
    // After the fill, each list that has a heading gets it back as its shown text. Combo6 has an
    // empty caption and is skipped.
    for (const ControlRow &row : kControls) {
        if (row.kind == Kind::List && *row.caption)
            control<ChoiceList>(row.name)->setShownText(QString::fromLatin1(row.caption));
    }
}

void Form7::closeEvent(QCloseEvent *event)
{
    // Closing the window goes through back(), the same way as the "Back to Commercial menu"
    // button.
    closeLikeBack(this, event, [this] {
        back();
        return true;
    });
}

void Form7::back()
{
    leavingCall(this, [this] { shell().openmenu(MenuWindow::Commercial, this); });
}

// --- Choices ---

void Form7::chooseCash(int listIndex, int entry)
{
    // listIndex comes from bindHandlers() and always names one of the two Cash-mode lists.
    const OfferList &list = kLists[listIndex];
    applyLayout(false);
    // The true flag makes lookUpAndRead() set the deal cap, which dealStep() uses in the Cash
    // mode.
    lookUpAndRead(list.list, control<ChoiceList>(list.name)->currentText(), true);
    setMode(OfferMode::Cash);

    const SponsorOffer &offer = sponsorOffer();
    // Holds for the rest of the function, so the box and tick writes below only display values.
    // Their handlers still run and can reveal the cash save button.
    QScopedValueRollback showing(m_showing, true);
    // text1Changed() also copies this amount into the read-only Text3.
    m_cash->setText(offer.nextyearsponsorcash.asText());
    // A team entry of the team list shows its 0..10 levels; cash entries
    // show the black 0..5 set and the 0..10 set above it.
    const std::optional<int> code = sponsors::codeOfEntry(list.list, entry);
    // For a team entry the bar moves to the team edge and is drawn from the car-setup set. Any
    // other entry, or an entry with no code, uses the cash edge and drawDealLevel().
    if (code && sponsors::kindOfCode(*code) == sponsors::SponsorKind::Team) {
        placeTwips(m_dealBar, kTeamDealLeft, kDealBarTop, kDealBarWidth, kDealBarHeight);
        exactbar(m_dealBar, offer.nextyeardeallevel.asNumber(), carsetupSet());
    } else {
        placeTwips(m_dealBar, kCashDealLeft, kDealBarTop, kDealBarWidth, kDealBarHeight);
        drawDealLevel(offer.nextyeardeallevel);
    }
    exactbar(m_supportBar, offer.nextyearsponsorsupport.asNumber(), blackSet());
    m_seasons->setText(contractText(offer.nextyearsponsorseasons));
    showBonusLines(offer.nextyearcashbonuscount);
    showGuaranteed(offer.nextyearsponsorguaranteed);
    hideSaveButton(m_saveTechnical);
}

// Reached only from the Engine, Tyre and Fuel lists.
void Form7::chooseSupplier(int listIndex)
{
    const OfferList &list = kLists[listIndex];
    // The ladder is unticked before the read, so that ticking it for the
    // count read ends at that count.
    for (const char *name : kLadderChecks)
        control<QCheckBox>(name)->setChecked(false);
    // The technical layout shows the ladder ticks. It does not reset the bonus label captions,
    // which bonusCaptions() may set below.
    applyLayout(true);
    // The false flag keeps the deal cap from the last cash-list read.
    lookUpAndRead(list.list, control<ChoiceList>(list.name)->currentText(), false);
    setMode(list.mode);

    SponsorOffer &offer = sponsorOffer();
    drawDealBar();
    exactbar(m_supportBar, offer.nextyearsponsorsupport.asNumber(), blackSet());
    {
        // In a technical mode Text1 shows the customer deal cash, and its handler stores into that
        // field, not into the sponsor cash.
        QScopedValueRollback showing(m_showing, true);
        m_cash->setText(offer.nextyearcustomerdealcash.asText());
        control<QLineEdit>("Text9")->setText(offer.nextyearpartnerdealcash.asText());
        control<QLineEdit>("Text10")->setText(offer.nextyearworksdealcash.asText());
    }
    m_seasons->setText(contractText(offer.nextyearsponsorseasons));
    // The deal kind is derived from the offer just read and written straight back into it; this
    // write is not a display write.
    const int kind = dealKindOf(offer);
    offer.nextyeardealkind = FieldValue::number(kind);
    // setMode() has just set Engine, Tyre or Fuel, whose rows all have a supply, so *modeSupply()
    // is set. With no captions the labels keep their texts.
    if (const auto captions = bonusCaptions(*modeSupply(), kind, CaptionSource::Read)) {
        for (std::size_t i = 0; i < kBonusLabels.size(); ++i)
            control<QLabel>(kBonusLabels[i])->setText((*captions)[i]);
    }
    // Outside m_showing. Each tick runs ladderToggled(), which rewrites the technical bonus count
    // and shows that row's label.
    showLadder(offer.nextyeartechnicalbonuscount);
    {
        // Unlike the ladder, the guaranteed tick is a display write, so the offer's value is not
        // rewritten.
        QScopedValueRollback showing(m_showing, true);
        showGuaranteed(offer.nextyearsponsorguaranteed);
    }
    m_dealKind->setShownText(dealKindName(kind));
    hideSaveButton(m_saveCash);
}

// Every outcome ends in setCurrent(), so the save buttons always follow the result of the last
// lookup.
void Form7::lookUpAndRead(SponsorList list, const QString &name, bool cashList)
{
    const std::optional<sponsors::NameOffer> row = sponsors::offerOfName(list, name);
    const QString noOffer = QStringLiteral("\"%1\" has no offer in the saved game.").arg(name);
    if (!row) {
        // A name the table does not know: no logo, and no record the save
        // buttons could write the values shown into.
        m_logo->clearPicture();
        setCurrent(std::nullopt, noOffer);
        return;
    }
    // The logo is shown even when the name has no offer code, which still leaves no current offer.
    designpicture(m_logo, row->logo);
    if (!row->code) {
        setCurrent(std::nullopt, noOffer);
        return;
    }
    QString error;
    // readOffer() fills the shared sponsorOffer() and returns the record a later save writes into.
    // On failure, error holds the text that is shown to the user.
    std::optional<CurrentOffer> read = readOffer(appState(), *row->code, sponsorOffer(), &error);
    if (!read) {
        setCurrent(std::nullopt, QStringLiteral("the offer of \"%1\" could not be read.").arg(name));
        dialogs().message(this, error);
        return;
    }
    // Kept so that noSaveMessage() can name the offer when a save button of the other view is
    // pressed.
    read->name = name;
    // The cap goes with the offer read: a failed read keeps the one before.
    if (cashList)
        sponsorOffer().nextyeardealmax = FieldValue::number(offerDealCap(row->maxDeal));
    // A technical offer always puts the deal bar on the team edge. chooseCash() may then place it
    // again.
    if (read->view == OfferView::Technical)
        placeTwips(m_dealBar, kTeamDealLeft, kDealBarTop, kDealBarWidth, kDealBarHeight);
    setCurrent(read);
}

// In the None and Cash modes Label4 is only hidden, so it keeps the last technical caption.
void Form7::setMode(OfferMode mode)
{
    m_mode = mode;
    const ModeRow &row = modeRow(mode);
    if (row.dataCaption)
        m_modeLabel->setText(QLatin1String(row.dataCaption));
    m_modeLabel->setVisible(row.dataCaption != nullptr);
}

bool Form7::technical() const
{
    return modeSupply().has_value();
}

std::optional<Supply> Form7::modeSupply() const
{
    return modeRow(m_mode).supply;
}

// --- Display ---

void Form7::applyLayout(bool technicalLayout)
{
    // Null slots in the sets are skipped; only kCashLayout's hidden list has them.
    const VisibilitySet &set = technicalLayout ? kTechnicalLayout : kCashLayout;
    for (const char *name : set.shown) {
        if (name)
            control<QWidget>(name)->show();
    }
    for (const char *name : set.hidden) {
        if (name)
            control<QWidget>(name)->hide();
    }
    // The cash layout puts back the caption that the technical modes overwrite with their bonus
    // captions.
    if (!technicalLayout) {
        for (const char *name : kBonusLabels)
            control<QLabel>(name)->setText(QStringLiteral("Cash increased from"));
    }
}

void Form7::showBonusLines(const FieldValue &count)
{
    // A count outside 0..3 leaves the lines as they are.
    const std::optional<int> c = smallCount(count);
    if (!c)
        return;
    const SponsorOffer &offer = sponsorOffer();
    // Writing a box runs its edit handler, so this is called with m_showing set to keep the offer
    // unchanged.
    for (const BonusLineBox &line : kBonusLines)
        control<QLineEdit>(line.box)->setText(*c >= line.fromCount ? (offer.*line.amount).asText() : QString());
}

void Form7::showLadder(const FieldValue &count)
{
    // Only ticks the first k boxes and never unticks any; chooseSupplier() clears the ladder
    // first. With k=2, Check2 and Check3 are ticked. A count outside 0..3 ticks nothing.
    const std::optional<int> k = smallCount(count);
    for (int i = 0; k && i < *k; ++i)
        control<QCheckBox>(kLadderChecks[static_cast<std::size_t>(i)])->setChecked(true);
}

void Form7::showGuaranteed(const FieldValue &guaranteed)
{
    // Only 0 or 1 changes the tick; any other stored value leaves the box as it is.
    const double v = guaranteed.asNumber();
    if (v == 0 || v == 1)
        m_guaranteed->setChecked(v == 1);
}

void Form7::drawDealBar()
{
    // An empty picture name clears the bar instead of drawing it.
    const QString picture = vakverdeling(sponsorOffer());
    if (picture.isEmpty())
        m_dealBar->clearPicture();
    else
        designpicture(m_dealBar, picture);
}

void Form7::drawDealLevel(const FieldValue &level)
{
    // A level inside 0..blackSet().last() is drawn from the black set. A level below zero or above
    // that last value is drawn from the car-setup set.
    const double v = level.asNumber();
    exactbar(m_dealBar, v, v >= 0 && v <= blackSet().last() ? blackSet() : carsetupSet());
}

// --- Edits ---

void Form7::text1Changed(const QString &text)
{
    SponsorOffer &offer = sponsorOffer();
    if (technical()) {
        if (!m_showing)
            offer.nextyearcustomerdealcash = FieldValue::text(text);
        hideSaveButton(m_saveCash);
        showSaveButton(m_saveTechnical);
        return;
    }
    showSaveButton(m_saveCash);
    hideSaveButton(m_saveTechnical);
    if (!m_showing)
        offer.nextyearsponsorcash = FieldValue::text(text);
    // Runs even while showing, so Text3 always mirrors Text1 in the cash layout.
    control<QLineEdit>("Text3")->setText(text);
}

void Form7::bonusBoxChanged(std::size_t row, const QString &text)
{
    const BonusBox &box = kBonusBoxes[row];
    SponsorOffer &offer = sponsorOffer();
    // The count comes from the texts of Text6, Text7 and Text8, not from the stored bonuses. An
    // edit in Text4 reaches the count through Text6, whose text it sets.
    if (box.counts && !m_showing) {
        offer.nextyearcashbonuscount =
            FieldValue::number(cashBonusCount(control<QLineEdit>("Text6")->text(), control<QLineEdit>("Text7")->text(),
                                              control<QLineEdit>("Text8")->text()));
    }
    showSaveButton(m_saveCash);
    if (box.mirror)
        control<QLineEdit>(box.mirror)->setText(text);
    // The bonus variable is written last, after the mirror, and not at all while showing.
    if (!m_showing)
        offer.*box.variable = FieldValue::text(text);
}

void Form7::partnerOrWorksChanged(FieldValue SponsorOffer::*variable, const QString &text)
{
    if (!m_showing)
        sponsorOffer().*variable = FieldValue::text(text);
    showSaveButton(m_saveTechnical);
}

// Stored as the number 1 or 0, the only two values that showGuaranteed() will display.
void Form7::guaranteedToggled(bool ticked)
{
    if (!m_showing)
        sponsorOffer().nextyearsponsorguaranteed = FieldValue::number(ticked ? 1 : 0);
    showModeSaveButton();
}

void Form7::ladderToggled(std::size_t row, bool ticked)
{
    // The ticked boxes always form a run from the top: a tick ticks the
    // boxes above, an untick unticks those below.
    showSaveButton(m_saveTechnical);
    // Each setChecked that changes a box runs this handler again for that box. For example,
    // ticking Check4 ticks Check2 and Check3, and unticking Check2 unticks Check3 and Check4.
    for (std::size_t i = 0; i < kLadderChecks.size(); ++i) {
        if ((ticked && i < row) || (!ticked && i > row))
            control<QCheckBox>(kLadderChecks[i])->setChecked(ticked);
    }
    // The count and the labels are recomputed from the boxes themselves, without checking
    // m_showing. With Check2 and Check3 ticked, Label7 and Label8 show, Label9 hides and the count
    // is 2.
    int count = 0;
    for (std::size_t i = 0; i < kLadderChecks.size(); ++i) {
        const bool on = control<QCheckBox>(kLadderChecks[i])->isChecked();
        control<QLabel>(kBonusLabels[i])->setVisible(on);
        count += on ? 1 : 0;
    }
    sponsorOffer().nextyeartechnicalbonuscount = FieldValue::number(count);
}

void Form7::dealKindChosen(int item)
{
    showSaveButton(m_saveTechnical);
    SponsorOffer &offer = sponsorOffer();
    // chooseDealKind() updates the offer, including the deal kind that the captions below are
    // chosen by.
    chooseDealKind(offer, item);
    drawDealBar();
    const std::optional<Supply> supply = modeSupply();
    // Outside a technical mode only the bar is redrawn and the bonus captions stay as they are.
    if (!supply)
        return;
    if (const auto captions =
            bonusCaptions(*supply, static_cast<int>(offer.nextyeardealkind.asNumber()), CaptionSource::KindChoice)) {
        for (std::size_t i = 0; i < kBonusLabels.size(); ++i)
            control<QLabel>(kBonusLabels[i])->setText((*captions)[i]);
    }
}

void Form7::dealStep(StepDirection direction)
{
    SponsorOffer &offer = sponsorOffer();
    // In a technical mode the offer's own plus and minus rules change the deal, and the bar is
    // redrawn from the whole offer.
    if (technical()) {
        if (direction == StepDirection::Up)
            technicalDealPlus(offer);
        else
            technicalDealMinus(offer);
        drawDealBar();
        return;
    }
    // The cap is the last team or cash sponsor's, as it stands now.
    const auto cap = static_cast<qint64>(offer.nextyeardealmax.asNumber());
    // The level steps within the rule built from the cap, and the bar follows the new level.
    offer.nextyeardeallevel = FieldValue::number(levelstep(offer.nextyeardeallevel, direction, {1, cap, cap}));
    drawDealLevel(offer.nextyeardeallevel);
}

// --- Save buttons ---

void Form7::showModeSaveButton()
{
    // Shows the button of the current mode's view and hides the other. With no current offer of
    // that view, both stay hidden.
    if (technical()) {
        hideSaveButton(m_saveCash);
        showSaveButton(m_saveTechnical);
    } else {
        showSaveButton(m_saveCash);
        hideSaveButton(m_saveTechnical);
    }
}

OfferView Form7::viewOf(const QAbstractButton *button) const
{
    // Any button other than m_saveCash counts as the technical one.
    return button == m_saveCash ? OfferView::Cash : OfferView::Technical;
}

bool Form7::canSave(OfferView view) const
{
    // True only when an offer was read and its view matches; a failed or missing read never allows
    // a save.
    return m_current && m_current->view == view;
}

void Form7::showSaveButton(QAbstractButton *button) const
{
    // A save button shows only while there is a record of its view to
    // write into.
    button->setVisible(canSave(viewOf(button)));
}

void Form7::hideSaveButton(QAbstractButton *button) const
{
    button->hide();
}

void Form7::setCurrent(std::optional<CurrentOffer> current, const QString &noOffer)
{
    m_current = std::move(current);
    m_noOffer = noOffer;
    // Only hides buttons; showing them is left to the edit handlers.
    for (QAbstractButton *button : {m_saveCash, m_saveTechnical}) {
        if (!canSave(viewOf(button)))
            hideSaveButton(button);
    }
}

QString Form7::noSaveMessage(OfferView view) const
{
    const auto kind = [](OfferView v) {
        return v == OfferView::Cash ? QStringLiteral("cash") : QStringLiteral("technical");
    };
    // For example, with a technical offer "X" current, the cash button reports: There is no cash
    // offer to save: the offer of "X" is a technical offer. With no current offer, the stored
    // reason is used instead.
    const QString why = m_current ? QStringLiteral("the offer of \"%1\" is a %2 offer.")
                                        .arg(m_current->name, kind(m_current->view))
                                  : m_noOffer;
    return QStringLiteral("There is no %1 offer to save: %2").arg(kind(view), why);
}

void Form7::save(OfferView view, QAbstractButton *button)
{
    // Reached when a button is pressed while the current offer has the other view or is missing;
    // the reason is shown and nothing is written.
    if (!canSave(view)) {
        dialogs().message(this, noSaveMessage(view));
        return;
    }
    QString error;
    // Writes the edited shared offer into the record that was read. tellWriteOutcome() reports the
    // result, and the button stays visible if the write failed.
    if (!tellWriteOutcome(this, saveOffer(appState(), sponsorOffer(), *m_current, &error), error))
        return;
    hideSaveButton(button);
}

} // namespace trv
