#pragma once

class TSynWordTable;

// The element names of HTML (any case), shared by the HTML tokenizer and by selectors in style sheets.
const TSynWordTable &SynHtmlTagNames();
