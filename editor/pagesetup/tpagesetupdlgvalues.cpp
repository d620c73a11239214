// Moving values between the page setup dialog, its stored settings and template files, and the
// print settings; the header and footer text commands.
#include "editor/pagesetup/tpagesetupdlg.h"

#include "editor/pagesetup/tcolorswatch.h"
#include "editor/print/tsyneditprint.h"
#include "engines/richtext/trichtextfile.h"
#include "platform/ui/dialogseam.h"
#include "platform/ui/formstorage.h"
#include "styles/datafolders.h"
#include "styles/texttrim.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QFontDialog>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Margins are shown and read back with this same locale, so the decimal sign matches both ways.
// Without group separators, 1234.5 shows as "1234.5" rather than "1,234.5" in an English locale.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

void TPageSetupDlg::loadTemplate(const QString &fileName, QTextEdit *edit)
{
    // A rich edit lays itself out again after every run put into it: the template is read into a
    // copy that no view shows, then handed to the edit whole.
    QPointer<QTextDocument> shown = edit->document();
    // The copy has the edit as its parent. If loading throws, the copy is deleted and the
    // exception passed on, so the edit keeps the document it showed before.
    auto *filled = shown->clone(edit);
    try {
        TRichTextFile::load(fileName, *filled);
    } catch (...) {
        delete filled;
        throw;
    }
    edit->setDocument(filled);
    // The edit frees only the document it made itself; one handed to it before is freed here.
    if (shown && shown->parent() == edit)
        delete shown;
}

// Index i of this list is paired with richEdits().at(i) in RestoreValues and SaveValues, so both
// lists must keep the same order.
QStringList TPageSetupDlg::templateFileNames()
{
    return {QStringLiteral("hl.tpl"), QStringLiteral("hc.tpl"), QStringLiteral("hr.tpl"),
            QStringLiteral("fl.tpl"), QStringLiteral("fc.tpl"), QStringLiteral("fr.tpl")};
}

void TPageSetupDlg::RestoreValues()
{
    // The units combo is restored first, and its index becomes the unit the margin edits are in.
    // qMax turns the -1 of a combo with no current item into 0.
    Stg->restore();
    m_shownUnit = qMax(0, CBUnits->currentIndex());
    const QString folder = GetUserDataFolder();
    const QStringList names = templateFileNames();
    const QList<QTextEdit *> edits = richEdits();
    // A part with no template file keeps what its edit holds. A load error throws out of the loop,
    // so later parts are not loaded.
    for (int i = 0; i < names.size(); ++i) {
        const QString file = folder + QLatin1Char('/') + names.at(i);
        if (QFile::exists(file))
            loadTemplate(file, edits.at(i));
    }
}

void TPageSetupDlg::SaveValues()
{
    Stg->save();
    const QString folder = GetUserDataFolder();
    const QStringList names = templateFileNames();
    const QList<QTextEdit *> edits = richEdits();
    for (int i = 0; i < names.size(); ++i) {
        // A blank part writes nothing, so a template file written for it before is left in the
        // folder and restored next time.
        if (!IsBlankText(edits.at(i)->toPlainText()))
            TRichTextFile::save(folder + QLatin1Char('/') + names.at(i), *edits.at(i)->document());
    }
}

void TPageSetupDlg::ShowMargins(const TSynEditPrintMargins &margins)
{
    CBUnits->setCurrentIndex(margins.UnitSystem());
    m_shownUnit = margins.UnitSystem();
    const QLocale locale = numberLocale();
    const QList<QLineEdit *> edits = marginEdits();
    for (int i = 0; i < edits.size(); ++i) {
        // Edit i shows margin value i, so marginEdits must follow the order of
        // TSynEditPrintMargins::Value. With up to 15 significant digits, 25.4 shows as "25.4", not
        // as a longer binary remainder.
        edits.at(i)->setText(locale.toString(margins.value(TSynEditPrintMargins::Value(i)), 'g', 15));
        // A long number shows from its first digit, not as the tail the caret left in view.
        edits.at(i)->home(false);
    }
    CBMirrorMargins->setChecked(margins.MirrorMargins());
}

void TPageSetupDlg::ReadMargins(TSynEditPrintMargins &margins)
{
    // During a unit change FInternalCall keeps the unit CBUnitsChange set, so the numbers are read
    // in the unit they were shown in and not in the newly chosen one.
    if (!FInternalCall)
        margins.setUnitSystem(CBUnits->currentIndex());
    const QLocale locale = numberLocale();
    const QList<QLineEdit *> edits = marginEdits();
    for (int i = 0; i < edits.size(); ++i) {
        bool ok = false;
        // Blanks around a number are trimmed before parsing.
        const double v = locale.toDouble(edits.at(i)->text().trimmed(), &ok);
        if (!ok) {
            DialogSeam::Message m;
            m.icon = QMessageBox::Critical;
            m.title = windowTitle();
            m.text = QStringLiteral("Invalid number!");
            DialogSeam::showMessage(this, m);
            // A hidden dialog cannot take the focus; the rest of the values still move.
            if (isVisible())
                edits.at(i)->setFocus();
            // Reading stops at the first invalid edit. Values before it are already set in
            // margins, later ones keep their old values, and the mirror flag is still read.
            break;
        }
        margins.setValue(TSynEditPrintMargins::Value(i), v);
    }
    margins.setMirrorMargins(CBMirrorMargins->isChecked());
}

void TPageSetupDlg::CBUnitsChange(int index)
{
    // The edits are read as numbers in the unit last shown. Then the chosen unit is set and the
    // margins are shown again, and ShowMargins records that unit for the next change.
    FMargins.setUnitSystem(m_shownUnit);
    FInternalCall = true;
    ReadMargins(FMargins);
    FInternalCall = false;
    FMargins.setUnitSystem(index);
    ShowMargins(FMargins);
}

Qt::Alignment TPageSetupDlg::partAlignment(const QTextEdit *edit) const
{
    // Any edit that is not a centre or right part, nullptr included, is aligned left.
    if (edit == REHeaderCenter || edit == REFooterCenter)
        return Qt::AlignHCenter;
    if (edit == REHeaderRight || edit == REFooterRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void TPageSetupDlg::SetValues(TSynEditPrint &print)
{
    // Clearing drops the paragraph format with the text; the parts keep their alignment.
    for (QTextEdit *e : richEdits()) {
        e->clear();
        e->setAlignment(partAlignment(e));
    }
    ShowMargins(print.Margins());
    CBLineNumbers->setChecked(print.LineNumbers());
    CBLineNumbersInMargin->setChecked(print.LineNumbersInMargin());
    CBHighlight->setChecked(print.Highlight());
    CBColors->setChecked(print.Colors());
    CBWrap->setChecked(print.Wrap());
    const QList<QTextEdit *> edits = richEdits();
    // The first three edits are the header's parts, the last three the footer's.
    for (int i = 0; i < 6; ++i)
        edits.at(i)->setFont(i < 3 ? print.Header().DefaultFont() : print.Footer().DefaultFont());
    auto frames = [](THeaderFooter &hf, QCheckBox *line, QCheckBox *box, QCheckBox *shadow, TColorSwatch *lc,
                     TColorSwatch *sc, QCheckBox *mirror) {
        line->setChecked(hf.FrameTypes() & THeaderFooter::ftLine);
        box->setChecked(hf.FrameTypes() & THeaderFooter::ftBox);
        shadow->setChecked(hf.FrameTypes() & THeaderFooter::ftShaded);
        lc->setColor(hf.LineColor());
        sc->setColor(hf.ShadedColor());
        mirror->setChecked(hf.MirrorPosition());
    };
    frames(print.Header(), CBHeaderLine, CBHeaderBox, CBHeaderShadow, PBHeaderLine, PBHeaderShadow, CBHeaderMirror);
    frames(print.Footer(), CBFooterLine, CBFooterBox, CBFooterShadow, PBFooterLine, PBFooterShadow, CBFooterMirror);
    auto items = [this](THeaderFooter &hf, QTextEdit *left, QTextEdit *center, QTextEdit *right) {
        // Each item becomes one paragraph in the part for its alignment, in list order. Example:
        // left, centre, left gives the left part two paragraphs and the centre part one.
        hf.FixLines();
        // An empty document still has its first paragraph; a line is added only after the first.
        QSet<QTextEdit *> filled;
        for (const THeaderFooterItem &item : hf.Items()) {
            // Right and centre go to their parts; any other alignment value goes to the left part.
            QTextEdit *edit = item.Alignment == THeaderFooter::taRightJustify ? right
                    : item.Alignment == THeaderFooter::taCenter ? center : left;
            Editor = edit;
            QTextCursor c(edit->document());
            c.movePosition(QTextCursor::End);
            if (filled.contains(edit))
                c.insertBlock();
            filled.insert(edit);
            QTextBlockFormat bf;
            bf.setAlignment(partAlignment(edit));
            c.setBlockFormat(bf);
            QTextCharFormat cf;
            cf.setFont(item.Font);
            cf.setForeground(item.Color);
            // The paragraph mark carries the item's font too, so an empty line keeps it;
            // AddHeaderFooterLines reads that mark for an empty line.
            c.setBlockCharFormat(cf);
            c.insertText(item.Text, cf);
        }
    };
    items(print.Header(), REHeaderLeft, REHeaderCenter, REHeaderRight);
    items(print.Footer(), REFooterLeft, REFooterCenter, REFooterRight);
}

void TPageSetupDlg::AddHeaderFooterLines(THeaderFooter &hf, QTextEdit *edit, int alignment)
{
    Editor = edit;
    // An empty edit has no lines (its one empty paragraph is no line of text).
    if (edit->document()->isEmpty())
        return;
    int i = 0;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next(), ++i) {
        // The line's font is that of its first character (of the paragraph mark when empty).
        QTextCharFormat format = b.charFormat();
        // A block's length counts its separator, so 1 means an empty line. A cursor reports the
        // format of the character before it, so one step forward gives the first character's
        // format.
        if (b.length() > 1) {
            QTextCursor c(b);
            c.movePosition(QTextCursor::NextCharacter);
            format = c.charFormat();
        }
        // Text with no colour of its own is taken as black.
        const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
        // Text typed without a font of its own has the edit's font. Every property is fixed here,
        // so the page measures and paints the line in the same font whatever it is painted on.
        QFont font = format.font().resolve(edit->font());
        // The font is tied to the one family it resolved to.
        font.setFamilies({font.family()});
        font.setResolveMask(QFont::AllPropertiesResolved);
        hf.Add(b.text(), font, color, alignment, i + 1);
    }
}

void TPageSetupDlg::FillHeaderFooter(THeaderFooter &hf, QTextEdit *left, QTextEdit *center, QTextEdit *right)
{
    // Items are added by part, left, then centre, then right, each part with its own line numbers.
    hf.Clear();
    AddHeaderFooterLines(hf, left, THeaderFooter::taLeftJustify);
    AddHeaderFooterLines(hf, center, THeaderFooter::taCenter);
    AddHeaderFooterLines(hf, right, THeaderFooter::taRightJustify);
}

void TPageSetupDlg::GetValues(TSynEditPrint &print)
{
    // FInternalCall is false here, so the unit comes from the combo.
    ReadMargins(print.Margins());
    print.setLineNumbers(CBLineNumbers->isChecked());
    print.setLineNumbersInMargin(CBLineNumbersInMargin->isChecked());
    print.setHighlight(CBHighlight->isChecked());
    print.setColors(CBColors->isChecked());
    print.setWrap(CBWrap->isChecked());
    auto frames = [](THeaderFooter &hf, QCheckBox *line, QCheckBox *box, QCheckBox *shadow, TColorSwatch *lc,
                     TColorSwatch *sc, QCheckBox *mirror) {
        int types = 0;
        if (line->isChecked())
            types |= THeaderFooter::ftLine;
        if (box->isChecked())
            types |= THeaderFooter::ftBox;
        if (shadow->isChecked())
            types |= THeaderFooter::ftShaded;
        hf.setFrameTypes(types);
        hf.setLineColor(lc->color());
        hf.setShadedColor(sc->color());
        hf.setMirrorPosition(mirror->isChecked());
    };
    frames(print.Header(), CBHeaderLine, CBHeaderBox, CBHeaderShadow, PBHeaderLine, PBHeaderShadow, CBHeaderMirror);
    frames(print.Footer(), CBFooterLine, CBFooterBox, CBFooterShadow, PBFooterLine, PBFooterShadow, CBFooterMirror);
    FillHeaderFooter(print.Header(), REHeaderLeft, REHeaderCenter, REHeaderRight);
    FillHeaderFooter(print.Footer(), REFooterLeft, REFooterCenter, REFooterRight);
}

void TPageSetupDlg::UpdateCharPos()
{
    if (!Editor)
        return;
    // CharPos is the selection start's column within its paragraph and the paragraph's 0-based
    // number. Example: a start at 12 in a paragraph beginning at 10, the second paragraph, gives
    // (2, 1).
    const QTextCursor c = Editor->textCursor();
    const QTextBlock b = Editor->document()->findBlock(c.selectionStart());
    CharPos = QPoint(c.selectionStart() - b.position(), b.blockNumber());
}

void TPageSetupDlg::SelectLine(int line)
{
    QTextCursor c = Editor->textCursor();
    // The old start is saved before the line is looked up, so RestoreSelection works even when the
    // line does not exist and nothing is selected.
    OldStart = c.selectionStart();
    const QTextBlock b = Editor->document()->findBlockByNumber(line);
    if (!b.isValid())
        return;
    c.setPosition(b.position());
    // The whole paragraph is selected except its separator.
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    Editor->setTextCursor(c);
}

void TPageSetupDlg::RestoreSelection()
{
    QTextCursor c = Editor->textCursor();
    // The selection collapses to a caret at the old start, kept no further than the last position
    // of the text.
    c.setPosition(qMin(OldStart, Editor->document()->characterCount() - 1));
    Editor->setTextCursor(c);
}

void TPageSetupDlg::insertField(const QString &field)
{
    if (Editor)
        Editor->textCursor().insertText(field);
}

void TPageSetupDlg::toggleStyle(int which)
{
    if (!Editor)
        return;
    // A style change acts on the whole line holding the caret, not only on the selection.
    SelectLine(CharPos.y());
    QTextCursor c = Editor->textCursor();
    // The selection's attributes are those of its first character.
    QTextCursor first(c);
    first.setPosition(c.selectionStart());
    // Moving past the first selected character gives that character's format.
    first.movePosition(QTextCursor::NextCharacter);
    // Without a selection, as on an empty or missing line, the caret's format decides.
    const QTextCharFormat now = c.hasSelection() ? first.charFormat() : c.charFormat();
    QTextCharFormat change;
    // 0 toggles bold, 1 italic, and anything else underline. The opposite of the first character's
    // state is applied to the whole line.
    if (which == 0)
        change.setFontWeight(now.font().bold() ? QFont::Normal : QFont::Bold);
    else if (which == 1)
        change.setFontItalic(!now.font().italic());
    else
        change.setFontUnderline(!now.font().underline());
    c.mergeCharFormat(change);
    // The paragraph mark gets the change too, so an empty line keeps the style.
    c.mergeBlockCharFormat(change);
    RestoreSelection();
}

void TPageSetupDlg::FontCmdExecute()
{
    if (!Editor)
        return;
    SelectLine(CharPos.y());
    QTextCursor c = Editor->textCursor();
    QFontDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setCurrentFont(c.charFormat().font());
    if (DialogSeam::execDialog(&dialog) == QDialog::Accepted) {
        QTextCharFormat f;
        // Properties the chosen font leaves unset are filled from the dialog's current font.
        f.setFont(dialog.selectedFont().resolve(dialog.currentFont()));
        c.mergeCharFormat(f);
        c.mergeBlockCharFormat(f);
    }
    RestoreSelection();
}

void TPageSetupDlg::chooseColor(TColorSwatch *swatch)
{
    QColorDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setCurrentColor(swatch->color());
    // Cancelling leaves the swatch's colour as it was.
    if (DialogSeam::execDialog(&dialog) == QDialog::Accepted)
        swatch->setColor(dialog.currentColor());
}
