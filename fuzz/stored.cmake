# The programs' own stored files: the INI reader of the recent lists, the session list, the file-type overrides.
tarnel_add_fuzzer(fuzz_inifile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/inifilefuzzer.cpp
  LIBS tarnel_engine_stored)
tarnel_add_fuzzer(fuzz_sessionlist
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/sessionlistfuzzer.cpp
  LIBS tarnel_engine_stored)
tarnel_add_fuzzer(fuzz_overridefile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/overridefilefuzzer.cpp
  LIBS tarnel_highlight)
