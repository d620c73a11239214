# The programs' own stored files: the INI reader of the recent lists, the session list, the file-type overrides.
tarnel_add_fuzzer(fuzz_inifile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/inifilefuzzer.cpp ${PROJECT_SOURCE_DIR}/editor/recent/tinifile.cpp
  LIBS tarnel_styles)
tarnel_add_fuzzer(fuzz_sessionlist
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/sessionlistfuzzer.cpp ${PROJECT_SOURCE_DIR}/editor/lastsession.cpp
  LIBS tarnel_styles)
tarnel_add_fuzzer(fuzz_overridefile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored/overridefilefuzzer.cpp
  LIBS tarnel_highlight)
foreach(f fuzz_inifile fuzz_sessionlist)
  target_include_directories(${f} PRIVATE ${PROJECT_SOURCE_DIR})
endforeach()
