# HTML and RTF exports of arbitrary text through every highlighter.
tarnel_add_fuzzer(fuzz_export
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools/fuzz_export.cpp
  LIBS tarnel_highlight)
