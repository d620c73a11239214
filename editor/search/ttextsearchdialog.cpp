/*
 * Builds the search dialog by hand at fixed pixel positions and exposes each option as a getter
 * and setter pair. It moves text histories between the combo boxes and the CR LF strings of
 * TSearchSettings. The protected constructor serves both forms: the replace flag picks the name,
 * title and height, and shifts the lower widgets down 30 pixels. done runs FormCloseQuery only on
 * acceptance, so a confirmed dialog puts its typed text at the front of the history, while any
 * other close leaves the lists as they were.
 */
#include "editor/search/ttextsearchdialog.h"

#include "editor/search/tsearchsettings.h"
#include "platform/ui/formstorage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TTextSearchDialog::TTextSearchDialog(QWidget *parent) : TTextSearchDialog(parent, false) {}

TTextSearchDialog::~TTextSearchDialog()
{
    JvFormStorage1->release();
}

TTextSearchDialog::TTextSearchDialog(QWidget *parent, bool replace) : QDialog(parent)
{
    // objectName() is read again when JvFormStorage1 is made, so it must be set first; the search
    // and replace forms pass it different names.
    setObjectName(replace ? QStringLiteral("TextReplaceDialog") : QStringLiteral("TextSearchDialog"));
    setWindowTitle(replace ? QStringLiteral("Replace text") : QStringLiteral("Search Text"));
    setFixedSize(332, replace ? 210 : 180);
    // The fixed places are laid out for this face; the desktop's own font may be taller.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma")});
    font.setPixelSize(11);
    setFont(font);
    // In the replace form, everything below the search row moves down 30 pixels. For example, OK
    // sits at y 118 + 30 = 148 in a dialog 210 pixels high.
    const int shift = replace ? 30 : 0;

    Label1 = new QLabel(QStringLiteral("&Search for:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // As tall as the box beside it, so that a taller font is not cut.
    Label1->setGeometry(8, 8, 90, 22);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbSearchText = new QComboBox(this);
    cbSearchText->setObjectName(QStringLiteral("cbSearchText"));
    cbSearchText->setEditable(true);
    // NoInsert keeps Enter from adding the typed text, so the list changes only through pushText
    // when the dialog is accepted.
    cbSearchText->setInsertPolicy(QComboBox::NoInsert);
    // Completion and Enter must not turn the typed text into an entry that differs only in case.
    cbSearchText->completer()->setCaseSensitivity(Qt::CaseSensitive);
    cbSearchText->setGeometry(100, 8, 224, 22);
    Label1->setBuddy(cbSearchText);

    gbSearchOptions = new QGroupBox(QStringLiteral("Options"), this);
    gbSearchOptions->setObjectName(QStringLiteral("gbSearchOptions"));
    gbSearchOptions->setGeometry(8, 40 + shift, 170, 130);
    // Each check box sits 21 pixels below the previous one. Row 4 starts at y 18 + 84 = 102 and
    // ends at 121, inside the 130-pixel group.
    auto box = [this](const char *name, const QString &caption, int row) {
        auto *c = new QCheckBox(caption, gbSearchOptions);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(8, 18 + row * 21, 156, 19);
        return c;
    };
    cbSearchCaseSensitive = box("cbSearchCaseSensitive", QStringLiteral("C&ase sensitivity"), 0);
    cbSearchWholeWords = box("cbSearchWholeWords", QStringLiteral("&Whole words only"), 1);
    cbSearchFromCursor = box("cbSearchFromCursor", QStringLiteral("Search from &caret"), 2);
    cbSearchSelectedOnly = box("cbSearchSelectedOnly", QStringLiteral("&Selected text only"), 3);
    cbRegularExpression = box("cbRegularExpression", QStringLiteral("&Regular expression"), 4);

    rgSearchDirection = new QGroupBox(QStringLiteral("Direction"), this);
    rgSearchDirection->setObjectName(QStringLiteral("rgSearchDirection"));
    rgSearchDirection->setGeometry(186, 40 + shift, 138, 66);
    rbForward = new QRadioButton(QStringLiteral("&Forward"), rgSearchDirection);
    rbForward->setGeometry(8, 18, 120, 19);
    rbBackward = new QRadioButton(QStringLiteral("&Backward"), rgSearchDirection);
    rbBackward->setGeometry(8, 40, 120, 19);
    // Forward is the default. The two radio buttons share a parent, so checking one unchecks the
    // other.
    rbForward->setChecked(true);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(186, 118 + shift, 66, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(258, 118 + shift, 66, 25);
    // accept and reject both end in done, which is where the history update is decided.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    JvFormStorage1 = new TFormStorage(this, objectName());
    JvFormStorage1->setObjectName(QStringLiteral("JvFormStorage1"));
    JvFormStorage1->setPlacement(TFormStorage::Placement::PositionOnly);

    // The replace form sets its own tab order once its extra box exists, so none is set here for
    // it.
    if (!replace) {
        setTabOrder(cbSearchText, cbSearchCaseSensitive);
        setTabOrder(cbRegularExpression, rbForward);
        setTabOrder(rbForward, btnOK);
        setTabOrder(btnOK, btnCancel);
    }
}

bool TTextSearchDialog::SearchBackwards() const { return rbBackward->isChecked(); }
// Only the button to be checked is set; the other one unchecks itself.
void TTextSearchDialog::setSearchBackwards(bool value) { (value ? rbBackward : rbForward)->setChecked(true); }
bool TTextSearchDialog::SearchCaseSensitive() const { return cbSearchCaseSensitive->isChecked(); }
void TTextSearchDialog::setSearchCaseSensitive(bool value) { cbSearchCaseSensitive->setChecked(value); }
bool TTextSearchDialog::SearchFromCursor() const { return cbSearchFromCursor->isChecked(); }
void TTextSearchDialog::setSearchFromCursor(bool value) { cbSearchFromCursor->setChecked(value); }
bool TTextSearchDialog::SearchInSelectionOnly() const { return cbSearchSelectedOnly->isChecked(); }
void TTextSearchDialog::setSearchInSelectionOnly(bool value) { cbSearchSelectedOnly->setChecked(value); }
bool TTextSearchDialog::SearchWholeWords() const { return cbSearchWholeWords->isChecked(); }
void TTextSearchDialog::setSearchWholeWords(bool value) { cbSearchWholeWords->setChecked(value); }
bool TTextSearchDialog::SearchRegularExpression() const { return cbRegularExpression->isChecked(); }
void TTextSearchDialog::setSearchRegularExpression(bool value) { cbRegularExpression->setChecked(value); }
QString TTextSearchDialog::SearchText() const { return cbSearchText->currentText(); }
void TTextSearchDialog::setSearchText(const QString &value) { cbSearchText->setEditText(value); }
QString TTextSearchDialog::SearchTextHistory() const { return historyOf(cbSearchText); }
void TTextSearchDialog::setSearchTextHistory(const QString &value) { setHistoryOf(cbSearchText, value); }

QString TTextSearchDialog::historyOf(const QComboBox *box)
{
    QStringList items;
    // At most the first ten items are read, which matches the cap that joinHistory applies anyway.
    for (int i = 0; i < box->count() && i < 10; ++i)
        items << box->itemText(i);
    return TSearchSettings::joinHistory(items);
}

void TTextSearchDialog::setHistoryOf(QComboBox *box, const QString &history)
{
    // The typed text is kept across clear and addItems, which would otherwise blank it or replace
    // it with the first history entry.
    const QString text = box->currentText();
    box->clear();
    box->addItems(TSearchSettings::splitHistory(history));
    box->setEditText(text);
}

void TTextSearchDialog::pushText(QComboBox *box)
{
    const QString text = box->currentText();
    // An empty text leaves the list unchanged, as pushHistory would.
    if (text.isEmpty())
        return;
    QStringList items;
    // All items are read here; the ten-item cap applies only when historyOf joins the list.
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    box->clear();
    box->addItems(TSearchSettings::pushHistory(items, text));
    // Rebuilding the list changed the edit text, so the typed text is put back; it is now also the
    // first item.
    box->setEditText(text);
}

void TTextSearchDialog::FormCloseQuery()
{
    pushText(cbSearchText);
}

void TTextSearchDialog::done(int result)
{
    // Only an accepted result records the text; a rejected result skips the update.
    if (result == QDialog::Accepted)
        FormCloseQuery();
    QDialog::done(result);
}
