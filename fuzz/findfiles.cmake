# Find in files and the update check: the content search over any bytes, the update answer decoding.
tarnel_add_fuzzer(fuzz_contentsearch
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/findfiles/contentsearchfuzzer.cpp
  LIBS tarnel_engine_findfiles tarnel_engine_update)
