#pragma once

#include <QString>

// Whether the text of a file fits, before any of it is read: in what the editor control can
// address, and in the memory the machine can still give. The control keeps two bytes for each
// byte of text (the text and its styles), a little room to type in, and the start of every line.
struct DocumentCapacity
{
    qint64 maxTextBytes = 0; // what the control can address
    qint64 freeMemory = -1;  // what the machine can still give; -1 when it does not say

    // Kept free for the rest of the program and the system.
    static constexpr qint64 kReserve = qint64(256) << 20;

    // The memory that a text of textBytes UTF-8 bytes takes in the control, about 2.2 times it.
    static qint64 memoryFor(qint64 textBytes);
    // Why a file of fileBytes bytes cannot be opened, in a sentence; empty when it can.
    QString refusal(qint64 fileBytes) const;
    // Why the loading of a text of textBytes so far has to stop, with freeMemory measured now;
    // empty when it can go on.
    QString shortage(qint64 textBytes) const;
};

// A size for people: "4.0 GB", "512 KB", with 1024 to the step.
QString FormatBytes(qint64 bytes);
