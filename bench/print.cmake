tarnel_add_bench(bench_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/print/print_bench.cpp LIBS tarnel_highlight tarnel_editor)
tarnel_add_bench(bench_print_template SOURCES ${CMAKE_CURRENT_LIST_DIR}/print/template_bench.cpp LIBS tarnel_editor)
