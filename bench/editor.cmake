tarnel_add_bench(bench_editor_open SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor/open_bench.cpp LIBS tarnel_editor)
tarnel_add_bench(bench_editor_split SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor/split_bench.cpp LIBS tarnel_editor)
tarnel_add_bench(bench_editor_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor/save_bench.cpp LIBS tarnel_editor)
tarnel_add_bench(bench_editor_longline SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor/longline_bench.cpp LIBS tarnel_editor)
