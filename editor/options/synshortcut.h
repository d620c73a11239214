#pragma once

// Conversions between Qt key combinations (key | Qt::SHIFT | Qt::CTRL | Qt::ALT) and the 16-bit
// shortcut values kept in "EditorConf.xml" (virtual key | $2000 Shift | $4000 Ctrl | $8000 Alt).
// A key without a virtual-key equivalent converts to 0; 0 converts to 0.
int QtKeyToShortCut(int qtKey);
int ShortCutToQtKey(int shortCut);
