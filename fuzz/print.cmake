# Page setup: reading header and footer template files of any content.
tarnel_add_fuzzer(fuzz_richtext
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/print/richtextfuzzer.cpp
          ${PROJECT_SOURCE_DIR}/editor/pagesetup/trichtextfile.cpp
          ${PROJECT_SOURCE_DIR}/editor/pagesetup/rtfcodepage.cpp
  LIBS tarnel_styles Qt6::Gui)
target_include_directories(fuzz_richtext PRIVATE ${PROJECT_SOURCE_DIR})
