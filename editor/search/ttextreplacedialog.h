#pragma once

#include "editor/search/ttextsearchdialog.h"

// The "Replace text" dialog: the search dialog with a replacement text and its history.
class TTextReplaceDialog : public TTextSearchDialog
{
    Q_OBJECT
public:
    explicit TTextReplaceDialog(QWidget *parent = nullptr);

    QString ReplaceText() const;
    void setReplaceText(const QString &value);
    QString ReplaceTextHistory() const;
    void setReplaceTextHistory(const QString &value);

protected:
    void FormCloseQuery() override;

    QLabel *Label2;
    QComboBox *cbReplaceText;
};
