#pragma once

#include "engines/search/synsearchreplace.h"

#include <memory>

class TSynEdit;

// The editor as a search target (UTF-16 offsets over the editor's UTF-8 document).
std::unique_ptr<TSynSearchTarget> CreateSearchTarget(TSynEdit *editor);
// SearchReplace on the editor's document.
TSynSearchResult SearchReplace(TSynEdit *editor, const QString &ASearch, const QString &AReplace,
                               TSynSearchOptions options, bool regex, const TSynReplacePrompt &prompt = {});
