tarnel_add_fuzzer(fuzz_xmlproperties SOURCES ${CMAKE_CURRENT_LIST_DIR}/styles/xmlpropertiesfuzzer.cpp LIBS tarnel_styles)
tarnel_add_fuzzer(fuzz_encodingdetection SOURCES ${CMAKE_CURRENT_LIST_DIR}/styles/encodingfuzzer.cpp LIBS tarnel_styles)
