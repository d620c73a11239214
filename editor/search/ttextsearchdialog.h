#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormStorage;

// The "Search Text" dialog: search text with its history, the five option boxes and the direction.
// Confirming with OK puts the search text first in its history (closing is never refused).
class TTextSearchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTextSearchDialog(QWidget *parent = nullptr);
    ~TTextSearchDialog() override;

    bool SearchBackwards() const;
    void setSearchBackwards(bool value);
    bool SearchCaseSensitive() const;
    void setSearchCaseSensitive(bool value);
    bool SearchFromCursor() const;
    void setSearchFromCursor(bool value);
    bool SearchInSelectionOnly() const;
    void setSearchInSelectionOnly(bool value);
    bool SearchWholeWords() const;
    void setSearchWholeWords(bool value);
    bool SearchRegularExpression() const;
    void setSearchRegularExpression(bool value);
    QString SearchText() const;
    void setSearchText(const QString &value);
    QString SearchTextHistory() const;
    void setSearchTextHistory(const QString &value);

    void done(int result) override;

protected:
    TTextSearchDialog(QWidget *parent, bool replace);
    // The history update of a confirmed dialog.
    virtual void FormCloseQuery();
    static QString historyOf(const QComboBox *box);
    static void setHistoryOf(QComboBox *box, const QString &history);
    static void pushText(QComboBox *box);

    QLabel *Label1;
    QComboBox *cbSearchText;
    QGroupBox *gbSearchOptions;
    QCheckBox *cbSearchCaseSensitive;
    QCheckBox *cbSearchWholeWords;
    QCheckBox *cbSearchFromCursor;
    QCheckBox *cbSearchSelectedOnly;
    QCheckBox *cbRegularExpression;
    QGroupBox *rgSearchDirection;
    QRadioButton *rbForward;
    QRadioButton *rbBackward;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    TFormStorage *JvFormStorage1;
};
