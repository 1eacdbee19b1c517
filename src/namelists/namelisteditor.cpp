/*
 * Shows one of three name lists from english.txt and writes edited names back into it. loadStep
 * reads the mode from the app state, shows only that mode's widgets and fills them from the file's
 * lines. bindings ties each shown name to its line number, through a box in modes 1 and 2 or a
 * list entry in mode 3, and loadStep and save walk the same bindings. The bytes read at load are
 * kept in m_shownFile so that save can refuse a file that changed meanwhile. save rebuilds only
 * the bound lines, writes drivers.cfg beside the program first and then replaces english.txt.
 */
#include "namelists/namelisteditor.h"
#include "ui/common/looks.h"

#include "files/filewrite.h"
#include "files/paths.h"
#include "model/appstate.h"
#include "model/fieldvalue.h"
#include "savegame/gametext.h"
#include "ui/common/dialogs.h"
#include "ui/common/shell.h"
#include "ui/common/twips.h"
#include "ui/common/widgets.h"
#include "ui/common/windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <array>

namespace trv {

namespace {

// Eleven rows, one per team; the four Text1 columns hold 44 boxes, filled column by column.
constexpr int kRows = 11;
// Left edges in twips of the five columns, 2160 apart; Text1 box i stands in column i / kRows, so
// box 13 is in the second column at row index 2.
constexpr std::array<int, 5> kColumnX{480, 2640, 4800, 6960, 9120};

// Where the names of a column stand in english.txt: line first + stride * row.
struct Column {
    int first;
    int stride;
};
struct Mode {
    const char *caption;
    std::array<const char *, 3> headings; // Label1..Label3
    std::array<Column, 5> columns;        // Text1 columns 0..3, Text2 (first 0: unused)
};
// The team column reads eleven consecutive lines, one per team, starting at kTeamNameFirstLine.
const Column kTeamNames{kTeamNameFirstLine, 1};
const std::array<Mode, 3> kModes{{
    {"Changing the Driver names",
     {"First driver", "Second driver", "Testdriver"},
     {{kTeamNames, {5801, 8}, {5802, 8}, {5803, 8}, {0, 0}}}},
    {"Changing Departement Manager names",
     {"Commercial", "Design", "Engineering"},
     {{kTeamNames, {5797, 8}, {5798, 8}, {5799, 8}, {5800, 8}}}},
    {"Changing the Sponsor names", {"", "", ""}, {}},
}};

const Mode *modeOf(int mode)
{
    // Null for any mode outside 1..3, which leaves the window without a caption and without
    // bindings.
    return mode >= 1 && mode <= 3 ? &kModes[static_cast<std::size_t>(mode - 1)] : nullptr;
}

} // namespace

NameListEditor::NameListEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form13"));
    applyWindowLooks(this);
    setAttribute(Qt::WA_DeleteOnClose);

    // Box i goes to column i / kRows and row i % kRows, with rows 240 twips apart starting at y
    // 960.
    for (int i = 0; i < 4 * kRows; ++i) {
        auto *box = new SelectAllLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        placeTwips(box, kColumnX[static_cast<std::size_t>(i / kRows)], 960 + 240 * (i % kRows), 1695, 285);
        m_text1.push_back(box);
    }
    for (int r = 0; r < kRows; ++r) {
        auto *box = new TextBox(this);
        box->setObjectName(QStringLiteral("Text2(%1)").arg(r));
        placeTwips(box, kColumnX[4], 960 + 240 * r, 1695, 285);
        m_text2.push_back(box);
    }

    const std::array<const char *, 5> headingNames{"Label4", "Label1", "Label2", "Label3", "Label5"};
    for (std::size_t c = 0; c < headingNames.size(); ++c) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(headingNames[c]));
        // Heading c sits above column c; only the second heading is narrower.
        placeTwips(label, kColumnX[c], 480, c == 1 ? 1575 : 1695, 255);
        label->setFont(menuFont("Maiandra GD", 9));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Button);
        m_headings.push_back(label);
    }
    // The team and mechanics headings keep these texts; loadStep relabels only the three between
    // them.
    m_headings[0]->setText(QStringLiteral("Team"));
    m_headings[4]->setText(QStringLiteral("Mechanics"));

    // Lines around columns 0..3; m_frame4 adds the box around the fifth column, which only mode 2
    // shows.
    m_frame = {
        lineControl(this, QStringLiteral("Line2"), 240, 360, 8880, 360),
        lineControl(this, QStringLiteral("Line3"), 8880, 3720, 240, 3720),
        lineControl(this, QStringLiteral("Line4"), 240, 360, 240, 3720),
    };
    const std::array<int, 4> rules{2400, 4560, 6720, 8880};
    for (std::size_t i = 0; i < rules.size(); ++i)
        m_frame.push_back(lineControl(this, QStringLiteral("Line1(%1)").arg(i), rules[i], 360, rules[i], 3720));
    m_frame4 = {
        lineControl(this, QStringLiteral("Line5"), 8880, 360, 11040, 360),
        lineControl(this, QStringLiteral("Line6"), 11040, 360, 11040, 3720),
        lineControl(this, QStringLiteral("Line7"), 8880, 3720, 11040, 3720),
    };

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    placeTwips(m_list, 480, 960, 1695, 3375);
    m_text3 = new SelectAllLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    placeTwips(m_text3, 2640, 960, 2655, 285);
    // Double-clicking a sponsor copies its name into Text3 for editing; Return there writes it
    // back into the selected entry.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (QListWidgetItem *item = m_list->currentItem())
            m_text3->setText(item->text());
    });
    connect(m_text3, &QLineEdit::returnPressed, this, &NameListEditor::replaceSponsor);

    auto *saveButton = new QPushButton(QStringLiteral("Save this list"), this);
    saveButton->setObjectName(QStringLiteral("Command1"));
    placeTwips(saveButton, 600, 4680, 1935, 495);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto *backButton = new QPushButton(QStringLiteral("Back to Main screen"), this);
    backButton->setObjectName(QStringLiteral("Command2"));
    placeTwips(backButton, 3960, 4680, 1935, 495);
    connect(backButton, &QPushButton::clicked, this, &NameListEditor::back);
}

void NameListEditor::loadStep()
{
    // The mode is read anew at each load step, so the window follows whatever namelistmode holds
    // now.
    m_mode = appState().namelistmode;
    const Mode *mode = modeOf(m_mode);
    const bool boxes = m_mode == 1 || m_mode == 2;
    setWindowTitle(mode ? QString::fromLatin1(mode->caption) : QString());

    for (QLineEdit *box : m_text1)
        box->setVisible(boxes);
    for (QLineEdit *box : m_text2)
        box->setVisible(m_mode == 2);
    for (std::size_t c = 0; c < m_headings.size(); ++c)
        m_headings[c]->setVisible(c < 4 ? boxes : m_mode == 2);
    if (mode)
        for (std::size_t c = 1; c <= 3; ++c)
            m_headings[c]->setText(QString::fromLatin1(mode->headings[c - 1]));
    for (QWidget *line : m_frame)
        line->setVisible(boxes);
    for (QWidget *line : m_frame4)
        line->setVisible(m_mode == 2);
    m_list->setVisible(m_mode == 3);
    m_text3->setVisible(m_mode == 3);

    // A missing, short or oversized english.txt shows empty names.
    m_shownFile = readGameTextFile(englishTextPath(appState().gamedir), nullptr);
    const GameText lines = m_shownFile ? GameText::parse(*m_shownFile) : GameText();
    // The list is emptied in every mode, so no sponsor names linger after a switch to mode 1 or 2.
    m_list->clear();
    if (m_mode == 3) {
        for (int n = 0; n < kSponsorCount; ++n)
            m_list->addItem(lines.text(kSponsorFirstLine + n));
        return;
    }
    // Each bound box gets its line's name; the same bindings later decide which lines save
    // rewrites.
    for (const Binding &b : bindings())
        b.box->setText(lines.text(b.line));
}

std::vector<NameListEditor::Binding> NameListEditor::bindings() const
{
    std::vector<Binding> out;
    const Mode *mode = modeOf(m_mode);
    if (!mode)
        return out;
    // Mode 3 binds each sponsor line to the list entry at the same position, with no box.
    if (m_mode == 3) {
        for (int n = 0; n < kSponsorCount; ++n)
            out.push_back({kSponsorFirstLine + n, nullptr, n});
        return out;
    }
    for (std::size_t c = 0; c < mode->columns.size(); ++c) {
        const Column &col = mode->columns[c];
        // A column whose first line is 0 has no names, as column 4 in mode 1, so its boxes stay
        // unbound.
        if (col.first == 0)
            continue;
        for (int r = 0; r < kRows; ++r) {
            // Columns 0..3 take Text1 box c * kRows + r, while column 4 takes the Text2 box of the
            // row.
            QLineEdit *box =
                c < 4 ? m_text1[c * kRows + static_cast<std::size_t>(r)] : m_text2[static_cast<std::size_t>(r)];
            out.push_back({col.first + col.stride * r, box, -1});
        }
    }
    return out;
}

QString NameListEditor::shownText(const Binding &b) const
{
    // A list entry past the list's end reads as an empty name.
    QString text =
        b.box ? b.box->text() : (b.listEntry < m_list->count() ? m_list->item(b.listEntry)->text() : QString());
    // A line of english.txt holds one name: it ends at the first line break.
    const qsizetype brk = text.indexOf(QRegularExpression(QStringLiteral("[\r\n\u2028\u2029]")));
    if (brk >= 0)
        text.truncate(brk);
    return text;
}

bool NameListEditor::save()
{
    const std::vector<Binding> bound = bindings();
    // Without a mode 1..3 there is nothing to write.
    if (bound.empty())
        return false;
    const QString path = englishTextPath(appState().gamedir);
    QString error;
    // english.txt stays locked from the check that it still holds what the
    // list showed until the new content is in place; a read-only one is
    // refused before anything is written.
    FileReplacement gameText(path, appState().writeFaults);
    if (!gameText.open(&error)) {
        dialogs().message(this, error);
        return false;
    }
    // The file is read through the open replacement and refused beyond kGameTextMaxSize, with the
    // reason shown.
    const auto bytes = gameText.read(kGameTextMaxSize, &error);
    if (!bytes) {
        dialogs().message(this, error);
        return false;
    }
    // Every shown line is rebuilt from its box: a name another program
    // wrote since they were filled would be put back to the old one.
    if (m_shownFile != *bytes) {
        dialogs().message(this, notSavedMessage(path, QStringLiteral("The file has changed on disk since the list "
                                                                     "was shown and the list must be opened again.")));
        return false;
    }
    // Each line keeps its own line end; only the rebuilt texts change.
    QList<FileLine> lines = splitLines(*bytes);

    // Line n of english.txt is index n of lines, so the highest bound line must be below
    // lines.size(); otherwise nothing is rebuilt.
    int lastLine = 0;
    for (const Binding &b : bound)
        lastLine = std::max(lastLine, b.line);
    if (lines.size() <= lastLine) {
        dialogs().message(this, tooFewLines(path, lines.size(), lastLine + 1) + QStringLiteral(". Nothing was saved."));
        return false;
    }
    for (const Binding &b : bound) {
        const QString name = shownText(b);
        // A name that encodeAnsi cannot encode stops the whole save before either file is written.
        const auto encoded = encodeAnsi(rebuildLine(b.line, name));
        if (!encoded) {
            dialogs().message(this, QStringLiteral("The name \"%1\" holds a character that %2 cannot hold. Nothing "
                                                   "was saved.")
                                        .arg(quotedInMessage(name), path));
            return false;
        }
        // Only the text is replaced; the line end that splitLines found stays with the line.
        lines[b.line].text = *encoded;
    }

    // The game's file is replaced whole, never left half written, after
    // the working copy beside the program.
    const QByteArray out = joinLines(lines);
    QString driversNote;
    if (!writeWholeFile(joinPath(appState().programdir, QStringLiteral("\\drivers.cfg")), out, &driversNote,
                        appState().writeFaults)) {
        dialogs().message(this, driversNote);
        return false;
    }
    // finish gets one patch holding all of out at offset 0, with out's size as the new size.
    if (!gameText.finish({{0, out}}, out.size(), &error)) {
        dialogs().message(this, error);
        return false;
    }
    // Later saves compare against what this one wrote, so saving twice without reloading is not
    // refused.
    m_shownFile = out;
    // Saved, though a folder's sync may have failed: the user is told.
    for (const QString &note : {driversNote, error})
        if (!note.isEmpty())
            dialogs().message(this, note);
    return true;
}

void NameListEditor::replaceSponsor()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected entry takes the text; with nothing selected, Return does nothing.
    selected.constFirst()->setText(m_text3->text());
}

void NameListEditor::back()
{
    // The window leaves only when the main window could be shown.
    if (shell().showMainWindow())
        leaveWindow(this);
}

// The close box goes back to the main window, as the back button does.
void NameListEditor::closeEvent(QCloseEvent *event)
{
    closeLikeBack(this, event, [] { return shell().showMainWindow(); });
}

} // namespace trv
