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
