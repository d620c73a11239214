#pragma once

#include <QString>
#include <QtGlobal>

// Where and for whom the single-instance channel of a program exists.

// The desktop session this process shows its windows on: the Wayland socket or else the X display
// (screen number left out) on Linux, the session number on Windows; empty when there is none.
QString DesktopSessionKey();

// A folder of the current user's own for the channel's socket and lock: XDG_RUNTIME_DIR, else
// (unset, or not private) "<temp>/tarnel-<user id>", made with mode 0700. It must be a real folder
// (not a link) owned by the user and closed to everyone else; when neither is, returns an empty
// string and says why in *reason.
// nameLength: the longest name the caller puts in it, so that a socket path stays within its limit.
QString PrivateRuntimeFolder(qsizetype nameLength, QString *reason = nullptr);

// Whether the process at the other end of a connected local socket runs as the current user.
bool PeerIsCurrentUser(qintptr socketDescriptor);
