# Find in files and the update check: the content search over any bytes, the update answer decoding.
tarnel_add_fuzzer(fuzz_contentsearch
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/findfiles/contentsearchfuzzer.cpp
          ${PROJECT_SOURCE_DIR}/editor/findfiles/tcontentsearch.cpp
          ${PROJECT_SOURCE_DIR}/editor/findfiles/bytephrase.cpp
          ${PROJECT_SOURCE_DIR}/editor/findfiles/regularfile.cpp
          ${PROJECT_SOURCE_DIR}/editor/update/tlicrtc.cpp
          ${PROJECT_SOURCE_DIR}/editor/update/tcallcipher.cpp
  LIBS tarnel_styles Qt6::Network OpenSSL::Crypto)
target_include_directories(fuzz_contentsearch PRIVATE ${PROJECT_SOURCE_DIR})
