# Page setup: reading header and footer template files of any content.
tarnel_add_fuzzer(fuzz_richtext
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/print/richtextfuzzer.cpp
  LIBS tarnel_engine_richtext)
