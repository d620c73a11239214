tarnel_add_bench(bench_editctl SOURCES ${CMAKE_CURRENT_LIST_DIR}/editorcontrol/editctlbench.cpp LIBS tarnel_editctl Qt6::Test)
