#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's title, also the caption of its message boxes.
QString ApplicationTitle();

// The application's error box: the message with an error icon and the program's title.
void ShowErrorBox(QWidget *parent, const QString &message);

// Runs step; an exception it raises is shown in the error box. Returns false when one was raised.
bool RunGuarded(QWidget *parent, const std::function<void()> &step);

// As ShowErrorBox and RunGuarded, but a message the error box has shown since the start is not
// shown again: a damaged file that every new document reads is reported once, not per document.
void ShowErrorBoxOnce(QWidget *parent, const QString &message);
bool RunGuardedOnce(QWidget *parent, const std::function<void()> &step);
// A new start (the main window is made): every message may be shown once again.
void ForgetShownErrors();
