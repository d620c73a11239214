# Tokenizers of all 36 highlighters on arbitrary text.
tarnel_add_fuzzer(fuzz_highlight
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/highlight/fuzz_highlight.cpp
  LIBS tarnel_highlight)
