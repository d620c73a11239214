/*
 * Extends the search dialog with a replacement-text combo box and its own history. The base
 * constructor, called with replace set, leaves a free row at y 38 for the box. On a confirmed
 * close, the base pushes the search text into its history, then this class pushes the replacement
 * text into its own list.
 */
#include "editor/search/ttextreplacedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Passing true makes the base 210 pixels high and moves its option groups and buttons down 30
// pixels, which frees the row used below.
TTextReplaceDialog::TTextReplaceDialog(QWidget *parent) : TTextSearchDialog(parent, true)
{
    Label2 = new QLabel(QStringLiteral("&Replace with:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 38, 90, 22);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbReplaceText = new QComboBox(this);
    cbReplaceText->setObjectName(QStringLiteral("cbReplaceText"));
    cbReplaceText->setEditable(true);
    cbReplaceText->setInsertPolicy(QComboBox::NoInsert);
    // Completion and Enter must not turn the typed text into an entry that differs only in case.
    cbReplaceText->completer()->setCaseSensitivity(Qt::CaseSensitive);
    cbReplaceText->setGeometry(100, 38, 224, 22);
    Label2->setBuddy(cbReplaceText);

    // The base sets no tab order in the replace form, so the whole chain is set here, with the
    // replacement box right after the search box.
    setTabOrder(cbSearchText, cbReplaceText);
    setTabOrder(cbReplaceText, cbSearchCaseSensitive);
    setTabOrder(cbRegularExpression, rbForward);
    setTabOrder(rbForward, btnOK);
    setTabOrder(btnOK, btnCancel);
}

QString TTextReplaceDialog::ReplaceText() const { return cbReplaceText->currentText(); }
void TTextReplaceDialog::setReplaceText(const QString &value) { cbReplaceText->setEditText(value); }
QString TTextReplaceDialog::ReplaceTextHistory() const { return historyOf(cbReplaceText); }
void TTextReplaceDialog::setReplaceTextHistory(const QString &value) { setHistoryOf(cbReplaceText, value); }

void TTextReplaceDialog::FormCloseQuery()
{
    // The search history is updated first, then the replacement text goes to the front of its own
    // list.
    TTextSearchDialog::FormCloseQuery();
    pushText(cbReplaceText);
}
