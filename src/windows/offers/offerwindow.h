#pragma once

// The sponsor-offer window: next season's offer of one sponsor to the
// selected team, read from the saved game's sponsor table, edited in the
// program-wide offer and written back by the window's two save buttons.

#include "sponsors/offers.h"
#include "ui/common/levelstepper.h"
#include "ui/common/menupage.h"

#include <QWidget>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace trv {

class ChoiceList;
class PictureBox;

namespace sponsors {
enum class SponsorList;
}

// `offer mode`: none at opening, cash after a team or cash sponsor's
// choice, the supply after a supplier's choice.
enum class OfferMode { None, Cash, Engine, Tyre, Fuel };

class Form7 : public QWidget, public MenuPage
{
    Q_OBJECT
public:
    explicit Form7(QWidget *parent = nullptr);

    // Form_Load: fills the five lists from english.txt under their headings.
    void loadStep() override;
    // The window shows no team record: the offer follows the lists' choices.
    void teamtext(int) override {}

    OfferMode offerMode() const { return m_mode; }
    // The record and view the save buttons write into; none at opening and
    // after a choice that read no record.
    const std::optional<CurrentOffer> &currentOffer() const { return m_current; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void bindHandlers();

    // The choices of the five lists.
    void chooseCash(int listIndex, int entry);
    void chooseSupplier(int listIndex);
    // Looks the chosen name up: its logo, and its record read into the
    // offer, which becomes the current offer; a team or cash sponsor's read
    // also sets the deal cap. A name that reads no record leaves no current
    // offer.
    void lookUpAndRead(sponsors::SponsorList list, const QString &name, bool cashList);
    void setMode(OfferMode mode);
    bool technical() const;
    std::optional<Supply> modeSupply() const;

    void applyLayout(bool technicalLayout);
    void showBonusLines(const FieldValue &count);
    void showLadder(const FieldValue &count);
    void showGuaranteed(const FieldValue &guaranteed);

    // Handlers of the boxes, ticks and steppers.
    void text1Changed(const QString &text);
    void bonusBoxChanged(std::size_t row, const QString &text);
    void partnerOrWorksChanged(FieldValue SponsorOffer::*variable, const QString &text);
    void guaranteedToggled(bool ticked);
    void ladderToggled(std::size_t row, bool ticked);
    void dealKindChosen(int item);
    void dealStep(StepDirection direction);

    // A save button shows only while it can save: while the current offer
    // is of its view. A click when it cannot save says why.
    OfferView viewOf(const QAbstractButton *button) const;
    bool canSave(OfferView view) const;
    void showModeSaveButton();
    void showSaveButton(QAbstractButton *button) const;
    void hideSaveButton(QAbstractButton *button) const;
    void save(OfferView view, QAbstractButton *button);
    // `noOffer` says why there is no current offer, for the save buttons.
    void setCurrent(std::optional<CurrentOffer> current, const QString &noOffer = QString());
    QString noSaveMessage(OfferView view) const;

    void drawDealBar();
    void drawDealLevel(const FieldValue &level);
    void back();

    template <typename T> T *control(const char *name) const;

    OfferMode m_mode = OfferMode::None;
    std::optional<CurrentOffer> m_current;
    QString m_noOffer;
    // True while a choice shows the offer in memory: the boxes' handling
    // then shows and mirrors but stores nothing, so the values read stay.
    bool m_showing = false;

    PictureBox *m_logo = nullptr;
    PictureBox *m_dealBar = nullptr;
    PictureBox *m_supportBar = nullptr;
    QLineEdit *m_cash = nullptr;
    QLineEdit *m_seasons = nullptr;
    QLabel *m_modeLabel = nullptr;
    QCheckBox *m_guaranteed = nullptr;
    ChoiceList *m_dealKind = nullptr;
    QAbstractButton *m_saveCash = nullptr;
    QAbstractButton *m_saveTechnical = nullptr;
};

} // namespace trv
