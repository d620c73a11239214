tarnel_add_bench(bench_recent_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/recent/load_bench.cpp LIBS tarnel_editor)
