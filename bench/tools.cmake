tarnel_add_bench(bench_tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools/tools_bench.cpp LIBS tarnel_highlight tarnel_editor)
