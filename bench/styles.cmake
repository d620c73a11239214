tarnel_add_bench(bench_styles_hashes SOURCES ${CMAKE_CURRENT_LIST_DIR}/styles/hashbench.cpp LIBS tarnel_styles)
tarnel_add_bench(bench_styles_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/styles/xmlbench.cpp LIBS tarnel_styles)
tarnel_add_bench(bench_styles_decode SOURCES ${CMAKE_CURRENT_LIST_DIR}/styles/decodebench.cpp LIBS tarnel_styles)
